#include "EditingRun.h"

#include "app/DocumentFind.h"
#include "app/FindResultSampleDelegate.h"
#include "app/FindResultsModel.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFFindOptions.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/ui/PDFView.h"
#include "support/TextPdfBuilder.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// Two pages: the first opens with "Alpha", the second holds a sentence in
// the middle of a long line and a word at the end of a line.
std::unique_ptr<PDFDocument> sampleDocument()
{
    return PDFDocument::makeWithData(TextPdfBuilder::build({
        TextPdfBuilder::pageOfLines({"Alpha begins this page"}),
        TextPdfBuilder::pageOfLines({"The quick brown fox jumps over the lazy dog near the riverbank today",
                                     "last word ending", "next line"}),
    }));
}

std::shared_ptr<PDFSelection> only(const PDFDocument &document, const QString &text)
{
    const QList<std::shared_ptr<PDFSelection>> found = document.findString(text, PDFFindCaseInsensitive);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.value(0);
}

} // namespace

TEST(FindResults, TheSampleShowsTheMatchInItsContextBetweenEllipses)
{
    const auto document = sampleDocument();
    ASSERT_TRUE(document);
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char *match;
        QString sample;
        int matchStart;
    };
    const Case cases[] = {
        // Nothing before a match at the start of the page's text; after it
        // the sample goes on into the next page, the page break a blank.
        {"Alpha", ellipsis + "Alpha begins this page The quick brown f" + ellipsis, 1},
        // 12 characters before, the 5 of the match, 34 after.
        {"jumps", ellipsis + "k brown fox jumps over the lazy dog near the riverb" + ellipsis, 13},
        // The line break after the match shows as a blank.
        {"ending", ellipsis + "y last word ending next line" + ellipsis, 13},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.match);
        const std::shared_ptr<PDFSelection> match = only(*document, QString::fromLatin1(each.match));
        ASSERT_TRUE(match);
        const FindResultsModel::SampleText sample = FindResultsModel::sampleOf(*match);
        EXPECT_EQ(sample.text.toStdString(), each.sample.toStdString());
        EXPECT_EQ(sample.matchStart, each.matchStart);
        EXPECT_EQ(sample.text.mid(sample.matchStart, sample.matchLength), QString::fromLatin1(each.match));
    }
}

TEST(FindResults, ChoosingARowTurnsItsMatchYellowAndThePreviousOneLightAgain)
{
    const auto document = sampleDocument();
    ASSERT_TRUE(document);
    PDFView view;
    view.setDocument(document.get());
    QTableView list;
    DocumentFind find(view, list);
    const auto model = qobject_cast<FindResultsModel *>(list.model());
    ASSERT_TRUE(model);
    // Results however they came: four matches of "e".
    const QList<std::shared_ptr<PDFSelection>> matches = document->findString("e", PDFFindCaseInsensitive).mid(0, 4);
    ASSERT_EQ(matches.size(), 4);
    for (const auto &match : matches) {
        match->setColor(DocumentFind::matchColor());
        model->append(match);
    }
    EXPECT_EQ(model->index(0, FindResultsModel::Page).data().toString(), "1");

    auto choose = [&](int row) {
        list.selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    };
    choose(3);
    choose(1);
    QList<QColor> colours;
    for (const auto &match : matches)
        colours.append(match->color());
    EXPECT_EQ(colours, QList<QColor>({DocumentFind::matchColor(), DocumentFind::chosenMatchColor(),
                                      DocumentFind::matchColor(), DocumentFind::matchColor()}));
    EXPECT_EQ(view.currentSelection(), matches[1]);

    // The row chosen last outlives new results, and beyond them is passed over.
    model->clear();
    model->append(matches[3]);
    choose(0);
    EXPECT_EQ(matches[1]->color(), DocumentFind::chosenMatchColor());
    EXPECT_EQ(matches[3]->color(), DocumentFind::chosenMatchColor());
}

// Most pages end without a match: the count is told again only when it
// changed, not once a page, as each telling updates the whole window.
TEST(FindResults, TheCountIsToldOnlyWhenItChanges)
{
    QList<TextPdfBuilder::Page> pages;
    for (int i = 0; i < 8; ++i)
        pages.append(TextPdfBuilder::pageOfLines({i == 2 || i == 5 ? "a needle here" : "hay only"}));
    const auto document = PDFDocument::makeWithData(TextPdfBuilder::build(pages));
    ASSERT_TRUE(document);
    PDFView view;
    view.setDocument(document.get());
    QTableView list;
    DocumentFind find(view, list);
    QStringList told;
    bool ended = false;
    QObject::connect(&find, &DocumentFind::statusTextChanged, [&told](const QString &text) { told.append(text); });
    QObject::connect(&find, &DocumentFind::findingChanged, [&ended](bool finding) { ended = !finding; });
    find.find("needle");
    ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 10000));
    EXPECT_EQ(told, (QStringList{"", "Found: 1", "Found: 2", "Found: 2"}));
}

// A sample drawn again after its column changed width, or with its match
// elsewhere, looks as it does drawn by a delegate that never drew it.
TEST(FindResults, ASampleDrawnAgainFollowsTheColumnWidthAndTheMatch)
{
    EditingRun run;
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QStringLiteral("\u2026the quick brown fox jumps over the lazy dog near the riverbank\u2026"));
    const auto draw = [&](const FindResultSampleDelegate &delegate, int width, int matchStart) {
        model.setData(index, matchStart, FindResultsModel::MatchStartRole);
        model.setData(index, 5, FindResultsModel::MatchLengthRole);
        QImage image(width, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        option.fontMetrics = QFontMetrics(option.font);
        option.palette.setColor(QPalette::Text, Qt::black);
        delegate.paint(&painter, option, index);
        return image;
    };
    FindResultSampleDelegate drawnBefore;
    const struct {
        int width;
        int matchStart;
    } cases[] = {{420, 17}, {120, 17}, {420, 17}, {420, 5}, {60, 5}};
    for (const auto &drawing : cases) {
        const FindResultSampleDelegate fresh;
        EXPECT_EQ(draw(drawnBefore, drawing.width, drawing.matchStart), draw(fresh, drawing.width, drawing.matchStart))
            << drawing.width << " " << drawing.matchStart;
    }
}
