/*
 * Checks the functions that line up, space out, order and restack a set of frames. The alignment
 * and distribution functions return one shift per frame, in the order of the frames passed in,
 * while the extreme and ordering functions return indices into that list. The cases are tables run
 * through one loop, with the case name printed on failure. Coordinates run upwards, so a frame's
 * top is the greater y, which QRectF calls bottom().
 */
#include "view/OVArrangement.h"

#include <gtest/gtest.h>

using namespace OVArrangement;

namespace {

// Frames of the given widths at the given left edges, 10 high at y = 0.
QList<QRectF> framesAt(const QList<double> &lefts, const QList<double> &widths)
{
    QList<QRectF> frames;
    for (int i = 0; i < lefts.size(); ++i)
        frames.append(QRectF(lefts[i], 0, widths[i], 10));
    return frames;
}

// Applies the shifts so that a case can state final positions instead of differences. shifts must
// hold at least one entry per frame, since both lists are read with the same index.
QList<double> leftsAfter(const QList<QRectF> &frames, const QList<QPointF> &shifts)
{
    QList<double> lefts;
    for (int i = 0; i < frames.size(); ++i)
        lefts.append(frames[i].left() + shifts[i].x());
    return lefts;
}

} // namespace

TEST(Arrangement, AlignmentShiftsOntoTheExtremeEdgeOrTheMiddle)
{
    // The top edges case shows the direction of y: the frames end at y 10 and 50, so the first
    // rises by 40. The right edges lie at -40 and -25, both below zero, so a search for the
    // maximum that started at 0 would give 40 and 25 instead of 15 and 0.
    const struct {
        const char *name;
        Alignment alignment;
        QList<QRectF> frames;
        QList<QPointF> expected;
    } cases[] = {
        {"left edges", Alignment::LeftEdges, framesAt({10, 40, 70}, {10, 10, 10}), {{0, 0}, {-30, 0}, {-60, 0}}},
        {"right edges left of zero", Alignment::RightEdges, framesAt({-50, -30}, {10, 5}), {{15, 0}, {0, 0}}},
        {"top edges", Alignment::TopEdges, {QRectF(0, 0, 5, 10), QRectF(0, 20, 5, 30)}, {{0, 40}, {0, 0}}},
        {"bottom edges", Alignment::BottomEdges, {QRectF(0, 5, 5, 10), QRectF(0, 20, 5, 30)}, {{0, 0}, {0, -15}}},
        {"vertical centres", Alignment::VerticalCentres, framesAt({0, 90}, {10, 10}), {{45, 0}, {-45, 0}}},
        {"horizontal centres", Alignment::HorizontalCentres, {QRectF(0, 0, 5, 10), QRectF(0, 90, 5, 10)},
         {{0, 45}, {0, -45}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(alignmentShifts(c.alignment, c.frames), c.expected) << c.name;
}

TEST(Arrangement, DistributionSpacesTheMiddleObjectsBetweenTheExtremeOnes)
{
    // In the free space case the frames span 0 to 100 and fill 40 of it, so the remaining 60 makes
    // two gaps of 30 and the middle frame starts at 10 + 30 = 40. The fourth centre is last in the
    // list but third by position, so it goes to 200 / 3: spacing follows the centres, not the list
    // order.
    const struct {
        const char *name;
        bool freeSpace;
        QList<double> lefts, widths;
        QList<double> expectedLefts;
    } cases[] = {
        // centres 0, 10, 100 (widths 0 keep centre = left edge)
        {"centres", false, {0, 10, 100}, {0, 0, 0}, {0, 50, 100}},
        {"a fourth centre at 20", false, {0, 10, 100, 20}, {0, 0, 0, 0}, {0, 100.0 / 3, 100, 200.0 / 3}},
        {"free space", true, {0, 15, 90}, {10, 20, 10}, {0, 40, 90}},
        {"two objects stay", true, {0, 90}, {10, 10}, {0, 90}},
        // one frame both leftmost and rightmost: every middle centre on its centre
        {"one extreme frame", false, {0, 30, 60}, {100, 10, 10}, {0, 45, 45}},
    };
    for (const auto &c : cases) {
        const QList<QRectF> frames = framesAt(c.lefts, c.widths);
        const QList<QPointF> shifts = c.freeSpace ? freeSpaceDistributionShifts(Qt::Horizontal, frames)
                                                  : centreDistributionShifts(Qt::Horizontal, frames);
        const QList<double> lefts = leftsAfter(frames, shifts);
        // Stops here on a length mismatch, because the loop below indexes both lists.
        ASSERT_EQ(lefts.size(), c.expectedLefts.size()) << c.name;
        for (int i = 0; i < lefts.size(); ++i)
            EXPECT_NEAR(lefts[i], c.expectedLefts[i], 1e-9) << c.name << " #" << i;
    }
}

TEST(Arrangement, ExtremesBreakTiesByTheOtherEdgeThenTheEarlierFrame)
{
    // Frames 0, 1 and 2 share the left edge 0. The smaller right edge, 10, rules out frame 0, and
    // the earlier of the two equal frames wins, giving 1. On the right, frames 0 and 3 share the
    // edge 20, and 3 wins by its greater left edge.
    const QList<QRectF> frames = {QRectF(0, 0, 20, 10), QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10),
                                  QRectF(5, -5, 15, 30)};
    EXPECT_EQ(leftmost(frames), 1);
    EXPECT_EQ(rightmost(frames), 3);
    EXPECT_EQ(bottommost(frames), 3);
    EXPECT_EQ(topmost(frames), 3);
    EXPECT_EQ(leftmost({}), -1);
}

TEST(Arrangement, CentreOrderPutsEqualCentresByLeftEdge)
{
    // centres 50, 90, 50 (left edge further left), 50 (left edge further right)
    const QList<QRectF> frames = {QRectF(40, 0, 20, 1), QRectF(80, 0, 20, 1), QRectF(30, 0, 40, 1),
                                  QRectF(45, 0, 10, 1)};
    // The order of the indices passed in affects ties: frame 3 comes before frame 0 here but after
    // it in the last call. A plain sort by centre and then left edge would give 2, 0, 3, 1 and
    // fail.
    EXPECT_EQ(orderedByCentre(Qt::Horizontal, frames, {0, 1, 2, 3}), (QList<int>{2, 3, 0, 1}));
    // A tie with the last one goes after it.
    EXPECT_EQ(orderedByCentre(Qt::Horizontal, frames, {0, 2}), (QList<int>{0, 2}));
    EXPECT_EQ(orderedByCentre(Qt::Horizontal, frames, {1, 3, 0}), (QList<int>{0, 3, 1}));
}

TEST(Arrangement, SelectedObjectsMoveWhenAnUnselectedOneLiesBeyond)
{
    // Index 0 is the bottom of the stack. The result lists the object furthest in the direction of
    // travel first, so the block at 1 and 2 gives 2, 1 forward and 1, 2 backward. A selected
    // object with no unselected one beyond it is left out, which is why the top alone has nothing
    // to do forward.
    const struct {
        const char *name;
        QList<bool> selected;
        QList<int> forward, backward;
    } cases[] = {
        {"a block in the middle", {false, true, true, false}, {2, 1}, {1, 2}},
        {"the top alone", {false, false, false, true}, {}, {3}},
        {"the bottom alone", {true, false, false}, {0}, {}},
        {"all", {true, true, true}, {}, {}},
        {"one object", {true}, {}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(movable(c.selected, true), c.forward) << c.name;
        EXPECT_EQ(movable(c.selected, false), c.backward) << c.name;
    }
}
