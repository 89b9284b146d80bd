#include "CorpusOutputChecks.h"
#include "ExportTestDocument.h"

#include "document/DocumentTestFixtures.h"
#include "imposition/OVImpositionTemplateLibrary.h"
#include "storage/export/PDFExporter.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>

namespace {

// The numbers standing alone on lines of a side's text: the footers' page
// numbers.
QList<int> footerNumbers(const QString &text)
{
    QList<int> numbers;
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(text); match.hasNext();)
        numbers.append(match.next().captured(1).toInt());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Each image a file draws, by its size, colours and encoding, sorted. What
// poppler says of the file is left out: a message about the original's
// optional content would count as one more image.
QStringList drawnImages(const QByteArray &pdf)
{
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"));
    QStringList images;
    for (const QString &line : ExternalPDFTools::run("pdfimages", {"-q", "-list", "%in"}, pdf).output.split('\n')) {
        if (row.match(line).hasMatch())
            images.append(line.simplified().split(' ').mid(3, 6).join(' '));
    }
    images.sort();
    return images;
}

} // namespace

// A 53-page report imposed as a saddle-stitched booklet goes out as 28 sound
// sides carrying, as vectors, the pages the booklet's sequence gives them.
TEST(ExportImposed, ABookletOfARealReportCarriesThePagesOfItsSequence)
{
    const QByteArray original = readFile(TestEnvironment::corpusFile("distiller7-word-53-pages-outlines.pdf"));
    if (original.isEmpty())
        GTEST_SKIP() << "the corpus is missing";
    QTemporaryDir support;
    OVImpositionTemplateLibrary library(support.path());
    ASSERT_TRUE(library.load());
    FakeImposer imposer;
    imposer.templates = {library.templates().at(2)};
    ASSERT_EQ(imposer.templates[0]->name(), QStringLiteral("Booklet (saddle stitched)"));
    TestDefaults defaults;
    PDFOrvelDocument document(defaults.defaults, &imposer);
    ASSERT_TRUE(document.masterPDFDocument().loadData(original));
    ASSERT_TRUE(document.setImpositionMode(1));
    ASSERT_TRUE(document.imposedDocument());
    ASSERT_EQ(document.imposedDocument()->pageCount(), 28);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("booklet.pdf"));
    ASSERT_TRUE(run(PDFExporter(document, *document.imposedDocument()).planDocument(path)).succeeded());
    const QByteArray written = readFile(path);
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0) << ExternalPDFTools::qpdfCheck(written).output.toStdString();
    // Footers carry the page numbers; other lines of a page may be numbers
    // too, so only a side with a filler is held to its own alone.
    struct Side {
        int number;
        QList<int> pages;
        bool alone;
    };
    for (const Side &side : {Side{1, {1}, true}, Side{2, {2}, true}, Side{4, {4, 53}, false},
                             Side{27, {27, 30}, false}, Side{28, {28, 29}, false}}) {
        const QList<int> found = footerNumbers(pagesText(written, side.number, side.number).output);
        if (side.alone)
            EXPECT_EQ(found, side.pages) << "side " << side.number;
        for (int page : side.pages)
            EXPECT_TRUE(found.contains(page)) << "side " << side.number << " lacks page " << page;
    }
    // Every page is on a sheet once: the images drawn are the original's.
    const QStringList images = drawnImages(written);
    EXPECT_EQ(images.size(), 149);
    EXPECT_EQ(images, drawnImages(original));
}
