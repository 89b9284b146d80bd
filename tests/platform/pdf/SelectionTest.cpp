/*
 * Tests how selections are made from page text, combined, moved and drawn, using small PDFs built
 * in memory. A page turns a rectangle, point or character range into a selection, or gives null
 * when there is nothing valid to select; the document does the same between points on two pages.
 * Character indices count the newline between two lines, and coordinates are in page space with y
 * going up. Changing a fixture's text therefore shifts the indices and points used in the tests.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "support/TextPdfBuilder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<PDFDocument> documentOf(const QList<TextPdfBuilder::Page> &pages)
{
    QString error;
    std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(TextPdfBuilder::build(pages), &error);
    EXPECT_TRUE(document) << error.toStdString();
    return document;
}

// Baselines at y 720, 700 and 680; text from x 72.
const TextPdfBuilder::Page threeLines = TextPdfBuilder::pageOfLines({"Hello world", "Second line here", "Third"});

QString textOf(const std::shared_ptr<PDFSelection> &selection)
{
    return selection ? selection->string() : QStringLiteral("<none>");
}

} // namespace

TEST(Selection, PageSelectionsTakeTheTextUnderThem)
{
    const auto document = documentOf({threeLines});
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    const QRectF o = page->characterBoundsAtIndex(4); // the "o" of "Hello"

    EXPECT_EQ(textOf(page->selectionForRect(QRectF(60, 715, 200, 10))), "Hello world");
    // This rectangle spans y 695 to 725 and so takes in the baselines at 700 and 720; the one
    // before starts at 715 and reaches only the first line.
    EXPECT_EQ(textOf(page->selectionForRect(QRectF(60, 695, 200, 30))), "Hello world\nSecond line here");
    EXPECT_EQ(textOf(page->selectionForRect(QRectF(o.center(), QSizeF(1, 1)))), "o");
    EXPECT_EQ(textOf(page->selectionForRect(QRectF(260, 725, -200, -10))), "Hello world"); // any orientation
    EXPECT_EQ(page->selectionForRect(QRectF(300, 300, 50, 50)), nullptr);

    EXPECT_EQ(textOf(page->selectionForLineAtPoint(QPointF(100, 702))), "Second line here");
    EXPECT_EQ(page->selectionForLineAtPoint(QPointF(400, 702)), nullptr);
    EXPECT_EQ(textOf(page->selectionForWordAtPoint(QPointF(125, 702))), "line");
    EXPECT_EQ(textOf(page->selectionForWordAtPoint(o.center())), "Hello");
    EXPECT_EQ(page->selectionForWordAtPoint(QPointF(72, 600)), nullptr);

    // "Hello world" fills indices 0 to 10 and its newline 11, so the second line starts at 12.
    EXPECT_EQ(textOf(page->selectionForRange(12, 6)), "Second");
    EXPECT_EQ(page->selectionForRange(-1, 3), nullptr);
    // The page has 34 characters (11 + 1 + 16 + 1 + 5). A range from 30 to 40 overruns them and is
    // refused whole, not cut to the last four.
    EXPECT_EQ(page->selectionForRange(30, 10), nullptr);
    EXPECT_EQ(page->selectionForRange(0, 0), nullptr);
}

TEST(Selection, RectangleOverTheGapBetweenColumnsSelectsNothing)
{
    TextPdfBuilder::Page columns;
    columns.lines = {{"Alpha", QPointF(72, 700)}, {"Omega", QPointF(400, 700)}};
    const auto document = documentOf({columns});
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);

    // The rectangle lies at the height of the shared baseline, from x 200 to 300, where neither
    // word has a glyph: being level with a line is not enough to select from it.
    EXPECT_EQ(page->selectionForRect(QRectF(200, 690, 100, 30)), nullptr);
    EXPECT_EQ(textOf(page->selectionForRect(QRectF(390, 690, 100, 30))), "Omega");
}

TEST(Selection, BoundsAndLines)
{
    const auto document = documentOf({threeLines});
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    const std::shared_ptr<PDFSelection> word = page->selectionForRange(0, 5);
    const QRectF expected = page->characterBoundsAtIndex(0).united(page->characterBoundsAtIndex(4));
    EXPECT_EQ(word->boundsForPage(page.get()), expected);
    EXPECT_EQ(word->pages(), QList<std::shared_ptr<PDFPage>>{page});

    // From "world" to "Second": one selection per line, without newlines.
    const std::shared_ptr<PDFSelection> span = page->selectionForRange(6, 12);
    const QList<std::shared_ptr<PDFSelection>> lines = span->selectionsByLine();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->string(), "world");
    EXPECT_EQ(lines[1]->string(), "Second");
    const QRectF second = lines[1]->boundsForPage(page.get());
    // With y going up, QRectF's top() is the lower edge and bottom() the upper one. The box
    // reaches both below and above the baseline at 700, and ends lower than the first line's box.
    EXPECT_LT(second.top(), 700);
    EXPECT_GT(second.bottom(), 700);
    EXPECT_LT(second.bottom(), lines[0]->boundsForPage(page.get()).bottom());
    EXPECT_EQ(span->boundsForPage(page.get()), lines[0]->boundsForPage(page.get()).united(second));
}

TEST(Selection, AddingJoinsAndOrdersRanges)
{
    const auto document = documentOf({threeLines, TextPdfBuilder::pageOfLines({"Next page"})});
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    const std::shared_ptr<PDFPage> second = document->pageAtIndex(1);

    PDFSelection selection;
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(selection.string(), "");
    selection.addSelection(*second->selectionForRange(0, 4));
    selection.addSelection(*first->selectionForRange(29, 5));
    selection.addSelection(*first->selectionForRange(0, 5));
    // Covers 3 to 6 while "Hello" covers 0 to 4, so the two merge into {0, 7}, which reads "Hello
    // w". "Third" at 29 stays a range of its own.
    selection.addSelection(*first->selectionForRange(3, 4)); // overlaps "Hello"
    EXPECT_EQ(selection.pages(), (QList<std::shared_ptr<PDFPage>>{first, second}));
    EXPECT_EQ(selection.rangesOnPage(first.get()), (QList<PDFTextRange>{{0, 7}, {29, 5}}));
    // The newlines are put between separate ranges and between pages; none of the four added
    // ranges contains one.
    EXPECT_EQ(selection.string(), "Hello w\nThird\nNext");
    EXPECT_EQ(selection.boundsForPage(document->pageAtIndex(1).get()), second->selectionForRange(0, 4)->boundsForPage(second.get()));

    QString joined;
    for (const PDFTextRun &run : selection.attributedString())
        joined += run.text;
    EXPECT_EQ(joined, selection.string());
}

TEST(Selection, ExtendingContinuesAcrossPages)
{
    // Page texts: "abc def" (7 characters), an empty page, "ghi jkl".
    const auto document = documentOf({TextPdfBuilder::pageOfLines({"abc def"}), TextPdfBuilder::Page(),
                                      TextPdfBuilder::pageOfLines({"ghi jkl"})});
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    const std::shared_ptr<PDFPage> last = document->pageAtIndex(2);
    ASSERT_EQ(first->string(), "abc def");

    const std::shared_ptr<PDFSelection> selection = first->selectionForRange(4, 2);
    // Of the 4 characters, one is the "f" left on the first page and three are "ghi". The page
    // break costs nothing, and the empty page gives no characters and is missing from pages().
    selection->extendSelectionAtEnd(4);
    EXPECT_EQ(selection->pages(), (QList<std::shared_ptr<PDFPage>>{first, last}));
    EXPECT_EQ(selection->rangesOnPage(first.get()), (QList<PDFTextRange>{{4, 3}}));
    EXPECT_EQ(selection->rangesOnPage(last.get()), (QList<PDFTextRange>{{0, 3}}));

    const std::shared_ptr<PDFSelection> back = last->selectionForRange(1, 2);
    // Going back from "hi", the first step takes "g" and the other two take "ef" from the first
    // page, at index 5.
    back->extendSelectionAtStart(3);
    EXPECT_EQ(back->rangesOnPage(first.get()), (QList<PDFTextRange>{{5, 2}}));
    EXPECT_EQ(back->string(), "ef\nghi");

    const std::shared_ptr<PDFSelection> tail = last->selectionForRange(4, 3);
    tail->extendSelectionAtEnd(100); // nothing follows the last page
    EXPECT_EQ(tail->string(), "jkl");
    // Negative counts move an end inwards: "jkl" loses two characters at its end, then its one
    // remaining character at the start, which leaves the selection empty.
    tail->extendSelectionAtEnd(-2);
    EXPECT_EQ(tail->string(), "j");
    tail->extendSelectionAtStart(-1);
    EXPECT_TRUE(tail->isEmpty());
}

TEST(Selection, CopyIsIndependent)
{
    const auto document = documentOf({threeLines});
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    const std::shared_ptr<PDFSelection> original = page->selectionForRange(0, 5);
    original->setColor(QColor::fromRgbF(0.6f, 1, 1));
    const std::shared_ptr<PDFSelection> copy = original->copy();
    copy->extendSelectionAtEnd(6);
    EXPECT_EQ(original->string(), "Hello");
    EXPECT_EQ(copy->string(), "Hello world");
    EXPECT_EQ(copy->color(), original->color());
}

TEST(Selection, WordsAndLinesAtPointsOnRotatedPages)
{
    for (int rotation : {90, 180, 270}) {
        SCOPED_TRACE(rotation);
        const auto document = documentOf({threeLines});
        const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
        page->setRotation(rotation);
        // The points and the rectangle are in the page's unrotated space, so coordinates laid out
        // for the upright text have to find the same text at each rotation.
        EXPECT_EQ(textOf(page->selectionForWordAtPoint(QPointF(125, 702))), "line");
        EXPECT_EQ(textOf(page->selectionForLineAtPoint(QPointF(80, 682))), "Third");
        EXPECT_EQ(textOf(page->selectionForRect(QRectF(60, 715, 200, 10))), "Hello world");
    }
}

TEST(Selection, FromPointToPointFollowsTheText)
{
    const auto document = documentOf({threeLines, TextPdfBuilder::pageOfLines({"Next page"})});
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    const std::shared_ptr<PDFPage> second = document->pageAtIndex(1);
    // A point a quarter of the way into a character is nearer its left edge, so the selection
    // boundary falls before the character. In rightHalf it falls after the character, so a
    // selection ending there includes it.
    const auto leftHalf = [](const std::shared_ptr<PDFPage> &page, int index) {
        const QRectF box = page->characterBoundsAtIndex(index);
        return QPointF(box.left() + box.width() / 4, box.center().y());
    };
    const auto rightHalf = [](const std::shared_ptr<PDFPage> &page, int index) {
        const QRectF box = page->characterBoundsAtIndex(index);
        return QPointF(box.right() - box.width() / 4, box.center().y());
    };

    // Index 1 is the "e" of "Hello" and index 14 the "c" of "Second", which starts at 12.
    const QPointF e = leftHalf(first, 1), c = rightHalf(first, 14);
    EXPECT_EQ(textOf(document->selectionFromPageAtPointToPageAtPoint(first, e, first, c)), "ello world\nSec");
    EXPECT_EQ(textOf(document->selectionFromPageAtPointToPageAtPoint(first, c, first, e)), "ello world\nSec");
    EXPECT_EQ(textOf(document->selectionFromPageAtPointToPageAtPoint(first, leftHalf(first, 29), second,
                                                                     rightHalf(second, 0))),
              "Third\nN");
    // Beside a line's end the selection takes the line to its end.
    EXPECT_EQ(textOf(document->selectionFromPageAtPointToPageAtPoint(first, leftHalf(first, 6), first,
                                                                     QPointF(500, 722))),
              "world");
    // Both points fall on the same boundary, so there are no characters between them and the
    // result is null, not an empty selection.
    EXPECT_EQ(document->selectionFromPageAtPointToPageAtPoint(first, e, first, e), nullptr);
}

TEST(Selection, AttributedStringCarriesTheFontsOfTheFile)
{
    TextPdfBuilder::Page page;
    page.lines = {{"Serif heading", QPointF(72, 700), 14, "DejaVu Serif"},
                  {"Sans body text", QPointF(72, 680), 10, "DejaVu Sans"}};
    const auto document = documentOf({page});
    const std::shared_ptr<PDFPage> pdfPage = document->pageAtIndex(0);
    const std::shared_ptr<PDFSelection> all = pdfPage->selectionForRange(0, pdfPage->numberOfCharacters());

    const QList<PDFTextRun> runs = all->attributedString();
    // One run for each font. The newline between the lines goes to the run it ends, so the first
    // text has it and the second does not.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, "Serif heading\n");
    EXPECT_TRUE(runs[0].font.name.contains("DejaVuSerif")) << runs[0].font.name.toStdString();
    EXPECT_NEAR(runs[0].font.size, 14, 0.01);
    EXPECT_EQ(runs[1].text, "Sans body text");
    EXPECT_TRUE(runs[1].font.name.contains("DejaVuSans")) << runs[1].font.name.toStdString();
    // An embedded subset font's name in a PDF starts with a six-letter tag and "+"; the reported
    // name must come without it.
    EXPECT_FALSE(runs[1].font.name.contains('+'));
    EXPECT_NEAR(runs[1].font.size, 10, 0.01);
}

TEST(Selection, DrawingHighlightsTheSelectedLinesInItsColour)
{
    for (int rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        const auto document = documentOf({threeLines});
        const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
        page->setRotation(rotation);
        const std::shared_ptr<PDFSelection> word = page->selectionForRange(24, 4); // "here"
        word->setColor(Qt::red);
        const QRectF bounds = word->boundsForPage(page.get());
        const QSizeF size = page->sizeForBox(PDFDisplayBox::Crop);

        QImage image(size.toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(0, size.height());
        painter.scale(1, -1); // page space: origin at the lower left, y up
        // The painter carries only the flip to y up. The page's own rotation is left to
        // drawForPage, or the highlight would miss the pixels looked up below at 90 degrees.
        word->drawForPage(&painter, page.get(), true);
        painter.end();

        // Qt applies the left factor first: user space goes through the box transform, rotation
        // included, and then y becomes height - y, because image rows count downwards.
        const QTransform toImage = page->transformForBox(PDFDisplayBox::Crop) *
                                   QTransform(1, 0, 0, -1, 0, size.height());
        const auto pixelAt = [&](const QPointF &userPoint) {
            return image.pixelColor(toImage.map(userPoint).toPoint());
        };
        EXPECT_EQ(pixelAt(bounds.center()), QColor(Qt::red));
        EXPECT_EQ(pixelAt(QPointF(bounds.left() - 5, bounds.center().y())), QColor(Qt::white));
        EXPECT_EQ(pixelAt(QPointF(100, 722)), QColor(Qt::white));
    }
}

// Selecting a whole document reads no page's text until something asks for
// the text; then it is every page's text, whole.
TEST(SelectionWholePages, SelectAllReadsTextOnlyWhenAsked)
{
    // Page texts: "abc def", an empty page, "ghi jkl".
    const auto document = documentOf({TextPdfBuilder::pageOfLines({"abc def"}), TextPdfBuilder::Page(),
                                      TextPdfBuilder::pageOfLines({"ghi jkl"})});
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    const std::shared_ptr<PDFPage> empty = document->pageAtIndex(1);
    const std::shared_ptr<PDFPage> last = document->pageAtIndex(2);

    const std::shared_ptr<PDFSelection> all = document->selectionForEntireDocument();
    ASSERT_TRUE(all);
    EXPECT_FALSE(all->isEmpty());
    EXPECT_EQ(all->pages(), (QList<std::shared_ptr<PDFPage>>{first, empty, last}));
    // These checks have to come before string() below, which reads the text. Up to here pages()
    // and isEmpty() were answered without it, which is why the page without text is still listed.
    EXPECT_FALSE(first->knownString());
    EXPECT_FALSE(last->knownString());

    EXPECT_EQ(all->string(), "abc def\nghi jkl");
    EXPECT_EQ(all->rangesOnPage(first.get()), (QList<PDFTextRange>{{0, 7}}));
    // Once read, the page turns out to have no characters, so it has no range, and string() above
    // shows no blank line for it.
    EXPECT_TRUE(all->rangesOnPage(empty.get()).isEmpty());
    EXPECT_EQ(all->selectionsByLine().size(), 2);
    EXPECT_EQ(all->boundsForPage(last.get()), last->textLayout()->boundsForRange({0, 7}));

    // A range added to a whole page leaves it whole; a whole page added to
    // ranges makes it whole.
    std::shared_ptr<PDFSelection> grown = all->copy();
    grown->addSelection(*first->selectionForRange(1, 2));
    EXPECT_EQ(grown->string(), "abc def\nghi jkl");
    grown = last->selectionForRange(4, 3);
    grown->addSelection(*all);
    EXPECT_EQ(grown->string(), "abc def\nghi jkl");

    // Ends move from the whole page, over the page without text.
    all->extendSelectionAtEnd(-4);
    all->extendSelectionAtStart(-4);
    EXPECT_EQ(all->string(), "def\nghi");
    const std::shared_ptr<PDFSelection> tail = document->selectionForEntireDocument();
    // Taking exactly the 7 characters of the first page drops that page. The count is used up
    // there, so the empty page, selected whole, stays in pages() although it adds no text.
    tail->extendSelectionAtStart(-7);
    EXPECT_EQ(tail->pages(), (QList<std::shared_ptr<PDFPage>>{empty, last}));
    EXPECT_EQ(tail->string(), "ghi jkl");

    EXPECT_FALSE(PDFDocument().selectionForEntireDocument());
}
