/*
 * Checks the geometry that shapes derive from their frame: turned bounds, handles, callout points
 * and outlines, and for lines their angle and end shapes. The y axis points up, so the top() of a
 * QRectF is the lower edge on the page, and a positive rotation turns clockwise. Tests set a shape
 * up through its constructor and setters, then read back drawnPath() and the getters. The order of
 * the setters matters: the turn comes before the resize or the change of sides that has to respect
 * it. Table rows build their own shapes, so no state passes between them.
 */
#include "FakeShapeDocument.h"

#include "model/shapes/NSBezierPath_RoundRect.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectNear(const QPointF &actual, const QPointF &expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "y " << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "x " << actual.x();
}

void expectNear(const QRectF &actual, const QRectF &expected, double tolerance = 1e-3)
{
    expectNear(actual.topLeft(), expected.topLeft(), tolerance);
    expectNear(QPointF(actual.width(), actual.height()), QPointF(expected.width(), expected.height()), tolerance);
}

std::vector<QPointF> vertices(const QPainterPath &path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementAt(i));
    return points;
}

} // namespace

TEST(ShapeGeometry, NewShapesStartWithTheirDefaults)
{
    const OVRectangle shape;
    EXPECT_EQ(shape.page(), nullptr);
    EXPECT_EQ(shape.bounds(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(shape.originalSize(), QSizeF(10, 10));
    EXPECT_EQ(shape.strokeStyle(), 1u);
    EXPECT_EQ(shape.opacity(), 1.0f);
    EXPECT_EQ(shape.lineWidth(), 0.0f);
    EXPECT_EQ(shape.strokeColor(), QColor(Qt::black));
    EXPECT_EQ(shape.fillColor(), QColor(Qt::white));
    EXPECT_TRUE(shape.linkStrokePatternToLineWidth());
    EXPECT_FALSE(shape.drawsFill());
    EXPECT_EQ(shape.drawnPath().boundingRect(), QRectF(0, 0, 10, 10));
}

TEST(ShapeGeometry, RotationTurnsClockwiseAboutTheCentre)
{
    struct Case {
        float degrees;
        QRectF rotatedBounds;
        QPointF firstCorner; // where the bottom-left corner goes
    };
    // A 100 x 20 frame centred at (50, 10).
    for (const Case &c : {
             // At 90 degrees the corner's offset from the centre, (-50, -10), becomes (-10, 50),
             // hence (40, 60). At 45 the half extents 50 and 10 both project onto each axis, so
             // the bounds reach (50 + 10) / √2 from the centre on every side.
             Case{0, {0, 0, 100, 20}, {0, 0}},
             Case{90, {40, -40, 20, 100}, {40, 60}},
             Case{180, {0, 0, 100, 20}, {100, 20}},
             Case{270, {40, -40, 20, 100}, {60, -40}},
             Case{45, {50 - 60 / std::sqrt(2.0), 10 - 60 / std::sqrt(2.0), 120 / std::sqrt(2.0), 120 / std::sqrt(2.0)},
                  {50 - 60 / std::sqrt(2.0), 10 + 40 / std::sqrt(2.0)}},
         }) {
        OVRectangle shape(nullptr, QRectF(0, 0, 100, 20));
        shape.setRotation(c.degrees);
        SCOPED_TRACE(c.degrees);
        expectNear(shape.rotatedBounds(), c.rotatedBounds);
        expectNear(shape.drawnPath().boundingRect(), c.rotatedBounds);
        expectNear(shape.selectionThumbsForScaleFactor(1).at(0).center(), c.firstCorner);
    }
}

TEST(ShapeGeometry, LiveResizeOfATurnedShapeKeepsItWhereTheDragPutsIt)
{
    for (const bool polygon : {false, true}) {
        // Four sides give a diamond that touches all four edges of its frame, so both kinds share
        // the expected boxes. A triangle would leave a gap on the left.
        std::unique_ptr<OVShape> shape = polygon ? std::unique_ptr<OVShape>(new OVPolygon(nullptr, {0, 0, 100, 20}, 4))
                                                 : std::unique_ptr<OVShape>(new OVRectangle(nullptr, {0, 0, 100, 20}));
        shape->setRotation(90);
        // The drag makes the frame 40 high, still growing from its bottom
        // edge, which the turn put on the left.
        shape->setResize(true);
        // Growing by 20 moves the centre from (50, 10) to (50, 20) in the frame's own axes. Turned
        // by 90 about the old centre, that step of 10 up points right, so the centre belongs at
        // (60, 10) and the stored frame becomes (10, -10, 100, 40). Drawn, it spans x from 40 to
        // 80, and the left side stays at 40.
        shape->setBounds(QRectF(0, 0, 100, 40));
        // One setBounds() uses up the request made by setResize(); resized() then stays set until
        // finalizeResize() clears it.
        EXPECT_TRUE(shape->resized());
        EXPECT_FALSE(shape->resize());
        expectNear(shape->bounds(), QRectF(10, -10, 100, 40));
        expectNear(shape->drawnPath().boundingRect().center(), QPointF(60, 10));
        expectNear(shape->drawnPath().boundingRect(), QRectF(40, -40, 40, 100));
        shape->finalizeResize();
        EXPECT_FALSE(shape->resized());
        expectNear(shape->currentTransform().map(QPointF(60, 10)), QPointF(60, 10));
    }
}

TEST(ShapeGeometry, CalloutFollowsTheFrameOnceSetUp)
{
    OVRectangle shape(nullptr, QRectF(100, 100, 50, 20));
    shape.setCalloutEnd(QPointF(5, 5));
    shape.setBounds(QRectF(110, 95, 50, 20));
    EXPECT_EQ(shape.calloutEnd(), QPointF(5, 5)) << "no start yet: nothing moves";

    OVRectangle callout(nullptr, QRectF(100, 100, 50, 20));
    callout.setupCallout();
    EXPECT_EQ(callout.calloutStart(), QPointF(125, 100));
    EXPECT_EQ(callout.calloutEnd(), QPointF(125, 70));
    EXPECT_EQ(callout.calloutKnee(), QPointF(125, 85));
    // The frame moves by (10, -5) and keeps its size; start, end and knee move by the same amount.
    callout.setBounds(QRectF(110, 95, 50, 20));
    EXPECT_EQ(callout.calloutStart(), QPointF(135, 95));
    EXPECT_EQ(callout.calloutEnd(), QPointF(135, 65));
    EXPECT_EQ(callout.calloutKnee(), QPointF(135, 80));

    // The polygon leaves its callout where it is.
    OVPolygon polygon(nullptr, QRectF(100, 100, 50, 20), 5);
    polygon.setupCallout();
    polygon.setBounds(QRectF(110, 95, 50, 20));
    EXPECT_EQ(polygon.calloutEnd(), QPointF(125, 70));
}

TEST(ShapeGeometry, CalloutStartAnchorsOnTheNearestPointOfTheFrame)
{
    struct Case {
        QPointF point;
        QPointF start;
    };
    // Frame (0, 0, 100, 50); the start was (7, 7).
    for (const Case &c : {
             Case{{50, 25}, {7, 7}},    // inside: unchanged
             Case{{-5, -5}, {0, 0}},    // beyond a corner
             Case{{40, -30}, {40, 0}},  // below
             Case{{130, 20}, {100, 20}}, // to the right
             Case{{100, 20}, {100, 20}}, // on an edge counts as outside
         }) {
        OVRectangle shape(nullptr, QRectF(0, 0, 100, 50));
        shape.setCalloutStart(QPointF(7, 7));
        // For a point outside, each coordinate is limited to the frame's range: (130, 20) becomes
        // (100, 20), as y already lies between 0 and 50.
        shape.adjustCalloutStartToPoint(c.point);
        EXPECT_EQ(shape.calloutStart(), c.start) << c.point.x() << "," << c.point.y();
    }
}

TEST(ShapeGeometry, OutlinesOfTheClosedKinds)
{
    const std::vector<QPointF> triangle = vertices(OVPolygon(nullptr, QRectF(0, 0, 100, 100), 3).drawnPath());
    ASSERT_GE(triangle.size(), 3u);
    // The corners lie 50 from the centre at 0, 120 and 240 degrees. 50 + 50 · sin 120° is 93.301,
    // so the rounded 93.3 would fail the default tolerance of 1e-3.
    expectNear(triangle[0], QPointF(100, 50), 0.05);
    expectNear(triangle[1], QPointF(25, 93.3), 0.05);
    expectNear(triangle[2], QPointF(25, 6.7), 0.05);

    const std::vector<QPointF> diamond = vertices(OV_bezierPathForRegularPolygonWithNumberOfSides(4));
    expectNear(diamond.at(1), QPointF(0, 1));
    expectNear(diamond.at(2), QPointF(-1, 0));
    expectNear(diamond.at(3), QPointF(0, -1));

    // Too few sides for an outline leave a single move to the first vertex, in the middle of the
    // right edge.
    for (const unsigned sides : {0u, 1u}) {
        const QPainterPath point = OVPolygon(nullptr, QRectF(0, 0, 100, 100), sides).drawnPath();
        EXPECT_EQ(point.elementCount(), 1);
        EXPECT_EQ(QPointF(point.elementAt(0)), QPointF(100, 50));
    }
    EXPECT_EQ(OVPolygon(nullptr, QRectF(0, 0, 10, 10), 1000000000).numberOfSides(),
              OVPolygon::maximumNumberOfSides);

    // Radii (10, 5): the corner's curve reaches 10 along the edge and 5 up.
    OVRectangle rounded(nullptr, QRectF(0, 0, 100, 50));
    rounded.undoableSetHorizontalCornerRadius(10);
    rounded.undoableSetVerticalCornerRadius(5);
    const QPainterPath corners = rounded.drawnPath();
    EXPECT_FALSE(corners.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(corners.contains(QPointF(3, 3)));
    EXPECT_TRUE(corners.contains(QPointF(10.5, 0.5)));
    EXPECT_TRUE(corners.contains(QPointF(0.5, 5.5)));
    // This point tells the radii apart. Taken as quarter ellipses, radii (10, 5) give (6/10)² +
    // (4.5/5)² = 1.17, outside; swapped, they would give (1/5)² + (9.5/10)² = 0.94, inside.
    EXPECT_FALSE(corners.contains(QPointF(4, 0.5)));

    OVOval oval(nullptr, QRectF(0, 0, 100, 50));
    // The oval keeps the radius as a value but still draws an ellipse: (3, 3), inside the rounded
    // rectangle above, is outside here.
    oval.undoableSetHorizontalCornerRadius(10);
    EXPECT_EQ(oval.horizontalCornerRadius(), 10.0f);
    EXPECT_FALSE(oval.drawnPath().contains(QPointF(3, 3)));
    EXPECT_TRUE(oval.drawnPath().contains(QPointF(50, 1)));
}

TEST(ShapeGeometry, ChangingTheSidesOfATurnedPolygonKeepsTheTurn)
{
    OVPolygon polygon(nullptr, QRectF(0, 0, 100, 100), 3);
    polygon.setRotation(90);
    polygon.undoableSetNumberOfPolygonSides(4);
    // The first vertex, at the middle of the right edge, turned down.
    expectNear(QPointF(polygon.drawnPath().elementAt(0)), QPointF(50, 0));
    // One move and three lines reach the four corners, and closing adds a line back to the first.
    EXPECT_EQ(polygon.drawnPath().elementCount(), 5);
}

TEST(ShapeGeometry, RectangleHelpers)
{
    // Outset by 2, the rectangle spans -0.5 to 6.5 across and 0.2 to 8.2 up. Rounding low edges
    // down and high edges up gives -1 to 7 and 0 to 9.
    EXPECT_EQ(OVIntegralOutsetRect(QRectF(1.5, 2.2, 3, 4), 2), QRectF(-1, 0, 8, 9));
    EXPECT_EQ(OVRectFromPoints(QPointF(50, 80), QPointF(10, 20)), QRectF(10, 20, 40, 60));
}

TEST(LineGeometry, DirectionAndExtent)
{
    struct Case {
        QPointF end;
        // Counterclockwise from pointing right, which itself counts as 360 and not 0.
        float angle;
        // Clockwise, as for other shapes: 360 minus the angle.
        float rotation;
    };
    for (const Case &c : {
             Case{{100, 0}, 360, 0},
             Case{{0, 100}, 90, 270},
             Case{{-100, 0}, 180, 180},
             Case{{0, -100}, 270, 90},
             Case{{100, 100}, 45, 315},
             Case{{0, 0}, 360, 0}, // no length: counts as pointing right
         }) {
        const OVLine line(nullptr, OVLine::boundsForPoints(QPointF(0, 0), c.end));
        EXPECT_NEAR(line.angle(), c.angle, 1e-4) << c.end.x() << "," << c.end.y();
        EXPECT_NEAR(line.rotation(), c.rotation, 1e-4) << c.end.x() << "," << c.end.y();
    }

    OVLine turned(nullptr, OVLine::boundsForPoints(QPointF(10, 10), QPointF(20, 10)));
    // A line turns about its start point, where the rectangle turns about its centre: the end goes
    // from 10 right of the start to 10 below it.
    turned.setRotation(90);
    expectNear(turned.endPoint(), QPointF(10, 0));
    expectNear(turned.startPoint(), QPointF(10, 10));

    const OVLine backwards(nullptr, OVLine::boundsForPoints(QPointF(50, 80), QPointF(10, 20)));
    EXPECT_EQ(backwards.width(), 40);
    EXPECT_EQ(backwards.height(), 60);
    EXPECT_EQ(backwards.bottomLeft(), QPointF(10, 20));
    EXPECT_EQ(backwards.topRight(), QPointF(50, 80));
    EXPECT_EQ(backwards.horizontalCenter(), 30);
    EXPECT_EQ(backwards.originalSize(), QSizeF(40, 60));
    // The original size drops sign and fraction: 2.9 becomes 2, not 3.
    EXPECT_EQ(OVLine(nullptr, OVLine::boundsForPoints({0, 0}, {-3.7, 2.9})).originalSize(), QSizeF(3, 2));
}

TEST(LineGeometry, EndShapesMeetTheSegmentAtTheirJoin)
{
    struct Case {
        quint32 type;
        double join;     // distance from the start point, scale 2, width 1
        double across;   // half the shape's extent across the line
    };
    // Doubling the closed arrow doubles its join from 16 to 32 but not its width; a bar added to
    // it puts 1 on the join and 0.5 on the half extent. A join of 0 lets the segment run to its
    // very end. Type 12 has no extent across, yet keeps a join of 16.
    for (const Case &c : {
             Case{OVLineEndNone, 0, 0},
             Case{OVLineEndClosedArrow, 16, 8},
             Case{OVLineEndDoubleClosedArrow, 32, 8},
             Case{OVLineEndBarClosedArrow, 17, 8.5},
             Case{OVLineEndCurvedArrow, 11.5, 8},
             Case{OVLineEndBarCurvedArrow, 12.5, 8.5},
             Case{OVLineEndBar, 0, 8},
             Case{OVLineEndOpenArrow, 0, 8},
             Case{OVLineEndDoubleOpenArrow, 0, 8},
             Case{OVLineEndBarOpenArrow, 0, 8.5},
             Case{OVLineEndCircle, 16, 8},
             Case{OVLineEndSquare, 16, 8},
             Case{12, 16, 0},
         }) {
        SCOPED_TRACE(c.type);
        // Pointing up, so along the line is +y and across it is x.
        OVLine line(nullptr, OVLine::boundsForPoints(QPointF(0, 0), QPointF(0, 100)));
        line.setLineWidth(1);
        line.setStartShapeType(c.type);
        line.setStartShapeScale(2);
        line.setEndShapeType(c.type);
        line.setEndShapeScale(2);
        expectNear(line.pointForStartShapeJoin(), QPointF(0, c.join));
        expectNear(line.pointForEndShapeJoin(), QPointF(0, 100 - c.join));
        const QRectF start = line.pathForStartShape().boundingRect();
        const QRectF end = line.pathForEndShape().boundingRect();
        EXPECT_NEAR(start.width() / 2, c.across, 1e-3);
        EXPECT_NEAR(end.width() / 2, c.across, 1e-3);
        // top() is the smaller y and bottom() the larger, so the start shape has to begin at 0 and
        // the end shape to finish at 100. Rows without extent are left out: the box of an empty
        // path lies at the origin and could not finish at 100.
        if (c.across > 0) {
            EXPECT_NEAR(start.top(), 0, 1e-3) << "the start shape points away from the line";
            EXPECT_NEAR(end.bottom(), 100, 1e-3) << "the end shape points away from the line";
        }
    }
}
