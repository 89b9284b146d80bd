/*
 * Checks the arithmetic behind dragging: resizing by a handle, rotating, moving along an axis,
 * turned pages, grid snapping and keeping points inside a box. The functions take plain values and
 * return results, so each test is a table of inputs and expected numbers. Handles are numbered
 * down the columns: 1 to 3 on the left, 4 to 6 in the middle, 7 to 9 on the right, each from top
 * to bottom, with 5 in the centre. Coordinates run upwards, so dragging a bottom handle by a
 * negative y makes the box taller.
 */
#include "model/pages/OVGridSettings.h"
#include "view/OVDragGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OVDragGeometry;

namespace {

// Both bounds get the same box, so these cases can't tell which of the two a result was taken
// from.
Resize resizing(int thumb, const QRectF &bounds, const QPointF &delta, bool locked = false,
                Constraint constraint = Free)
{
    Resize resize;
    resize.thumb = thumb;
    resize.oldBounds = bounds;
    resize.startBounds = bounds;
    resize.delta = delta;
    resize.constrainsProportions = locked;
    resize.constraint = constraint;
    return resize;
}

} // namespace

TEST(DragGeometry, HandleDragsResizeFromTheOppositeEdge)
{
    // The box is twice as wide as high. Dragging handle 9 by (40, -10) gives 140 by 60 when free;
    // with proportions kept, the height of 60 leads and the width becomes 120. Alt inverts the
    // lock, so a locked shape with Alt resizes freely, and Square on a locked shape keeps its
    // proportions instead of making a square. At handle 7 the width leads: 200 wide gives 100
    // high. In the mirrored case the right edge goes from 110 to -20, past the left edge at 10, so
    // the box spans -20 to 10.
    const QRectF box(10, 10, 100, 50);
    struct Case {
        const char *name;
        Resize resize;
        QRectF bounds;
    } cases[] = {
        {"bottom-right", resizing(9, box, {40, -10}), {10, 0, 140, 60}},
        {"bottom-right, Alt: height leads", resizing(9, box, {40, -10}, false, InvertProportions), {10, 0, 120, 60}},
        {"bottom-right, locked proportions", resizing(9, box, {40, -10}, true), {10, 0, 120, 60}},
        {"bottom-right, locked proportions and Alt", resizing(9, box, {40, -10}, true, InvertProportions),
         {10, 0, 140, 60}},
        {"bottom-right, Alt and Shift: square", resizing(9, box, {40, -10}, false, Square), {10, 0, 60, 60}},
        {"locked proportions, Alt and Shift: proportional", resizing(9, box, {40, -10}, true, Square),
         {10, 0, 120, 60}},
        {"top-left", resizing(1, box, {-10, 20}), {0, 10, 110, 70}},
        {"middle-left keeps the height", resizing(2, box, {-10, 20}), {0, 10, 110, 50}},
        {"bottom-left square keeps the right edge", resizing(3, box, {0, -30}, false, Square), {30, -20, 80, 80}},
        {"top-middle", resizing(4, box, {30, 5}), {10, 10, 100, 55}},
        {"bottom-middle", resizing(6, box, {30, 5}), {10, 15, 100, 45}},
        {"top-right proportional", resizing(7, box, {100, 0}, true), {10, 10, 200, 100}},
        {"middle-right", resizing(8, box, {-20, 7}), {10, 10, 80, 50}},
        {"past the opposite edge: mirrored there", resizing(8, box, {-130, 0}), {-20, 10, 30, 50}},
        {"past the bottom: mirrored", resizing(4, box, {0, -80}), {10, -20, 100, 30}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resizedBounds(c.resize), std::optional<QRectF>(c.bounds)) << c.name;
}

TEST(DragGeometry, LineEndsAndOtherHandles)
{
    // For a line, handle 3 adds the delta to the origin and leaves width and height alone, while
    // handle 9 adds it to width and height and leaves the origin.
    Resize start = resizing(3, QRectF(10, 10, 200, 300), {5, -5});
    start.isLine = true;
    EXPECT_EQ(resizedBounds(start), std::optional<QRectF>(QRectF(15, 5, 200, 300)));
    Resize end = start;
    end.thumb = 9;
    EXPECT_EQ(resizedBounds(end), std::optional<QRectF>(QRectF(10, 10, 205, 295)));
    // The centre handle and numbers outside 1 to 9 give no bounds at all, so a caller must test
    // the optional before using it.
    for (const int thumb : {0, 5, 10, 11})
        EXPECT_EQ(resizedBounds(resizing(thumb, QRectF(0, 0, 10, 10), {3, 3})), std::nullopt) << thumb;
}

TEST(DragGeometry, ShapesWithoutWidthOrHeightResizeWithoutProportions)
{
    // With a side of 0 there is no usable ratio, and dividing by it would give infinite or
    // undefined sizes. Both ways of asking for proportions, the lock and Alt, must then fall back
    // to a free resize: 20 is added to the width and the height stays as it was.
    struct Case {
        QRectF bounds;
        Constraint constraint;
        bool locked;
        QRectF resized;
    } cases[] = {
        {{10, 10, 0, 50}, Free, true, {10, 10, 20, 50}},
        {{10, 10, 0, 50}, InvertProportions, false, {10, 10, 20, 50}},
        {{10, 10, 40, 0}, Free, true, {10, 10, 60, 0}},
    };
    for (const Case &c : cases) {
        const std::optional<QRectF> resized = resizedBounds(resizing(8, c.bounds, {20, 0}, c.locked, c.constraint));
        // Must stop the test on an empty optional, since the lines below dereference it.
        ASSERT_TRUE(resized) << c.bounds.width();
        EXPECT_TRUE(std::isfinite(resized->width()) && std::isfinite(resized->height()));
        EXPECT_EQ(*resized, c.resized);
    }
}

TEST(DragGeometry, RotationHandlesPointAtTheMouse)
{
    const QPointF centre(100, 100);
    struct Case {
        int thumb;
        QPointF point;
        double angle;
    } cases[] = {
        {4, {100, 150}, 0},   {4, {150, 100}, 90},  {4, {100, 50}, 180}, {4, {50, 100}, 270},
        {8, {150, 100}, 360}, {8, {100, 50}, 90},   {8, {100, 150}, 270}, {2, {50, 100}, 0},
        {2, {100, 150}, 90},  {6, {100, 50}, 0},    {6, {50, 100}, 90},   {6, {150, 50}, 315},
        {4, {100, 100}, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(angleForThumb(c.thumb, centre, c.point), c.angle, 1e-9) << c.thumb << " " << c.point.x() << ","
                                                                           << c.point.y();
}

TEST(DragGeometry, AltKeepsAMoveToTheAxisOfTheFirstMovement)
{
    struct Case {
        QPointF movement;
        Qt::KeyboardModifiers keys;
        Constraint constraint;
        // The larger component picks the axis and the other is dropped, so (12, 3) becomes (12,
        // 0). The short movement (4.9, 4.2) picks no axis yet and passes through whole.
        QPointF kept;
    } cases[] = {
        {{12, 3}, Qt::AltModifier, Horizontal, {12, 0}},
        {{-2, -9}, Qt::AltModifier, Vertical, {0, -9}},
        {{4.9, 4.2}, Qt::AltModifier, Free, {4.9, 4.2}},
        {{12, 3}, Qt::AltModifier | Qt::ShiftModifier, Free, {12, 3}},
        {{12, 3}, Qt::NoModifier, Free, {12, 3}},
    };
    for (const Case &c : cases) {
        const Constraint constraint = moveConstraint(c.movement, c.keys);
        EXPECT_EQ(constraint, c.constraint) << c.movement.x() << "," << c.movement.y();
        EXPECT_EQ(constrainedDelta(c.movement, constraint), c.kept);
    }
    // The same keys mean different things for a resize: Alt with Shift leaves a move free but asks
    // for a square here.
    EXPECT_EQ(resizeConstraint(Qt::AltModifier), InvertProportions);
    EXPECT_EQ(resizeConstraint(Qt::AltModifier | Qt::ShiftModifier), Square);
    EXPECT_EQ(resizeConstraint(Qt::ShiftModifier), Free);
}

TEST(DragGeometry, MovementsSeenOnFlippedAndTurnedPages)
{
    // A quarter turn maps (x, y) to (y, -x), so (3, 2) becomes (2, -3), and further turns repeat
    // that. Flipping negates both components of the result, so flipped at 90 gives (-2, 3).
    const QPointF a(13, 7), b(10, 5); // (3, 2)
    struct Case {
        bool flipped;
        int rotation;
        QPointF delta;
    } cases[] = {{false, 0, {3, 2}},   {false, 90, {2, -3}},  {false, 180, {-3, -2}},
                 {false, 270, {-2, 3}}, {true, 0, {-3, -2}},  {true, 90, {-2, 3}}};
    for (const Case &c : cases)
        EXPECT_EQ(dragDelta(a, b, c.flipped, c.rotation), c.delta) << c.flipped << c.rotation;
}

TEST(DragGeometry, GridSnapsToTheNearestStepThenAddsTheOffset)
{
    // The step is the grid size divided by the number of steps: 72 / 4 and 36 / 2 both give 18.
    // The point 26 is 1.44 steps and snaps to 18; 28 is 1.56 steps and snaps to 36. With the
    // offset 3, y = 28 must give 36 + 3 = 39; taking the offset off before rounding would give 21.
    OVGridSettings grid;
    grid.gridSize = QSizeF(72, 36);
    grid.gridStepsHorizontal = 4; // 18 pt
    grid.gridStepsVertical = 2;   // 18 pt
    struct Case {
        QPointF offset;
        QPointF point;
        QPointF snapped;
    } cases[] = {
        {{0, 0}, {26, 28}, {18, 36}},
        {{0, 0}, {27, 27}, {36, 36}}, // halves away from zero
        {{0, 0}, {-27, -8}, {-36, 0}},
        {{5, 3}, {26, 28}, {23, 39}}, // the offset is added after rounding
    };
    for (const Case &c : cases) {
        grid.gridOffset = c.offset;
        EXPECT_EQ(alignLocationToGrid(c.point, grid), c.snapped) << c.point.x() << "," << c.point.y();
    }
    // A grid without size has no step to divide by, so the point must come back unchanged. The
    // offset is cleared because the last case left (5, 3) in it.
    grid.gridSize = QSizeF(0, 0);
    grid.gridOffset = {};
    EXPECT_EQ(alignLocationToGrid(QPointF(3.3, 4.4), grid), QPointF(3.3, 4.4));
}

TEST(DragGeometry, PointsArePulledInsideTheBox)
{
    // The margin of 10 applies on each side, leaving x from 10 to 602 and y from 10 to 782. The
    // axes are clamped separately, so (-40, 300) changes only in x.
    const QRectF box(0, 0, 612, 792);
    struct Case {
        QPointF point;
        QPointF kept;
    } cases[] = {{{-40, 300}, {10, 300}}, {{700, 800}, {602, 782}}, {{300, 5}, {300, 10}}, {{300, 300}, {300, 300}}};
    for (const Case &c : cases)
        EXPECT_EQ(constrainPoint(c.point, box, QSizeF(10, 10)), c.kept);
}
