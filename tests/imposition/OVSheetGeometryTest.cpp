/*
 * Checks the arithmetic that puts pages on sheets, using bare templates, sizes and page counts, so
 * no PDF is loaded or drawn. The first half tests OVSheetGeometry, whose results feed each other:
 * signatures() yields the counts that pageIndex() needs, and slotSize() yields the size that
 * slotBounds() places. The second half passes step-and-repeat rules to
 * OVStepRepeatLayout::layout(), which returns finished sides of cells in one call. In both halves
 * y grows upwards from the bottom of the sheet, while rows are filled from the top. Each test
 * builds its own template through the small helpers, so tests share no state that changes.
 */
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVSheetGeometry.h"
#include "imposition/OVStepRepeatLayout.h"

#include <gtest/gtest.h>

namespace {

namespace G = OVSheetGeometry;

// The template comes back through a shared pointer so that a test can go on changing its settings
// or sequences after the grid is made. Sequences left out stay empty, which suits tests that look
// only at creep.
std::shared_ptr<OVImpositionTemplate> grid(unsigned rows, unsigned columns, const QList<int> &front = {},
                                           const QList<int> &back = {})
{
    auto imposition = std::make_shared<OVImpositionTemplate>();
    imposition->setRows(rows);
    imposition->setColumns(columns);
    imposition->setPageSequenceFrontSide(front);
    imposition->setPageSequenceBackSide(back);
    return imposition;
}

// The 1-based pages of every side, slot by slot; 0 for an empty slot.
QList<QList<int>> pagesBySide(const OVImpositionTemplate &imposition, unsigned pageCount, unsigned sheetsPerSignature)
{
    // A grid with no rows or no columns still counts as one slot, as signatures() itself treats a
    // total of 0.
    const unsigned slotTotal = std::max(1u, imposition.rows()) * std::max(1u, imposition.columns());
    const G::Signatures signatures = G::signatures(pageCount, slotTotal, sheetsPerSignature);
    QList<QList<int>> sides;
    for (unsigned side = 0; side < signatures.sheetSides; ++side) {
        // A sheet has two sides, so a signature covers twice as many sides as sheets. Six pages
        // two-up with one sheet per signature give sides 0 and 1 to signature 0, and sides 2 and 3
        // to signature 1, which starts at page 5.
        const unsigned signature = side / (2 * signatures.sheetsPerSignature);
        QList<int> pages;
        for (unsigned slot = 0; slot < slotTotal; ++slot) {
            // pageIndex() counts pages from 0 and returns nothing for an empty slot. Adding 1 to a
            // real page keeps 0 free to mean empty, so the first page and a gap cannot be
            // confused.
            const auto page = G::pageIndex(imposition, signatures, signature, side, slot, pageCount);
            pages.append(page ? int(*page) + 1 : 0);
        }
        sides.append(pages);
    }
    return sides;
}

} // namespace

// The first candidate with both a width and a height wins, so 0 × 500 is passed over for 612 ×
// 792. With no usable candidate the size is A4, 595 × 842. The orientation then swaps the sides
// where needed: 1000 × 700 becomes 700 × 1000 for portrait, and a square stays as it is.
TEST(SheetGeometry, sheetSizeFallsBackAndTurns)
{
    // Candidates stand in order of preference.
    struct Case {
        QList<QSizeF> candidates;
        int orientation;
        QSizeF expected;
    };
    const Case cases[] = {
        {{QSizeF(), QSizeF(), QSizeF()}, G::Portrait, QSizeF(595, 842)},
        {{QSizeF(), QSizeF(), QSizeF()}, G::Landscape, QSizeF(842, 595)},
        {{QSizeF(0, 500), QSizeF(612, 792)}, G::Landscape, QSizeF(792, 612)},
        {{QSizeF(1000, 700), QSizeF(612, 792)}, G::Portrait, QSizeF(700, 1000)},
        {{QSizeF(500, 500)}, G::Landscape, QSizeF(500, 500)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(G::sheetSize(c.candidates, c.orientation), c.expected);
}

TEST(SheetGeometry, automaticOrientationFollowsTheGridOfPages)
{
    const QRectF a4(0, 0, 595, 842);
    // The last two arguments are rows, then columns. Two A4 pages side by side cover 1190 × 842
    // and call for landscape; one above the other they cover 595 × 1684 and call for portrait. An
    // orientation named outright is kept whatever the grid.
    EXPECT_EQ(G::orientation(G::Automatic, a4, 1, 2), G::Landscape);
    EXPECT_EQ(G::orientation(G::Automatic, a4, 2, 1), G::Portrait);
    EXPECT_EQ(G::orientation(G::Portrait, a4, 1, 2), G::Portrait);
    EXPECT_EQ(G::orientation(G::Landscape, a4, 2, 1), G::Landscape);
    // The far corner counts: a page drawn from its origin needs it all.
    EXPECT_EQ(G::orientation(G::Automatic, QRectF(300, 0, 400, 842), 1, 1), G::Portrait);
    // Here the far corner lies at 500 + 400 = 900, beyond the height of 842. In the case above it
    // lies at 700, so the same page size stays portrait.
    EXPECT_EQ(G::orientation(G::Automatic, QRectF(500, 0, 400, 842), 1, 1), G::Landscape);
}

TEST(SheetGeometry, groupedColumnsShiftByTheGutterAndStayCentred)
{
    OVImpositionSettings settings;
    settings.columnGroupingBy = 2;
    settings.horizontalInterGroupGutter = 18;
    const QSizeF sheet(842, 595);
    // Margins travel in a QRectF as left, bottom, right and top, not as a rectangle: 20 and 30
    // come off the width, 10 and 40 off the height.
    const QRectF margins(20, 10, 30, 40);
    // Four columns in groups of two have one gap between groups, hence a single gutter of 18. The
    // rows are not grouped and add nothing.
    EXPECT_EQ(G::gutterSize(settings, 1, 4), QSizeF(18, 0));
    const QSizeF slot = G::slotSize(settings, 1, 4, sheet, margins, QSizeF());
    // The gutter comes off before the width is divided: 842 - 50 - 18 = 774, or 193.5 for each of
    // four columns.
    EXPECT_DOUBLE_EQ(slot.width(), (842 - 50 - 18) / 4.0);
    EXPECT_DOUBLE_EQ(slot.height(), 595 - 50);
    QList<double> lefts;
    for (unsigned column = 0; column < 4; ++column)
        lefts.append(G::slotBounds(settings, 1, 4, 0, column, sheet, margins, slot).x());
    // The lefts come to 20, 213.5, 425 and 618.5. Only the step from the second column to the
    // third crosses a group boundary, so only that one holds the gutter.
    EXPECT_DOUBLE_EQ(lefts[1] - lefts[0], slot.width());
    EXPECT_DOUBLE_EQ(lefts[2] - lefts[1], slot.width() + 18);
    EXPECT_DOUBLE_EQ(lefts[3] - lefts[2], slot.width());
    const double right = lefts[3] + slot.width();
    // Centred means that the space left over inside the margins is equal on both sides. Here it is
    // 0 on each, as the last column ends at 812, exactly at the right margin.
    EXPECT_DOUBLE_EQ(lefts[0] - 20, 842 - 30 - right);
    EXPECT_DOUBLE_EQ(G::slotBounds(settings, 1, 4, 0, 0, sheet, margins, slot).y(), 10);
}

// With y growing upwards, the top row of two has the larger y: row 0 starts at 400 and row 1 at 0.
// Code that took row 0 as y = 0 would turn the sheet's order upside down.
TEST(SheetGeometry, rowZeroIsAtTheTop)
{
    const OVImpositionSettings settings;
    const QSizeF sheet(600, 800);
    const QSizeF slot = G::slotSize(settings, 2, 1, sheet, QRectF(), QSizeF());
    EXPECT_EQ(G::slotBounds(settings, 2, 1, 0, 0, sheet, QRectF(), slot), QRectF(0, 400, 600, 400));
    EXPECT_EQ(G::slotBounds(settings, 2, 1, 1, 0, sheet, QRectF(), slot), QRectF(0, 0, 600, 400));
}

TEST(SheetGeometry, slotSizeByMode)
{
    struct Case {
        int mode;
        QSizeF pageSize;
        QSizeF expected;
    };
    // On this sheet a 2 × 2 grid gives cells of 300 × 400. Mode 0 uses the cell, mode 1 the fixed
    // size, mode 3 the page's own size. Mode 2 scales the page to fit the cell in proportion: 200
    // × 100 can grow 1.5 times in width and 4 times in height, so the smaller factor gives 300 ×
    // 150.
    const Case cases[] = {
        {0, QSizeF(100, 100), QSizeF(300, 400)},
        {1, QSizeF(100, 100), QSizeF(120, 80)},
        {2, QSizeF(200, 100), QSizeF(300, 150)},
        {3, QSizeF(200, 100), QSizeF(200, 100)},
        // A page of no size cannot be scaled: the sheet is divided.
        {2, QSizeF(0, 100), QSizeF(300, 400)},
    };
    for (const Case &c : cases) {
        OVImpositionSettings settings;
        settings.slotSizeMode = c.mode;
        // The fixed size is set for each mode, so the other modes also show that they ignore it.
        settings.fixedSlotSize = QSizeF(120, 80);
        EXPECT_EQ(G::slotSize(settings, 2, 2, QSizeF(600, 800), QRectF(), c.pageSize), c.expected) << c.mode;
    }
}

TEST(SheetGeometry, signatureArithmetic)
{
    // The first three numbers go into signatures(), the last three are what it must return. A
    // stored value of 0 asks for the sheets per signature to be worked out from the page count.
    struct Case {
        unsigned pages, slotTotal, stored;
        unsigned sheetsPerSignature, count, sheetSides;
    };
    // With 53 pages in two slots, 27 sides are needed; they take 14 sheets, and a booklet uses
    // both sides of each, giving 28. With one sheet per signature, nine pages at four a sheet need
    // three signatures and six sides. A document that fits on one side gets no blank back, and one
    // without pages has no sides though its other counts stay 1.
    const Case cases[] = {
        {6, 2, 0, 2, 1, 4},   // the 6-page booklet: two sheets, one signature
        {8, 2, 2, 2, 1, 4},
        {53, 2, 0, 14, 1, 28},
        {9, 2, 1, 1, 3, 6},   // one sheet per signature
        {1, 2, 0, 1, 1, 1},
        {0, 2, 0, 1, 1, 0},
        {5, 1, 0, 1, 1, 5},   // one page a side
        {3, 0, 0, 1, 1, 3},   // no grid counts as one slot
    };
    for (const Case &c : cases) {
        const G::Signatures s = G::signatures(c.pages, c.slotTotal, c.stored);
        EXPECT_EQ(s.sheetsPerSignature, c.sheetsPerSignature) << c.pages << " pages";
        EXPECT_EQ(s.count, c.count) << c.pages << " pages";
        EXPECT_EQ(s.sheetSides, c.sheetSides) << c.pages << " pages";
    }
}

TEST(SheetGeometry, pageSequenceOfBooklets)
{
    // The sequences describe a single folded sheet of four pages. For more sheets, pageIndex()
    // nests them: with eight pages, the number 4 on the front becomes 8 on the outer sheet and 6
    // on the inner one.
    const auto booklet = grid(1, 2, {4, 1}, {2, 3});
    EXPECT_EQ(pagesBySide(*booklet, 8, 2), (QList<QList<int>>{{8, 1}, {2, 7}, {6, 3}, {4, 5}}));
    // Six pages on two sheets: the slotTotal past page 6 are left to fillers.
    EXPECT_EQ(pagesBySide(*booklet, 6, 0), (QList<QList<int>>{{0, 1}, {2, 0}, {6, 3}, {4, 5}}));
    // Fourteen sheets have room for 56 pages, so the two pages on a side add up to 57. Side 0
    // pairs page 1 with 56, which does not exist, and side 3 is the first where both exist: 4 and
    // 53.
    const QList<QList<int>> long53 = pagesBySide(*booklet, 53, 0);
    ASSERT_EQ(long53.size(), 28);
    EXPECT_EQ(long53[0], (QList<int>{0, 1}));
    EXPECT_EQ(long53[3], (QList<int>{4, 53}));
    // 2-up in reading order, a signature per sheet.
    EXPECT_EQ(pagesBySide(*grid(1, 2, {1, 2}, {3, 4}), 6, 1),
              (QList<QList<int>>{{1, 2}, {3, 4}, {5, 6}, {0, 0}}));
    // One slot: page i on side i.
    EXPECT_EQ(pagesBySide(*grid(1, 1, {1}, {1}), 3, 0), (QList<QList<int>>{{1}, {2}, {3}}));
}

// Sequence numbers may be negative or far beyond the grid, and slot numbers may pass the end of
// the list. Each must give an empty slot, not a page index outside the document or a read past the
// list.
TEST(SheetGeometry, hostileSequencesLeaveSlotsEmpty)
{
    auto imposition = grid(1, 2, {4, 1}, {2, 3});
    const G::Signatures s = G::signatures(8, 2, 2);
    imposition->setPageSequenceFrontSide({-3, 1000});
    EXPECT_EQ(G::pageIndex(*imposition, s, 0, 0, 0, 8), std::nullopt);
    EXPECT_EQ(G::pageIndex(*imposition, s, 0, 0, 1, 8), std::nullopt);
    // A slot past the sequence is empty.
    EXPECT_EQ(G::pageIndex(*imposition, s, 0, 1, 5, 8), std::nullopt);
}

// In a two-slot grid the shift is thickness × π/2 × the sheet's number, with opposite signs for
// the two slots: 0.1 × 1.5708 × 1 = 0.15708. Sheet number 0 therefore does not move. The values
// are compared with a tolerance because the thickness is a float.
TEST(SheetGeometry, creepOfFoldedSheets)
{
    auto booklet = grid(1, 2, {4, 1}, {2, 3});
    booklet->settings.sheetThickness = 0.1f;
    const QSizeF left = G::creep(*booklet, 0, 1, 0, 0, false);
    const QSizeF right = G::creep(*booklet, 0, 1, 0, 1, false);
    EXPECT_NEAR(left.width(), 0.15708, 1e-5);
    EXPECT_NEAR(right.width(), -0.15708, 1e-5);
    EXPECT_EQ(left.height(), 0);
    EXPECT_EQ(G::creep(*booklet, 0, 0, 0, 0, false), QSizeF(0, 0));
    // No thickness in the template: the document's creep amount.
    booklet->settings.sheetThickness = 0;
    EXPECT_NEAR(G::creep(*booklet, 0.2f, 1, 0, 0, false).width(), 0.31416, 1e-5);
    // Two rows move vertically.
    auto rows = grid(2, 1);
    // The shift follows the direction in which the two slots lie, so here it is in the height: 0.1
    // × 1.5708 × 2 = 0.31416, negative for the second row.
    rows->settings.sheetThickness = 0.1f;
    EXPECT_NEAR(G::creep(*rows, 0, 2, 1, 0, true).height(), -0.31416, 1e-5);

    // Larger grids take each slot's own multipliers; a short list gives none.
    auto four = grid(2, 2);
    four->settings.sheetThickness = 0.2f;
    // One entry per slot in reading order, so the third belongs to row 1, column 0, and the fourth
    // slot has none. An entry's numbers multiply 0.2 × π/2 = 0.31416 across and down, which makes
    // {2, 0} a shift of 0.62832 by 0. Sheet number 7 plays no part in these results.
    four->setSlotCreepIndexesFrontSide({{1, 1}, {1, 1}, {2, 0}});
    EXPECT_NEAR(G::creep(*four, 0, 7, 0, 0, false).width(), 0.31416, 1e-5);
    EXPECT_NEAR(G::creep(*four, 0, 7, 0, 0, false).height(), -0.31416, 1e-5);
    EXPECT_NEAR(G::creep(*four, 0, 7, 0, 1, false).width(), -0.31416, 1e-5);
    EXPECT_NEAR(G::creep(*four, 0, 7, 1, 0, false).width(), 0.62832, 1e-5);
    EXPECT_EQ(G::creep(*four, 0, 7, 1, 1, false), QSizeF(0, 0));
    // Only front multipliers were set, so the back has none to use.
    EXPECT_EQ(G::creep(*four, 0, 7, 1, 1, true), QSizeF(0, 0));
}

namespace {

// Type 0 repeats single pages, and a range holds the first page and how many more follow it: {1,
// 2} names pages 1 to 3. Type 1 repeats groups, and the first number is the group's size. The
// amount counts repeats with distribution 0 and filled sides with distribution 1.
OVStepRepeatRule repeatRule(int type, QList<OVPageRange> ranges, unsigned amount, int distribution = 0)
{
    OVStepRepeatRule rule;
    rule.ruleType = type;
    rule.pageRanges = ranges;
    rule.distributionAmount = amount;
    rule.distributionType = distribution;
    return rule;
}

std::shared_ptr<OVImpositionTemplate> stepAndRepeat(QList<OVStepRepeatRule> rules)
{
    auto imposition = std::make_shared<OVImpositionTemplate>();
    imposition->setFlag(OVImpositionFlag::stepAndRepeat, true);
    imposition->stepAndRepeatRules = rules;
    return imposition;
}

// Every side's pages, 1-based, in reading order.
QList<QList<int>> pagesOf(const QList<OVStepRepeatLayout::Side> &sides)
{
    QList<QList<int>> result;
    for (const auto &side : sides) {
        QList<int> pages;
        for (const auto &cell : side.cells)
            pages.append(int(cell.page) + 1);
        result.append(pages);
    }
    return result;
}

// The margins leave 580 × 780 points, room for five columns and seven rows of 100-point cards, so
// a full side holds 35. Zero rows or columns mean no limit other than the margins.
OVStepRepeatLayout::Sheet cardSheet(unsigned columns, unsigned rows = 0)
{
    return {QSizeF(600, 800), QRectF(10, 10, 10, 10), rows, columns, QSizeF()};
}

const auto cardSize = [](unsigned) { return QSizeF(100, 100); };

} // namespace

TEST(StepRepeatLayout, rulesFillRowsFromTheTopLeft)
{
    // Page groups of two, three times each, through five pages.
    const auto groups = stepAndRepeat({repeatRule(1, {{2, 0}}, 3)});
    EXPECT_EQ(pagesOf(OVStepRepeatLayout::layout(*groups, cardSheet(0), 5, cardSize)),
              (QList<QList<int>>{{1, 2, 1, 2, 1, 2, 3, 4, 3, 4, 3, 4, 5, 5, 5}}));

    // Two rules on a row of four: together, or each on its own side.
    const auto twoRules = stepAndRepeat({repeatRule(0, {{1, 0}}, 2), repeatRule(0, {{2, 0}}, 2)});
    // Two copies from each rule fill the row of four exactly, so the second rule carries on in the
    // row the first one began.
    const auto together = OVStepRepeatLayout::layout(*twoRules, cardSheet(4), 2, cardSize);
    EXPECT_EQ(pagesOf(together), (QList<QList<int>>{{1, 1, 2, 2}}));
    for (const auto &cell : together[0].cells)
        EXPECT_EQ(cell.row, 0u);
    // The top row starts at 800 - 10 - 100 = 690. Cards touch one another, so the fourth stands at
    // 10 + 3 × 100 = 310.
    EXPECT_EQ(together[0].cells[0].bounds, QRectF(10, 690, 100, 100));
    EXPECT_EQ(together[0].cells[3].bounds, QRectF(310, 690, 100, 100));
    twoRules->setFlag(OVImpositionFlag::sheetBreakForEachRule, true);
    EXPECT_EQ(pagesOf(OVStepRepeatLayout::layout(*twoRules, cardSheet(4), 2, cardSize)),
              (QList<QList<int>>{{1, 1}, {2, 2}}));
}

TEST(StepRepeatLayout, aNewSideStartsBelowTheBottomMargin)
{
    // Rows of three 300-point cards: two rows fit in 780 points, the third starts a side.
    const auto tall = stepAndRepeat({repeatRule(0, {{1, 0}}, 9)});
    const auto sides =
        OVStepRepeatLayout::layout(*tall, cardSheet(3), 1, [](unsigned) { return QSizeF(150, 300); });
    ASSERT_EQ(sides.size(), 2);
    EXPECT_EQ(sides[0].cells.size(), 6);
    EXPECT_EQ(sides[1].cells.size(), 3);
    // QRectF::top() is the smaller y, which on this sheet is the card's lower edge: 800 - 10 - 300
    // = 490. A second row stands at 190, and a third would reach -110, below the margin at 10.
    EXPECT_EQ(sides[1].cells[0].bounds.top(), 490);
}

TEST(StepRepeatLayout, aPageWiderThanTheMarginsStartsTheFirstRowOfItsSide)
{
    // A page of 700 points is wider than the 580 available. It must still be placed when its row
    // is empty, because moving it to a new row or side would never make it fit.
    const auto twice = stepAndRepeat({repeatRule(0, {{1, 0}}, 2)});
    // A page too high for a second row: a side each, none left empty.
    const auto large = OVStepRepeatLayout::layout(*twice, cardSheet(0), 1, [](unsigned) { return QSizeF(700, 500); });
    EXPECT_EQ(pagesOf(large), (QList<QList<int>>{{1}, {1}}));
    // value() returns an empty default where a side or cell is missing, so a wrong layout fails
    // the comparison instead of reading out of bounds. The row starts at 800 - 10 - 500 = 290, and
    // another one below it would fall off the sheet.
    EXPECT_EQ(large.value(0).cells.value(0).bounds, QRectF(10, 290, 700, 500));
    // A low page: a row each, from the top.
    const auto low = OVStepRepeatLayout::layout(*twice, cardSheet(0), 1, [](unsigned) { return QSizeF(700, 100); });
    ASSERT_EQ(pagesOf(low), (QList<QList<int>>{{1, 1}}));
    EXPECT_EQ(low[0].cells[0].bounds, QRectF(10, 690, 700, 100));
    EXPECT_EQ(low[0].cells[1].bounds, QRectF(10, 590, 700, 100));
}

TEST(StepRepeatLayout, columnGroupsAreSeparatedByTheGutter)
{
    auto grouped = stepAndRepeat({repeatRule(0, {{1, 0}}, 6)});
    grouped->settings.columnGroupingBy = 2;
    grouped->settings.horizontalInterGroupGutter = 5;
    const auto sides = OVStepRepeatLayout::layout(*grouped, cardSheet(6), 1, [](unsigned) { return QSizeF(50, 50); });
    ASSERT_EQ(sides.size(), 1);
    QList<double> lefts;
    for (const auto &cell : sides[0].cells)
        lefts.append(cell.bounds.x());
    // Cards are 50 wide and a gutter of 5 comes after each second column, so the third starts at
    // 10 + 100 + 5 = 115 and the fifth at 220.
    EXPECT_EQ(lefts, (QList<double>{10, 60, 115, 165, 220, 270}));
}

TEST(StepRepeatLayout, sheetFillsMakeTheirSidesAndEnd)
{
    // A fresh fill makes exactly the sides it asks for.
    const auto fill = stepAndRepeat({repeatRule(0, {{1, 1}}, 2, 1)});
    // The limit of two rows makes a side of 2 × 5 = 10 cells, and the rule's amount of 2 asks for
    // two such sides, not for two copies of each page.
    const auto sides = OVStepRepeatLayout::layout(*fill, cardSheet(0, 2), 2, cardSize);
    ASSERT_EQ(sides.size(), 2);
    EXPECT_EQ(sides[0].cells.size(), 10);
    EXPECT_EQ(pagesOf(sides)[1].mid(0, 4), (QList<int>{1, 2, 1, 2}));

    // Ranges naming no page, pages of no size and a fill of page groups end
    // without a side rather than running for ever.
    EXPECT_TRUE(OVStepRepeatLayout::layout(*stepAndRepeat({repeatRule(0, {{9, 3}}, 2, 1)}), cardSheet(0), 2, cardSize)
                    .isEmpty());
    EXPECT_TRUE(OVStepRepeatLayout::layout(*fill, cardSheet(0), 2, [](unsigned) { return QSizeF(0, 50); }).isEmpty());
    EXPECT_TRUE(
        OVStepRepeatLayout::layout(*stepAndRepeat({repeatRule(1, {{2, 0}}, 2, 1)}), cardSheet(0), 4, cardSize).isEmpty());
    // Without a row limit, rows still stop at the bottom margin.
    const auto unlimited = OVStepRepeatLayout::layout(*stepAndRepeat({repeatRule(0, {{1, 0}}, 1, 1)}), cardSheet(0),
                                                      1, cardSize);
    ASSERT_EQ(unlimited.size(), 1);
    EXPECT_EQ(unlimited[0].cells.size(), 5 * 7);
}

TEST(StepRepeatLayout, aRepeatEndsWhereItsPagesCanGoAndSaysWhenItAskedForMore)
{
    // The rule's own limit is used as the amount, so the cases hold if the constant changes. That
    // exact amount must pass without being reported as cut short; only a larger one is.
    const unsigned most = OVStepRepeatRule::MaximumDistributionAmount;
    const auto cellsOf = [](const QList<OVStepRepeatLayout::Side> &sides) {
        qsizetype cells = 0;
        for (const auto &side : sides)
            cells += side.cells.size();
        return cells;
    };
    struct Case {
        const char *name;
        QList<OVStepRepeatRule> rules;
        unsigned pageCount;
        qsizetype cells;
        bool cutShort;
    };
    // The amount of 2147483648 is one more than a signed 32-bit integer can hold, so it must be
    // handled as unsigned. In the last case the first range ends at -2147483647 + 2147483647 = 0,
    // just short of page 1, and the second begins far past the document's two pages.
    const Case cases[] = {
        // Documents long enough for their sheet sides not to end the layout.
        {"as often as asked", {repeatRule(0, {{1, 1}}, 3)}, 2, 6, false},
        {"the most a rule may repeat", {repeatRule(0, {{1, 0}}, most)}, 1000, most, false},
        {"a page two billion times", {repeatRule(0, {{1, 0}}, 2147483648u)}, 1000, most, true},
        {"groups two billion times", {repeatRule(1, {{1, 0}}, 2147483648u)}, 1000, most, true},
        {"more cells than a layout holds",
         {repeatRule(0, {{1, 999}}, most), repeatRule(1, {{1, 0}}, most)},
         1000,
         OVStepRepeatLayout::MaximumCells,
         true},
        // Ranges that name no page end the rule at once, however often it
        // repeats.
        {"no page", {repeatRule(0, {{-2147483647, 2147483647}, {5000, 3}}, most)}, 2, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts as the opposite of what is expected, so the check passes only if
        // layout() writes it in both outcomes.
        bool cutShort = !c.cutShort;
        const auto sides =
            OVStepRepeatLayout::layout(*stepAndRepeat(c.rules), cardSheet(0), c.pageCount, cardSize, &cutShort);
        // The smaller of the two limits applies, so a rule's maximum that exceeded what a layout
        // holds would still be expected correctly.
        EXPECT_EQ(cellsOf(sides), std::min(c.cells, OVStepRepeatLayout::MaximumCells));
        EXPECT_EQ(cutShort, c.cutShort);
    }
}

TEST(StepRepeatLayout, aLayoutMakesAtMostAHundredSidesForEachPageOfTheDocument)
{
    // 35 cards a side; the ranges name every page of the document.
    const unsigned billions = 2147483648u;
    struct Case {
        const char *name;
        OVStepRepeatRule rule;
        unsigned pageCount;
        qsizetype sides;
        bool cutShort;
    };
    // One page allows 100 sides of 35 cards: 3500 copies fit exactly and are not cut short, while
    // copy 3501 would need side 101. Three pages raise the limit to 300 sides. The same limit
    // holds for rules that fill sheets, where the amount itself counts the sides.
    const Case cases[] = {
        {"a page repeated to fill a side", repeatRule(0, {{1, 0}}, 35), 1, 1, false},
        {"a page repeated to fill the most sides", repeatRule(0, {{1, 0}}, 3500), 1, 100, false},
        {"a page repeated one card more", repeatRule(0, {{1, 0}}, 3501), 1, 100, true},
        {"a page repeated two billion times", repeatRule(0, {{1, 0}}, billions), 1, 100, true},
        {"three pages repeated to fill a side each", repeatRule(0, {{1, 2}}, 35), 3, 3, false},
        {"three pages repeated two billion times", repeatRule(0, {{1, 2}}, billions), 3, 300, true},
        {"a group repeated to fill two sides", repeatRule(1, {{1, 0}}, 70), 1, 2, false},
        {"a group repeated two billion times", repeatRule(1, {{1, 0}}, billions), 1, 100, true},
        {"three groups repeated to fill a side each", repeatRule(1, {{1, 0}}, 35), 3, 3, false},
        {"three groups repeated two billion times", repeatRule(1, {{1, 0}}, billions), 3, 300, true},
        {"a page filling three sheets", repeatRule(0, {{1, 0}}, 3, 1), 1, 3, false},
        {"a page filling the most sheets", repeatRule(0, {{1, 0}}, 100, 1), 1, 100, false},
        {"a page filling one sheet more", repeatRule(0, {{1, 0}}, 101, 1), 1, 100, true},
        {"a page filling two billion sheets", repeatRule(0, {{1, 0}}, billions, 1), 1, 100, true},
        {"three pages filling three sheets", repeatRule(0, {{1, 2}}, 3, 1), 3, 3, false},
        {"three pages filling two billion sheets", repeatRule(0, {{1, 2}}, billions, 1), 3, 300, true},
        // Groups cannot fill sheets: the rule is passed over.
        {"groups filling two billion sheets", repeatRule(1, {{1, 0}}, billions, 1), 3, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool cutShort = !c.cutShort;
        const auto sides =
            OVStepRepeatLayout::layout(*stepAndRepeat({c.rule}), cardSheet(0), c.pageCount, cardSize, &cutShort);
        EXPECT_EQ(sides.size(), c.sides);
        EXPECT_EQ(cutShort, c.cutShort);
    }
}

TEST(StepRepeatLayout, centringMovesTheBlockIntoTheMiddle)
{
    // The two cards move as one block of 200 × 100 within the 580 × 780 area: x is 10 + (580 -
    // 200) / 2 = 200 and y is 10 + (780 - 100) / 2 = 350. The cards keep their places within the
    // block, so the second follows at 300.
    auto centred = stepAndRepeat({repeatRule(0, {{1, 0}}, 2)});
    centred->setFlag(OVImpositionFlag::centersContentsWithinSheetMargins, true);
    const auto sides = OVStepRepeatLayout::layout(*centred, cardSheet(0), 1, cardSize);
    ASSERT_EQ(sides.size(), 1);
    EXPECT_EQ(sides[0].cells[0].bounds, QRectF(200, 350, 100, 100));
    EXPECT_EQ(sides[0].cells[1].bounds, QRectF(300, 350, 100, 100));
}
