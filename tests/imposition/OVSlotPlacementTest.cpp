/*
 * Checks the arithmetic that fits a page into a slot and sets printer's marks round slots and
 * blocks, with sizes small enough to work out by hand. The scale that contentScale returns goes on
 * into drawingOffset, which shares out the room the scaled page leaves in the slot. In the marks
 * tests y grows upwards, so the bottom() of a QRectF is its upper edge on the sheet. The tests
 * share no state and can run in any order.
 */
#include "imposition/OVSheetMarks.h"
#include "imposition/OVSlotPlacement.h"

#include <gtest/gtest.h>

namespace P = OVSlotPlacement;

TEST(SlotPlacement, proportionalFitAlignsInTheFreeSpace)
{
    const QSizeF slot(300, 400);
    const QSizeF page(600, 600);
    const QPointF scale = P::contentScale(P::Proportional, QPointF(), slot, page);
    EXPECT_EQ(scale, QPointF(0.5, 0.5));
    struct Case {
        int alignment;
        QPointF offset;
    };
    // The smaller ratio wins, 300/600 over 400/600, so the page is drawn 300 by 300 and leaves
    // nothing across and 100 in height. Alignment 5 takes half of that, 1 the whole and 3 none. 0
    // and 12 must give the same as 1.
    for (const Case &c : {Case{5, {0, 50}}, Case{1, {0, 100}}, Case{3, {0, 0}}, Case{0, {0, 100}}, Case{12, {0, 100}}})
        EXPECT_EQ(P::drawingOffset(P::Proportional, c.alignment, scale, slot, page), c.offset) << c.alignment;
    // A wide slot: the free space is across.
    const QPointF wide = P::contentScale(P::Proportional, QPointF(), QSizeF(400, 300), page);
    for (const Case &c : {Case{1, {0, 0}}, Case{4, {50, 0}}, Case{9, {100, 0}}, Case{8, {100, 0}}})
        EXPECT_EQ(P::drawingOffset(P::Proportional, c.alignment, wide, QSizeF(400, 300), page), c.offset)
            << c.alignment;
}

TEST(SlotPlacement, fitsByWidthHeightAndHand)
{
    const QSizeF slot(300, 400);
    const QSizeF page(600, 600);
    EXPECT_EQ(P::contentScale(P::Stretch, QPointF(), slot, page), QPointF(0.5, 400.0 / 600));
    const QPointF byWidth = P::contentScale(P::FitWidth, QPointF(), slot, page);
    EXPECT_EQ(byWidth, QPointF(0.5, 0.5));
    // Fitting the width leaves no room across: alignments move it up and down only.
    EXPECT_EQ(P::drawingOffset(P::FitWidth, 9, byWidth, slot, page), QPointF(0, 0));
    EXPECT_EQ(P::drawingOffset(P::FitWidth, 7, byWidth, slot, page), QPointF(0, 100));
    EXPECT_EQ(P::contentScale(P::FitHeight, QPointF(), slot, page), QPointF(400.0 / 600, 400.0 / 600));
    // A hand scale of 0 counts as 1 on its axis, so the page does not vanish.
    EXPECT_EQ(P::contentScale(P::Manual, QPointF(2, 0), slot, page), QPointF(2, 1));
    // Without fitting, the scale passed in is ignored.
    EXPECT_EQ(P::contentScale(P::NoFit, QPointF(2, 2), slot, page), QPointF(1, 1));
    // At 0.5 the page would leave 100 in height and alignment 5 would move it by 50, but a
    // stretched page stays at the origin whatever the scale says.
    EXPECT_EQ(P::drawingOffset(P::Stretch, 5, QPointF(0.5, 0.5), slot, page), QPointF(0, 0));
}

TEST(SlotPlacement, sizesOfNothingScaleByOne)
{
    for (int fit : {P::Proportional, P::Stretch, P::FitWidth})
        EXPECT_EQ(P::contentScale(fit, QPointF(), QSizeF(0, 400), QSizeF(600, 600)).x(), 1) << fit;
    // A page of no width does not make the scale infinite.
    EXPECT_EQ(P::contentScale(P::Proportional, QPointF(), QSizeF(300, 400), QSizeF(0, 800)), QPointF(0.5, 0.5));
    // With both page sides 0 there is no ratio to take, and each axis falls back to 1.
    EXPECT_EQ(P::contentScale(P::Stretch, QPointF(), QSizeF(300, 400), QSizeF(0, 0)), QPointF(1, 1));
}

TEST(SlotPlacement, slotThenTemplateThenDocumentChoose)
{
    // 0 stands for "not set": the first value that is not 0 wins.
    EXPECT_EQ(P::effectiveValue(3, 2, 1), 3);
    EXPECT_EQ(P::effectiveValue(0, 2, 1), 2);
    EXPECT_EQ(P::effectiveValue(0, 0, 1), 1);
}

TEST(SheetMarks, registrationMarksAtTheirTwelvePositions)
{
    OVSheetMarks::RegistrationMetrics metrics;
    metrics.pageGap = 6;
    metrics.crosshairLength = 20;
    metrics.trimMarkGap = 4;
    metrics.trimMarkHorizontalInset = 3;
    metrics.trimMarkVerticalInset = -5; // negative insets count as none
    const QRectF first(100, 500, 200, 300);
    const QRectF last(300, 200, 200, 300);
    const QSizeF side(600, 1000);
    EXPECT_TRUE(OVSheetMarks::registrationMarkCentres(0, first, last, side, metrics).isEmpty());
    // out = 6 + 10 = 16, in = 10 + 4 = 14; block from (100, 800) to (500, 200).
    const QList<QPointF> all = OVSheetMarks::registrationMarkCentres(4095, first, last, side, metrics);
    // The marks at the sides also move in by the horizontal inset of 3: 800 - 14 - 3 = 783 and 200
    // + 14 + 3 = 217. Those above and below have no inset to add: 100 + 14 = 114 and 500 - 14 =
    // 486. 300 and 500 are the middles of the block and of the side alike.
    EXPECT_EQ(all, (QList<QPointF>{{114, 816}, {300, 816}, {486, 816}, {516, 783}, {516, 500}, {516, 217},
                                   {486, 184}, {300, 184}, {114, 184}, {84, 217}, {84, 500}, {84, 783}}));
    // Bit n of the mask picks entry n of the full list: 2 is entry 1, 1024 is entry 10.
    EXPECT_EQ(OVSheetMarks::registrationMarkCentres(2 | 1024, first, last, side, metrics),
              (QList<QPointF>{{300, 816}, {84, 500}}));
}

TEST(SheetMarks, printOffsetsFollowTheSide)
{
    const QPointF front(3, -2);
    const QPointF back(-1, 4);
    EXPECT_EQ(OVSheetMarks::printOffset(0, front, back), front);
    EXPECT_EQ(OVSheetMarks::printOffset(1, front, back), back);
    EXPECT_EQ(OVSheetMarks::printOffset(4, front, back), front);
}

// The slot's twelve lines in their table order: left top and bottom at 0 and
// 2, right at 4 and 5, bottom at 6 and 9, top at 8 and 11, centres at 1, 3,
// 7 and 10.
TEST(SheetMarks, slotCornerMarksOnTheEdgesItsPlaceAllows)
{
    const QRectF slot(100, 100, 200, 300);
    OVSheetMarks::SlotMarkMetrics metrics;
    metrics.horizontalLength = metrics.verticalLength = 10;
    metrics.horizontalGap = metrics.verticalGap = 3;
    metrics.horizontalInset = 1;
    metrics.verticalInset = 2;
    OVSheetMarks::SlotMarkMetrics everywhere = metrics;
    everywhere.forced = everywhere.centreMarks = true;
    const OVPrinterMarkElements all = OVSheetMarks::slotMarks(slot, {}, everywhere);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(std::get<OVPrinterMarkLine>(all[0]).line, QLineF(87, 399, 97, 399));
    EXPECT_EQ(std::get<OVPrinterMarkLine>(all[11]).line, QLineF(298, 403, 298, 413));

    OVSheetMarks::SlotEdges leftColumnOfTwo;
    leftColumnOfTwo.firstInRow = leftColumnOfTwo.firstInColumn = leftColumnOfTwo.lastInColumn = true;
    leftColumnOfTwo.lastInColumnGroup = true;
    OVSheetMarks::SlotEdges roomyGutter = leftColumnOfTwo;
    roomyGutter.columnGutterTakesMarks = true;
    OVSheetMarks::SlotMarkMetrics derived = metrics;
    derived.derived = true;
    struct Case {
        const char *what;
        OVSheetMarks::SlotEdges edges;
        OVSheetMarks::SlotMarkMetrics metrics;
        QList<int> lines;
    };
    for (const Case &c : {
             Case{"left of two, the gutter too narrow", leftColumnOfTwo, metrics, {0, 2, 6, 8, 9, 11}},
             Case{"left of two, marks fit the gutter", roomyGutter, metrics, {0, 2, 4, 5, 6, 8, 9, 11}},
             Case{"an inner slot, marks from its page", {}, derived, {0, 2, 4, 5, 6, 8, 9, 11}},
             Case{"an inner slot", {}, metrics, {}},
         }) {
        SCOPED_TRACE(c.what);
        // Expected lines are picked from the full set, so leaving out an edge may change neither
        // the geometry nor the order of the marks that remain.
        OVPrinterMarkElements expected;
        for (int line : c.lines)
            expected.push_back(all[line]);
        EXPECT_EQ(OVSheetMarks::slotMarks(slot, c.edges, c.metrics), expected);
    }
    // Both gaps together count in whole points: 5.8 as 5.
    EXPECT_TRUE(OVSheetMarks::gutterTakesMarks(2.9, 10, 15));
    // 3 + 3 + 10 = 16 is more than 15.9. In the case above 5 + 10 just fits 15, which an uncut 5.8
    // would not.
    EXPECT_FALSE(OVSheetMarks::gutterTakesMarks(3, 10, 15.9));
}
