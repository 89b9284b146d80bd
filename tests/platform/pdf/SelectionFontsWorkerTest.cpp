#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSelectionFontsWorker.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"
#include "support/TextPdfBuilder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString sans = QStringLiteral("DejaVu Sans");
const QString serif = QStringLiteral("DejaVu Serif");

// Line i of a page in its own font: the two families in turn, each pair a
// point larger than the one before, so that no two lines share a font.
TextPdfBuilder::Page pageOfOwnFonts(int lineCount, int firstLine)
{
    TextPdfBuilder::Page page;
    for (int i = 0; i < lineCount; ++i) {
        const int line = firstLine + i;
        page.lines.append({QStringLiteral("line %1 text").arg(line), QPointF(72, 760 - 26 * i), 8.0 + line / 2,
                           line % 2 ? serif : sans});
    }
    return page;
}

// Every list the worker delivers, in order.
QList<QList<PDFTextFont>> deliveriesOf(const PDFSelection &selection)
{
    QList<QList<PDFTextFont>> deliveries;
    PDFSelectionFontsWorker worker(selection, [&deliveries](const QList<PDFTextFont> &fonts) { deliveries.append(fonts); });
    worker.start();
    EXPECT_TRUE(QTest::qWaitFor([&worker] { return !worker.isRunning(); }, 20000));
    return deliveries;
}

bool isFontOfLine(const PDFTextFont &font, int line)
{
    return font.name.contains(QString(line % 2 ? serif : sans).remove(QLatin1Char(' '))) && qAbs(font.size - (8.0 + line / 2)) < 0.01;
}

} // namespace

// Lines are counted over pages; from 26 lines on every line delivers the
// fonts of all lines up to it, below that one list comes at the end.
TEST(SelectionFontsWorker, DeliversOnceBelowTwentySixLinesElseLineByLine)
{
    const auto document = PDFDocument::makeWithData(TextPdfBuilder::build({pageOfOwnFonts(13, 0), pageOfOwnFonts(13, 13)}));
    ASSERT_TRUE(document);
    const std::shared_ptr<PDFPage> second = document->pageAtIndex(1);
    const QString secondText = second->string();
    const int lastLineStart = int(secondText.lastIndexOf('\n')) + 1;
    const struct {
        int secondPageLength;
        int lines;
        int deliveries;
    } cases[] = {{int(secondText.size()), 26, 26}, {lastLineStart - 1, 25, 1}, {lastLineStart + 2, 26, 26}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.secondPageLength);
        const std::shared_ptr<PDFSelection> selection = PDFSelection::selectionOfWholePages({document->pageAtIndex(0)});
        selection->addSelection(*second->selectionForRange(0, test.secondPageLength));

        const QList<QList<PDFTextFont>> deliveries = deliveriesOf(*selection);
        ASSERT_EQ(deliveries.size(), test.deliveries);
        for (qsizetype i = 0; i < deliveries.size(); ++i) {
            const QList<PDFTextFont> &fonts = deliveries[i];
            ASSERT_EQ(fonts.size(), test.deliveries == 1 ? test.lines : i + 1);
            for (int line = 0; line < fonts.size(); ++line)
                EXPECT_TRUE(isFontOfLine(fonts[line], line)) << line << ' ' << fonts[line].name.toStdString();
        }
    }
}

// Fonts are told apart by name and size, each listed once, in the order the
// text first uses them; the worker reads the selection as it was when made.
TEST(SelectionFontsWorker, ListsEachFontOnceFromASnapshot)
{
    TextPdfBuilder::Page first;
    first.lines = {{"Sans ten", QPointF(72, 700), 10, sans},
                   {"Serif ten", QPointF(72, 680), 10, serif},
                   {"Sans ten again", QPointF(72, 660), 10, sans},
                   {"Sans twelve", QPointF(72, 640), 12, sans}};
    TextPdfBuilder::Page other;
    other.lines = {{"Serif twenty", QPointF(72, 700), 20, serif}};
    const auto document = PDFDocument::makeWithData(TextPdfBuilder::build({first, other}));
    ASSERT_TRUE(document);
    const std::shared_ptr<PDFSelection> selection = PDFSelection::selectionOfWholePages({document->pageAtIndex(0)});

    QList<QList<PDFTextFont>> deliveries;
    PDFSelectionFontsWorker worker(*selection, [&deliveries](const QList<PDFTextFont> &fonts) { deliveries.append(fonts); });
    selection->addSelection(*document->pageAtIndex(1)->selectionForRange(0, 6));
    worker.start();
    ASSERT_TRUE(QTest::qWaitFor([&worker] { return !worker.isRunning(); }, 20000));

    ASSERT_EQ(deliveries.size(), 1);
    const QList<PDFTextFont> &fonts = deliveries[0];
    ASSERT_EQ(fonts.size(), 3);
    const struct {
        QString family;
        double size;
    } expected[] = {{sans, 10}, {serif, 10}, {sans, 12}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(fonts[i].name.contains(QString(expected[i].family).remove(' '))) << fonts[i].name.toStdString();
        EXPECT_NEAR(fonts[i].size, expected[i].size, 0.01);
    }
}

// The fonts of a whole page of a real file are the ones pdffonts lists for
// that page, without the subset prefix.
TEST(SelectionFontsWorker, WholePageMatchesPdffonts)
{
    QFile file(TestEnvironment::corpusFile(QStringLiteral("latex-pdftex-outline.pdf")));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "corpus missing";
    const QByteArray pdf = file.readAll();
    const ExternalPDFTools::Result pdffonts =
        ExternalPDFTools::run(QStringLiteral("pdffonts"), {"-f", "1", "-l", "1", "%in"}, pdf);
    ASSERT_EQ(pdffonts.exitCode, 0) << pdffonts.output.toStdString();
    QSet<QString> listed;
    static const QRegularExpression fontLine(QStringLiteral("^(?:[A-Z]{6}\\+)?(\\S+)\\s+Type"),
                                             QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : fontLine.globalMatch(pdffonts.output))
        listed.insert(match.captured(1));
    ASSERT_FALSE(listed.isEmpty()) << pdffonts.output.toStdString();

    const auto document = PDFDocument::makeWithData(pdf);
    ASSERT_TRUE(document);
    const QList<QList<PDFTextFont>> deliveries =
        deliveriesOf(*PDFSelection::selectionOfWholePages({document->pageAtIndex(0)}));
    ASSERT_FALSE(deliveries.isEmpty());
    QSet<QString> read;
    for (const PDFTextFont &font : deliveries.back())
        read.insert(font.name);
    EXPECT_EQ(read, listed);
}
