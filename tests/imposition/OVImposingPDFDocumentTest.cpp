/*
 * Imposes small generated PDFs onto sheet sides and checks which page lands in which slot, where
 * it is drawn, and which boxes and marks the sides carry. A test loads a master, fills in the
 * delegate's document-wide settings, picks a template and hands these to an OVImposingPDFDocument,
 * whose sides and slots are then compared with worked-out values. Some tests go on to run the
 * write job and let external tools read the result, so that the written file is judged by other
 * code than that which made it. The imposing document keeps working from the master it was given,
 * so the master has to outlive it, and a change to its pages is followed by a call to
 * imposeMaster.
 */
#include "ImpositionTestTemplates.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVStepRepeatRule.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFWriteJob.h"
#include "support/ExternalPDFTools.h"
#include "support/ImposingMaster.h"
#include "support/PDFFixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The template stays at its defaults, which give one slot a side and take the pages in order:
// three pages make the sides {1}, {2} and {3}.
OVImpositionTemplate onePerSheet()
{
    return OVImpositionTemplate(QStringLiteral("O"), QStringLiteral("One"));
}

// The 1-based master page of every slot, side by side; 0 for a filler.
QList<QList<int>> pagesOfSides(const OVImposingPDFDocument &sheets)
{
    QList<QList<int>> sides;
    for (const auto &side : sheets.sheetSides()) {
        QList<int> pages;
        for (const OVSheetSideSlot &slot : side->sheetSlots())
            pages.append(slot.showsFiller ? 0 : sheets.master().indexForPage(slot.page.get()) + 1);
        sides.append(pages);
    }
    return sides;
}

} // namespace

// The booklet's sequence is written for a single sheet of four pages and is stretched over a
// signature. Six pages need two sheets, so eight places: the outer sheet takes 8 and 1 in front, 2
// and 7 behind, the inner one 6 and 3, then 4 and 5. Pages 7 and 8 do not exist, so their slots
// become fillers and read as 0, which gives {0, 1}, {2, 0}, {6, 3}, {4, 5}.
TEST(ImposingDocument, slotsShowThePagesTheSequenceGivesAndFillersPastTheEnd)
{
    struct Case {
        const char *what;
        OVImpositionTemplate imposition;
        int pageCount;
        // 0 leaves the number to the page count: pages divided by the four places of a sheet,
        // rounded up, so 6 pages give 2 sheets.
        unsigned sheetsPerSignature;
        QList<QList<int>> sides;
        unsigned expectedSheetsPerSignature;
    };
    // With one sheet a signature the four-page pattern starts again for each signature with 4
    // added, so {4, 1}, {2, 3} is followed by {8, 5}, {6, 7}. The one-page booklet expects a
    // single side: its back would hold pages 2 and 3, both past the end, and a last side with
    // nothing but fillers is not made.
    const QList<Case> cases = {
        {"one slot a side", onePerSheet(), 3, 0, {{1}, {2}, {3}}, 1},
        {"6-page booklet, sheets from the page count", booklet(), 6, 0, {{0, 1}, {2, 0}, {6, 3}, {4, 5}}, 2},
        {"8-page booklet, 2 sheets a signature", booklet(), 8, 2, {{8, 1}, {2, 7}, {6, 3}, {4, 5}}, 2},
        {"8-page booklet, 1 sheet a signature", booklet(), 8, 1, {{4, 1}, {2, 3}, {8, 5}, {6, 7}}, 1},
        {"a one-page booklet", booklet(), 1, 0, {{0, 1}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OVPDFDocument master;
        ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(c.pageCount)));
        SheetSettings delegate;
        delegate.settings.sheetsPerSignature = c.sheetsPerSignature;
        const OVImposingPDFDocument sheets(master, c.imposition, delegate, PDFDisplayBox::Media);
        EXPECT_EQ(pagesOfSides(sheets), c.sides);
        EXPECT_EQ(sheets.numberOfSheetsPerSignature(), c.expectedSheetsPerSignature);
        for (int index = 0; index < sheets.pageCount(); ++index) {
            EXPECT_EQ(sheets.pageAtIndex(index)->label(), QStringLiteral("Sheet side: %1").arg(index + 1));
            // Sides alternate front and back even when a side has one slot, so an odd index is a
            // back.
            EXPECT_EQ(sheets.sheetSideAtIndex(index)->isBackSide(), index % 2 == 1);
        }
    }
}

// Six pages fill only six of the eight places of two sheets, so the left slot of the first side,
// meant for page 8, is the filler looked at here. Its page takes its boxes from the master's first
// page, 300 by 400, and not from the slot it stands in.
TEST(ImposingDocument, aFillerHasTheFirstPagesBoxesAndSidesTheSheetsSize)
{
    ImposingMaster imposing(6, QSizeF(300, 400), QSizeF(842, 595), 1);
    ASSERT_TRUE(imposing.loaded);
    OVPDFDocument &master = imposing.master;
    SheetSettings &delegate = imposing.delegate;
    const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
    const OVSheetSideSlot filler = sheets.sheetSideAtIndex(0)->sheetSlots().at(0);
    ASSERT_TRUE(filler.showsFiller);
    EXPECT_EQ(filler.page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400));
    EXPECT_EQ(filler.page->boundsForBox(PDFDisplayBox::Crop), QRectF(0, 0, 300, 400));
    EXPECT_EQ(sheets.pageAtIndex(0)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 842, 595));
    // Two columns of the slot's halves, left and right of the centre.
    EXPECT_EQ(filler.bounds, QRectF(0, 0, 421, 595));
    // Half of the 842 wide sheet is 421, so the second column starts where the first one ends,
    // with no gap between them.
    EXPECT_EQ(sheets.sheetSideAtIndex(0)->sheetSlots().at(1).bounds, QRectF(421, 0, 421, 595));
}

// Orientation 0 is portrait, 1 landscape and 2 automatic. The size given counts only as a pair of
// lengths, which the orientation then puts in order, so a sheet of 842 by 595 asked for as
// portrait comes out as 595 by 842.
TEST(ImposingDocument, sheetSizeFallsBackAndTurnsToTheOrientation)
{
    struct Case {
        const char *what;
        QSizeF sheet;
        int orientation;
        QSizeF expected;
    };
    // An empty size falls back to A4, 595 by 842. In the automatic case two upright A4 pages next
    // to each other measure 1190 by 842, wider than high, so the sheet is turned to landscape.
    for (const Case &c : {Case{"no size anywhere, portrait", QSizeF(), 0, QSizeF(595, 842)},
                          Case{"no size anywhere, landscape", QSizeF(), 1, QSizeF(842, 595)},
                          Case{"automatic: two A4 pages side by side", QSizeF(595, 842), 2, QSizeF(842, 595)},
                          Case{"portrait turns a wide sheet", QSizeF(842, 595), 0, QSizeF(595, 842)}}) {
        SCOPED_TRACE(c.what);
        ImposingMaster imposing(4, QSizeF(595, 842), c.sheet, c.orientation);
        ASSERT_TRUE(imposing.loaded);
        OVPDFDocument &master = imposing.master;
        SheetSettings &delegate = imposing.delegate;
        const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
        EXPECT_EQ(sheets.sheetSize(), c.expected);
        // The side's media box has to agree with the document's sheet size, since it is the box
        // that the written page gets.
        EXPECT_EQ(sheets.pageAtIndex(0)->boundsForBox(PDFDisplayBox::Media).size(), c.expected);
    }
}

// Eight pages make one signature of two sheets, and only the inner sheet creeps. Its shift is the
// creep amount times half of pi for one sheet inwards, 0.1 × 1.5708 = 0.15708, given to the two
// columns with opposite signs.
TEST(ImposingDocument, creepMovesTheColumnsOfLaterSheetsApart)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(8)));
    SheetSettings delegate;
    delegate.settings.creepAmount = 0.1f;
    const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
    // Each sheet has two sides here, so side index 2 is the front of the second sheet, whose index
    // in the signature is 1.
    const auto secondSheet = sheets.sheetSideAtIndex(2);
    EXPECT_EQ(secondSheet->sheetIndexInSignature(), 1u);
    // The tolerance covers the rounded expected value and the float that the creep amount is
    // stored in; the outer sheet's creep is exactly zero and is compared without one.
    EXPECT_NEAR(secondSheet->sheetSlots().at(0).creep.width(), 0.15708, 1e-5);
    EXPECT_NEAR(secondSheet->sheetSlots().at(1).creep.width(), -0.15708, 1e-5);
    EXPECT_EQ(sheets.sheetSideAtIndex(0)->sheetSlots().at(0).creep, QSizeF(0, 0));
}

// With one sheet a signature the sides are {4, 1}, {2, 3}, {8, 5}, {6, 7}. Page index 5 is page 6,
// which stands in the left column of side index 3, and looking it up by index or by page object
// must lead to the same side.
TEST(ImposingDocument, theSidesFollowTheMastersPages)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(8)));
    SheetSettings delegate;
    delegate.settings.sheetsPerSignature = 1;
    OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
    EXPECT_EQ(sheets.sheetSideForPageAtIndex(5), sheets.sheetSideAtIndex(3));
    const std::shared_ptr<OVPDFPage> sixth = master.orvelPageAtIndex(5);
    EXPECT_EQ(sheets.sheetSideForPage(*sixth), sheets.sheetSideAtIndex(3));
    const OVSheetSideSlot *slot = sheets.sheetSideAtIndex(3)->slotForPage(*sixth);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->column, 0u);
    // The first side holds pages 4 and 1 only, so asking it for the sixth page gives a null slot.
    EXPECT_FALSE(sheets.sheetSideAtIndex(0)->slotForPage(*sixth));

    // Seven pages are left and renumbered from 1, so the two signatures stay but the place of page
    // 8 turns into a filler: {8, 5} becomes {0, 5}.
    master.removePageAtIndex(0);
    sheets.imposeMaster();
    EXPECT_EQ(pagesOfSides(sheets), (QList<QList<int>>{{4, 1}, {2, 3}, {0, 5}, {6, 7}}));
    // A page no side shows any more answers the first side.
    EXPECT_EQ(sheets.sheetSideForPageAtIndex(7), sheets.sheetSideAtIndex(0));

    // An emptied master gives no sides at all, not a sheet of fillers. There is then no first page
    // for a filler to take its boxes from.
    while (master.pageCount() > 0)
        master.removePageAtIndex(0);
    sheets.imposeMaster();
    EXPECT_EQ(sheets.pageCount(), 0);
}

// Where another reader finds the word "Page" of each page's heading on a
// written side: (x, y) from the top-left of the side.
QList<QPointF> headingPositions(const QByteArray &pdf, int side)
{
    // pdftotext counts pages from 1, while side is an index from 0.
    const QString number = QString::number(side + 1);
    // Giving the same number as first and last page limits the output to one side, and the final
    // dash sends it to standard output, where it can be read back.
    const QString box = ExternalPDFTools::run("pdftotext", {"-bbox", "-f", number, "-l", number, "%in", "-"}, pdf).output;
    // The word must be exactly "Page", as the pattern wants the tag's end right before it and the
    // next tag right after it. If nothing matches, the list stays empty, and the comparison of
    // sizes in the caller then fails.
    static const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Page<"));
    QList<QPointF> positions;
    for (auto match = word.globalMatch(box); match.hasNext();) {
        const auto found = match.next();
        positions.append(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()));
    }
    return positions;
}

// Both slots are 300 by 400, so a heading 20 points into the right one stands at x 320. A half
// turn swaps the ends of the word: its left edge is now what was its right edge, measured back
// from the slot's right side at 600, hence 521.9 = 600 - 78.1.
TEST(ImposingDocument, writtenSidesDrawTheirPagesInTheirSlotsTurnedWhenFlipped)
{
    ImposingMaster imposing(6, QSizeF(300, 400), QSizeF(600, 400), 1);
    ASSERT_TRUE(imposing.loaded);
    OVPDFDocument &master = imposing.master;
    SheetSettings &delegate = imposing.delegate;
    OVImpositionTemplate flippedBooklet = booklet();
    // Columns are counted from 1 for this flag, so in a booklet it turns the right column and
    // leaves the left one upright.
    flippedBooklet.setFlag(OVImpositionFlag::flipsEvenColumns, true);
    struct Case {
        const char *what;
        OVImpositionTemplate imposition;
        // Side 1 shows page 1 in its right slot alone; side 3 pages 6 and 3.
        QList<QPointF> firstSide, thirdSide;
    };
    // A heading stands at the top-left of its page: 20 points in, 18 down;
    // turned, at the bottom-right of its slot.
    for (const Case &c : {Case{"upright", booklet(), {{320, 17.7}}, {{20, 17.7}, {320, 17.7}}},
                          Case{"right column flipped", flippedBooklet, {{521.9, 354.3}}, {{20, 17.7}, {521.9, 354.3}}}}) {
        SCOPED_TRACE(c.what);
        OVImposingPDFDocument sheets(master, c.imposition, delegate, PDFDisplayBox::Media);
        const std::unique_ptr<PDFWriteJob> job = sheets.writeJob();
        ASSERT_TRUE(job);
        const QByteArray written = job->run();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
        // The headings found are taken by value so that they can be sorted from left to right, the
        // order in which the expected ones are listed; the order in the tool's output then does
        // not matter. The sizes are compared first, which keeps the indexing below within both
        // lists. Two points of summed x and y distance are allowed for differences in font
        // metrics.
        const auto near = [](QList<QPointF> found, const QList<QPointF> &expected) {
            std::sort(found.begin(), found.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
            if (found.size() != expected.size())
                return false;
            for (qsizetype i = 0; i < found.size(); ++i) {
                if ((found[i] - expected[i]).manhattanLength() > 2)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(near(headingPositions(written, 0), c.firstSide));
        // Index 2 is the front of the second sheet, with page 6 on the left and page 3 on the
        // right.
        EXPECT_TRUE(near(headingPositions(written, 2), c.thirdSide));
    }
}


namespace {

// The first page's content says it is deflated but is not; the second page
// names itself.
QByteArray damagedContentPDF()
{
    // The references in the objects below rely on their place in the list, the first being object
    // 1: the pages are 3 and 4, the font 5 and the contents 6 and 7. An object put in between
    // shifts these numbers. The length is taken from the garbage itself, so the stream is framed
    // correctly and only its filter is untrue.
    const QByteArray garbage = "this is no deflated data at all";
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Resources << /Font << /F1 5 0 R >> >>"
        " /Contents 7 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(garbage.size()) + " /Filter /FlateDecode >>\nstream\n" + garbage
            + "\nendstream",
        PDFFixtures::stream("BT /F1 24 Tf 20 350 Td (Bravo) Tj ET"),
    });
}

// An empty result stands for a missing job as well as for a run that produced nothing. Only the
// run is handed the error, so without a job the message stays as it was.
QByteArray written(const OVImposingPDFDocument &sheets, QString *error = nullptr)
{
    const std::unique_ptr<PDFWriteJob> job = sheets.writeJob();
    return job ? job->run(error) : QByteArray();
}

} // namespace

// Two pages in a booklet make a front with a filler and page 1 and a back with page 2 and a
// filler, so each page is written on a side of its own and a loss of either shows in the extracted
// text.
TEST(ImposingDocument, writtenSheetsShowEveryPageTheirFileHolds)
{
    struct Case {
        const char *what;
        QByteArray pdf;
        QStringList shown;
        // False where the stored content is itself damaged: it is carried over unchanged, so qpdf
        // may complain about the result, and only the readable page's word is asked for.
        bool checksClean;
    };
    for (const Case &c : {Case{"boxes and fonts inherited from the page tree",
                               PDFFixtures::inheritedBoxesPDF({QStringLiteral("Alpha"), QStringLiteral("Bravo")}),
                               {QStringLiteral("Alpha"), QStringLiteral("Bravo")}, true},
                          // Copied as stored, as a plain export copies it.
                          Case{"a content stream that cannot be decoded", damagedContentPDF(),
                               {QStringLiteral("Bravo")}, false}}) {
        SCOPED_TRACE(c.what);
        OVPDFDocument master;
        ASSERT_TRUE(master.loadData(c.pdf));
        SheetSettings delegate;
        delegate.settings.sheetSize = QSizeF(600, 400);
        delegate.settings.sheetOrientation = 1;
        const OVImposingPDFDocument sheets(master, booklet(), delegate, PDFDisplayBox::Media);
        QString error;
        const QByteArray pdf = written(sheets, &error);
        ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
        if (c.checksClean) {
            const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(pdf);
            EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        }
        const QString text = ExternalPDFTools::text(pdf);
        for (const QString &word : c.shown)
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
    }
}

// The limit is 14400 points each way, 200 inches at 72 points to the inch. The size is cut in the
// side's box already, not just on writing, and the equally huge margins must not keep a valid file
// from being written.
TEST(ImposingDocument, aSheetSizeNoPageCanHaveIsCutToTheLargestPage)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(2, QSizeF(300, 400))));
    SheetSettings delegate;
    OVImpositionTemplate huge = onePerSheet();
    huge.settings.sheetSize = QSizeF(1e30, 1e30);
    huge.settings.sheetMarginsOdd = QRectF(1e30, 0, 0, 1e30);
    const OVImposingPDFDocument sheets(master, huge, delegate, PDFDisplayBox::Media);
    EXPECT_EQ(sheets.pageAtIndex(0)->boundsForBox(PDFDisplayBox::Media).size(), QSizeF(14400, 14400));
    const QByteArray pdf = written(sheets);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
}

namespace {

// A negative width and an invalid colour, the defaults, match anything. The end points are
// compared in order, so a line drawn from the other end is not found, and marks that are not lines
// are passed over.
bool hasLine(const OVPrinterMarkElements &marks, const QLineF &wanted, double width = -1,
             const QColor &color = QColor())
{
    return std::any_of(marks.begin(), marks.end(), [&](const OVPrinterMarkElement &mark) {
        const auto *line = std::get_if<OVPrinterMarkLine>(&mark);
        return line && (line->line.p1() - wanted.p1()).manhattanLength() < 1e-6
               && (line->line.p2() - wanted.p2()).manhattanLength() < 1e-6 && (width < 0 || line->width == width)
               && (!color.isValid() || line->color == color);
    });
}

} // namespace

// Five rows of two columns give ten slots, and the rule repeats the single page ten times, so one
// side is filled exactly. The page's media box, sent through the slot's transform, must start at
// the slot's own corner, as trim marks placed on the slot would otherwise cut the card off its
// edge.
TEST(ImposingDocument, stepAndRepeatCardsSitExactlyInTheirSlots)
{
    ImposingMaster imposing(1, QSizeF(252, 144), QSizeF(612, 792), 0);
    ASSERT_TRUE(imposing.loaded);
    OVPDFDocument &master = imposing.master;
    SheetSettings &delegate = imposing.delegate;
    delegate.settings.marks.drawsTrimMarks = true;
    delegate.settings.marks.trimMarkHorizontalLength = 12;
    OVImpositionTemplate cards(QStringLiteral("C"), QStringLiteral("Cards"));
    cards.setFlag(OVImpositionFlag::stepAndRepeat, true);
    cards.setRows(5);
    cards.setColumns(2);
    OVStepRepeatRule tenTimes;
    tenTimes.pageRanges = {OVPageRange{1, 0}};
    tenTimes.distributionAmount = 10;
    cards.stepAndRepeatRules = {tenTimes};
    const OVImposingPDFDocument sheets(master, cards, delegate, PDFDisplayBox::Media);
    ASSERT_EQ(sheets.pageCount(), 1);
    const auto side = sheets.sheetSideAtIndex(0);
    ASSERT_EQ(side->sheetSlots().size(), 10);
    const QRectF card = master.pageAtIndex(0)->boundsForBox(PDFDisplayBox::Media);
    for (const OVSheetSideSlot &slot : side->sheetSlots()) {
        EXPECT_EQ(slot.creep, QSizeF(0, 0));
        const QRectF placed = slot.pageTransform.mapRect(card);
        EXPECT_NEAR(placed.x(), slot.bounds.x(), 1e-9);
        EXPECT_NEAR(placed.y(), slot.bounds.y(), 1e-9);
    }
    // The first card's top-left trim mark ends where its left edge is cut.
    const OVSheetSideSlot &first = side->sheetSlots().first();
    // QRectF calls the edge with the larger y its bottom, and on a page whose y axis points up
    // that is the card's upper edge. The mark is 12 long and stops right at the left edge, so it
    // runs from x - 12 to x.
    EXPECT_TRUE(hasLine(side->marks(), QLineF(first.bounds.x() - 12, first.bounds.bottom(), first.bounds.x(),
                                              first.bounds.bottom())));
}

TEST(ImposingDocument, pagesFitTheirSlotsByTheTemplateElseByTheDocument)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(1, QSizeF(600, 600))));
    struct Case {
        const char *what;
        // 0 leaves the fit to the document; any other value here wins, together with the
        // template's own scale.
        int templateFit;
        QPointF templateScale;
        int documentFit;
        QPointF documentScale;
        QRectF placed; // the page in its 300 × 400 slot
    };
    // The page is 600 square and always centred in the slot. Fit 1 scales by the smaller ratio,
    // 300 / 600 = 0.5, which leaves 50 above and below; without a fit the page overhangs by 150
    // and 100 on each side. Fit 5 takes the percentage of whoever set the fit: the template's 0.25
    // gives 150 square at (75, 125), while in the last row the same 0.25 is ignored because the
    // template's fit is 0.
    const Case cases[] = {
        {"the document's proportional fit", 0, {1, 1}, 1, {1, 1}, QRectF(0, 50, 300, 300)},
        {"no fit anywhere", 0, {1, 1}, 0, {1, 1}, QRectF(-150, -100, 600, 600)},
        {"the template's stretch", 2, {1, 1}, 1, {1, 1}, QRectF(0, 0, 300, 400)},
        {"the template's own percentage", 5, {0.25, 0.25}, 5, {0.5, 0.5}, QRectF(75, 125, 150, 150)},
        {"the document's percentage", 0, {0.25, 0.25}, 5, {0.5, 0.5}, QRectF(0, 50, 300, 300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SheetSettings delegate;
        delegate.settings.sheetSize = QSizeF(300, 400);
        delegate.settings.slotPageFit = c.documentFit;
        delegate.settings.manualSlotFitScale = c.documentScale;
        OVImpositionTemplate single = onePerSheet();
        single.settings.contentFit = c.templateFit;
        single.settings.contentScaling = c.templateScale;
        const OVImposingPDFDocument sheets(master, single, delegate, PDFDisplayBox::Media);
        const OVSheetSideSlot &slot = sheets.sheetSideAtIndex(0)->sheetSlots().first();
        const QRectF placed = slot.pageTransform.mapRect(QRectF(0, 0, 600, 600));
        EXPECT_NEAR(placed.x(), c.placed.x(), 1e-9);
        EXPECT_NEAR(placed.y(), c.placed.y(), 1e-9);
        EXPECT_NEAR(placed.width(), c.placed.width(), 1e-9);
        EXPECT_NEAR(placed.height(), c.placed.height(), 1e-9);
    }
}


TEST(ImposingDocument, theTemplatesBoxesBecomeTheSheetsAndItsMarksFollowThem)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(4, QSizeF(300, 400))));
    SheetSettings delegate;
    delegate.settings.sheetOrientation = 1;
    delegate.settings.marks.trimMarkHorizontalGap = 3;
    delegate.settings.marks.trimMarkHorizontalLength = 12;
    delegate.settings.marks.trimMarkVerticalLength = 12;
    // The insets belong to the marks and not to the box's sides: horizontal marks show heights, so
    // their 9 shortens the bleed box at top and bottom, and the 6 of the vertical marks narrows it
    // at left and right.
    delegate.settings.marks.bleedMarkHorizontalInset = 9;
    delegate.settings.marks.bleedMarkVerticalInset = 6;
    OVImpositionTemplate boxed = booklet();
    boxed.settings.sheetSize = QSizeF(600, 400);
    // The rectangle holds four insets, not a position and a size: x and width are taken off the
    // sheet's sides, y and height off its top and bottom. From 600 by 400 this leaves a crop box
    // of 580 by 360 at (10, 20). The trim and art bounds further down are read in the same way.
    boxed.settings.sheetMarginsOdd = QRectF(10, 20, 10, 20);
    boxed.settings.sheetMarginsEven = QRectF(10, 20, 10, 20);
    boxed.settings.cropBoxType = 1;
    boxed.settings.bleedBoxType = 1;
    boxed.settings.trimBoxType = 2;
    boxed.settings.trimBoxBounds = QRectF(36, 30, 36, 30);
    boxed.settings.artBoxType = 2;
    boxed.settings.artBoxBounds = QRectF(50, 50, 50, 50);
    // The template asks for the marks, while their lengths and gap come from the document's
    // settings.
    boxed.setFlag(OVImpositionFlag::drawsTrimMarks, true);
    const OVImposingPDFDocument sheets(master, boxed, delegate, PDFDisplayBox::Media);
    const auto side = sheets.sheetSideAtIndex(0);
    EXPECT_EQ(side->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 20, 580, 360));
    EXPECT_EQ(side->boundsForBox(PDFDisplayBox::Trim), QRectF(36, 30, 528, 340));
    EXPECT_EQ(side->boundsForBox(PDFDisplayBox::Art), QRectF(50, 50, 500, 300));
    // Derived from the first slot's page less the bleed mark insets.
    const QRectF page = side->sheetSlots().first().pageTransform.mapRect(QRectF(0, 0, 300, 400));
    EXPECT_EQ(side->boundsForBox(PDFDisplayBox::Bleed), page.adjusted(6, 9, -6, -9));
    EXPECT_EQ(side->originalBoundsForBox(PDFDisplayBox::Trim), QRectF(36, 30, 528, 340));
    // The sheet's trim box gets the corner marks.
    EXPECT_TRUE(hasLine(side->marks(), QLineF(21, 370, 33, 370)));
    // The trim box's upper left corner is at (36, 370), as 30 + 340 = 370. The horizontal mark
    // leaves a gap of 3 and is 12 long, so it spans x 21 to 33; the vertical one spans y 373 to
    // 385.
    EXPECT_TRUE(hasLine(side->marks(), QLineF(36, 373, 36, 385)));
}

// When both ask for lines the template wins, so the first case expects its red lines of width 2
// and not the document's blue ones of 0.5.
TEST(ImposingDocument, slotsAreFramedByTheTemplateElseByTheDocumentsSlotBorders)
{
    OVPDFDocument master;
    ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(4, QSizeF(300, 400))));
    struct Case {
        const char *what;
        bool templateFrames;
        bool documentBorders;
        double width;
        QColor color;
    };
    for (const Case &c : {Case{"template frames", true, true, 2, Qt::red},
                          Case{"document borders", false, true, 0.5, Qt::blue},
                          Case{"neither", false, false, 0, QColor()}}) {
        SCOPED_TRACE(c.what);
        SheetSettings delegate;
        delegate.settings.sheetSize = QSizeF(600, 400);
        delegate.settings.drawsSlotBorders = c.documentBorders;
        delegate.settings.slotBorderWidth = 0.5;
        delegate.settings.slotBorderColor = Qt::blue;
        OVImpositionTemplate framed = booklet();
        framed.setFlag(OVImpositionFlag::framesSlots, c.templateFrames);
        framed.settings.slotFrameThickness = 2;
        framed.slotFrameColor = QColor(Qt::red);
        const OVImposingPDFDocument sheets(master, framed, delegate, PDFDisplayBox::Media);
        const auto side = sheets.sheetSideAtIndex(0);
        for (const OVSheetSideSlot &slot : side->sheetSlots()) {
            const QRectF r = slot.bounds;
            EXPECT_EQ(hasLine(side->marks(), QLineF(r.topLeft(), r.topRight()), c.width, c.color),
                      c.templateFrames || c.documentBorders);
            // The left edge is looked for from bottom to top, as hasLine tells the two directions
            // apart.
            EXPECT_EQ(hasLine(side->marks(), QLineF(r.bottomLeft(), r.topLeft()), c.width, c.color),
                      c.templateFrames || c.documentBorders);
        }
    }
}
