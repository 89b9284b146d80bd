/*
 * Checks what a marquee or a click touches, from the bottom up: a segment against a rectangle, a
 * curve against a rectangle, then whole shapes, their handles and lines. Rectangles are half open,
 * with the low edges in and the high edges out, and the handle tests depend on this too. Clicks on
 * a line need a document, because its scale sets the size of the handles; the other tests pass
 * none.
 */
#include "FakeShapeDocument.h"

#include "model/shapes/NSBezierPath_RoundRect.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVRectangle.h"

#include <gtest/gtest.h>

namespace {

// From (0, 0) to (100, 0), bulging up to y = 6; its control box, as the
// hit test builds it, is 7.9992 high.
QPainterPath arch()
{
    // Halfway along, the curve is at (50, 6): both control points weigh 3/8 there, and 3/8 · 8 +
    // 3/8 · 8 = 6.
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(0, 8, 100, 8, 100, 0);
    return path;
}

} // namespace

TEST(ShapeHitTest, SegmentsTouchRectanglesWithTheirLowEdgesIn)
{
    const QRectF rect(0, 0, 10, 10);
    struct Case {
        QPointF start, end;
        bool touches;
    };
    for (const Case &c : {
             Case{{-5, 10}, {15, 10}, false},  // along the top edge
             Case{{-5, 0}, {15, 0}, true},     // along the bottom edge
             Case{{-5, 9.999}, {15, 9.999}, true},
             Case{{-5, 5}, {5, 5}, true},      // ends inside
             Case{{5, 5}, {6, 6}, true},       // wholly inside
             Case{{-5, -5}, {-1, 20}, false},
             Case{{10, -5}, {10, 15}, false},  // along the right edge
         }) {
        // The second argument is the way from start to end, not the end point itself.
        EXPECT_EQ(OVLineSegmentIntersectsRect(c.start, c.end - c.start, rect), c.touches)
            << c.start.x() << "," << c.start.y() << " to " << c.end.x() << "," << c.end.y();
    }
}

TEST(ShapeHitTest, CurvesTouchWithinTheLineWidthPlusOne)
{
    // Above the arch's top (6) but inside its control box.
    const QRectF aboveTheTop(45, 7.5, 10, 1);
    // The control box, 7.9992 high, counts as flat enough at 6.9993 + 1 = 7.9993, and it reaches
    // past 7.5, so it is a hit. At 6.999 + 1 = 7.999 the curve is halved instead, and the halves'
    // boxes go up to 6 and miss.
    EXPECT_TRUE(OV_intersectsRect(arch(), aboveTheTop, 6.9993));
    EXPECT_FALSE(OV_intersectsRect(arch(), aboveTheTop, 6.999));
    EXPECT_FALSE(OV_intersectsRect(arch(), QRectF(45, 8, 10, 1), 100)) << "outside the control box";
    EXPECT_TRUE(OV_intersectsRect(arch(), QRectF(49, 5.9, 2, 0.2), 0));
    // A width below 0 must not send the halving on for ever.
    EXPECT_TRUE(OV_intersectsRect(arch(), QRectF(49, 5.9, 2, 0.2), -5));
}

TEST(ShapeHitTest, ShapesAreHitByTheirOutlineNotTheirArea)
{
    OVOval oval(nullptr, QRectF(0, 0, 100, 50));
    EXPECT_FALSE(oval.hasPointInRect(QRectF(45, 20, 10, 10))) << "inside, touching no curve";
    EXPECT_TRUE(oval.hasPointInRect(QRectF(98, 24, 4, 2)));
    EXPECT_FALSE(oval.hasPointInRect(QRectF(104, 24, 4, 2)));

    OVRectangle rectangle(nullptr, QRectF(0, 0, 100, 50));
    rectangle.setRotation(90);
    // Turned about (50, 25), the 100 x 50 frame covers x from 25 to 75 and y from -25 to 75, so
    // its left side runs through this rectangle.
    EXPECT_TRUE(rectangle.hasPointInRect(QRectF(24, 59, 2, 2))) << "the turned frame's left side";
    EXPECT_FALSE(rectangle.hasPointInRect(QRectF(1, 1, 2, 2))) << "where the unturned corner was";
}

TEST(ShapeHitTest, HandlesLieOnTheTurnedFrameAndTheCalloutOnItsOwn)
{
    OVRectangle shape(nullptr, QRectF(0, 0, 100, 50));
    shape.setHasCallout(true);
    shape.setHasCalloutKnee(true);
    shape.setupCallout();
    // Corners come first, counterclockwise from the bottom left, then the middles of the top,
    // right, bottom and left edges, then the callout's end and knee. Callers depend on these
    // positions in the list.
    const QList<QPointF> centres = {{0, 0},  {100, 0},  {100, 50}, {0, 50},  {50, 50},
                                    {100, 25}, {50, 0}, {0, 25},   {50, -30}, {50, -15}};
    QList<QRectF> handles = shape.selectionThumbsForScaleFactor(2);
    ASSERT_EQ(handles.size(), centres.size());
    for (int i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].center(), centres[i]) << i;
        // A handle is 7 wide at scale 1, and 7 / 2 = 3.5 here.
        EXPECT_EQ(handles[i].size(), QSizeF(3.5, 3.5)) << i;
    }

    shape.setRotation(180);
    handles = shape.selectionThumbsForScaleFactor(1);
    EXPECT_EQ(handles[0].center(), QPointF(100, 50));
    EXPECT_EQ(handles[4].center(), QPointF(50, 0)) << "the top middle, turned to the bottom";
    EXPECT_EQ(handles[8].center(), QPointF(50, -30)) << "the callout does not turn";
}

TEST(LineHitTest, PointsHitHandlesThenTheBodyWithinHalfTheWidthAndPadding)
{
    FakeShapeDocument document;
    OVLine line(&document, OVLine::boundsForPoints(QPointF(0, 0), QPointF(100, 0)));
    line.setLineWidth(1);
    struct Case {
        QPointF point;
        int code;
    };
    // The body reaches 0.5 for half the width plus 2 of padding, with 2.5 itself outside. Handles
    // are 7 wide and are tried first: the start handle covers -3.5 up to but not including 3.5,
    // the end handle x from 96.5 to 103.5. The padding does not lengthen the line, so (104, 0)
    // misses.
    for (const Case &c : {
             Case{{50, 2.49}, OVLine::BodyHit},
             Case{{50, -2.49}, OVLine::BodyHit},
             Case{{50, 2.5}, 0},
             Case{{-3.5, -3.5}, OVLine::StartHandleHit},
             Case{{3.5, 0}, OVLine::BodyHit}, // past the start handle's high edge
             Case{{103, 0}, OVLine::EndHandleHit},
             Case{{104, 0}, 0},               // beyond the end, within the padding
         }) {
        EXPECT_EQ(line.hitTestPoint(c.point), c.code) << c.point.x() << "," << c.point.y();
    }
    document.scale = 2;
    EXPECT_EQ(line.hitTestPoint(QPointF(2, 0)), OVLine::BodyHit) << "handles shrink as the view zooms in";

    // Both handles lie on the same spot and the start handle wins. At scale 2 they reach 1.75, so
    // 1.8 is just outside.
    const OVLine dot(&document, OVLine::boundsForPoints(QPointF(0, 0), QPointF(0, 0)));
    EXPECT_EQ(dot.hitTestPoint(QPointF(0, 0)), OVLine::StartHandleHit);
    EXPECT_EQ(dot.hitTestPoint(QPointF(1.8, 0)), 0) << "a line of no length has no body";
}

TEST(LineHitTest, MarqueeAndCrossingSegments)
{
    const OVLine line(nullptr, OVLine::boundsForPoints(QPointF(0, 0), QPointF(100, 100)));
    EXPECT_TRUE(line.intersectsRect(QRectF(45, 40, 10, 10))) << "crossed without an end inside";
    EXPECT_TRUE(line.intersectsRect(QRectF(-5, -5, 10, 10))) << "holds the start";
    EXPECT_FALSE(line.intersectsRect(QRectF(40, 60, 10, 10)));

    EXPECT_TRUE(line.intersectsStraightLineWithStartPointEndPoint(QPointF(0, 100), QPointF(100, 0)));
    EXPECT_FALSE(line.intersectsStraightLineWithStartPointEndPoint(QPointF(20, 0), QPointF(120, 100)));
    EXPECT_FALSE(line.intersectsStraightLineWithStartPointEndPoint(QPointF(0, 100), QPointF(40, 60)));

    struct Case {
        // The tested point, the two ends of the segment, and the reference point. The result is 1
        // for the same side and -1 for opposite sides; a tested point on the line gives 0, except
        // in the row where both points lie beyond the same end of a level segment.
        QPointF p, a, b, q;
        int side;
    };
    for (const Case &c : {
             Case{{5, 5}, {0, 0}, {10, 0}, {5, 3}, 1},
             Case{{5, 5}, {0, 0}, {10, 0}, {5, -3}, -1},
             Case{{5, 0}, {0, 0}, {10, 0}, {20, 0}, 0},   // on the segment
             Case{{15, 0}, {0, 0}, {10, 0}, {20, 0}, 1},  // on its line, both beyond it
             Case{{0, 5}, {0, 0}, {0, 10}, {0, 20}, 0},
             Case{{20, 20}, {0, 0}, {10, 10}, {3, 1}, 0}, // on a slanted line
         }) {
        EXPECT_EQ(OVLine::pointOnSameSideOfLineAsPoint(c.p, c.a, c.b, c.q), c.side)
            << c.p.x() << "," << c.p.y() << " / " << c.q.x() << "," << c.q.y();
    }
}
