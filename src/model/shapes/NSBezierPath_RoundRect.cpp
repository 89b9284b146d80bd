/*
 * Builds regular polygons as painter paths and tests whether the outline of a path meets a
 * rectangle. The test walks the path's elements and stops at the first hit: lines are checked
 * against the rectangle's edges, while curves become polynomial coefficients and are halved until
 * a piece's box misses the rectangle or is thin enough to count as a hit. Only the outline
 * matters, so a rectangle wholly inside a closed shape is not hit.
 */
#include "NSBezierPath_RoundRect.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

// The corners lie on the unit circle, the first at (1, 0): 4 sides give (1, 0), (0, 1), (-1, 0)
// and (0, -1), a diamond. Closing the subpath draws the last side.
QPainterPath OV_bezierPathForRegularPolygonWithNumberOfSides(unsigned sides)
{
    QPainterPath path;
    path.moveTo(1, 0);
    for (unsigned i = 1; i < sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        path.lineTo(std::cos(angle), std::sin(angle));
    }
    path.closeSubpath();
    return path;
}

QPainterPath OV_polygonInRect(const QRectF &rect, unsigned sides)
{
    const QPointF centre = rect.center();
    // Points are scaled first, then moved: for rect (0, 0, 20, 10) the corner (1, 0) lands on (20,
    // 5). The corners lie on the ellipse inscribed in rect, so the polygon need not reach all four
    // sides.
    const QTransform toRect =
        QTransform().translate(centre.x(), centre.y()).scale(rect.width() / 2, rect.height() / 2);
    return toRect.map(OV_bezierPathForRegularPolygonWithNumberOfSides(sides));
}

bool OVLineSegmentIntersectsRect(const QPointF &start, const QPointF &delta, const QRectF &rect)
{
    // The low edge belongs to the span and the high edge doesn't, so a rectangle without width or
    // height contains no point.
    const auto inSpan = [](double value, double low, double high) { return value >= low && value < high; };
    if (inSpan(start.x(), rect.left(), rect.right()) && inSpan(start.y(), rect.top(), rect.bottom()))
        return true;
    // t is the share of the segment at which it crosses the edge's line: from (0, 5) by (10, 0),
    // an edge at x = 4 gives t = 0.4 and y = 5. Without the test a vertical segment would divide
    // by 0.
    if (delta.x() != 0) {
        for (const double edge : {rect.left(), rect.right()}) {
            const double t = (edge - start.x()) / delta.x();
            if (t >= 0 && t <= 1 && inSpan(start.y() + t * delta.y(), rect.top(), rect.bottom()))
                return true;
        }
    }
    if (delta.y() == 0)
        return false;
    for (const double edge : {rect.top(), rect.bottom()}) {
        const double t = (edge - start.y()) / delta.y();
        if (t >= 0 && t <= 1 && inSpan(start.x() + t * delta.x(), rect.left(), rect.right()))
            return true;
    }
    return false;
}

// Takes both end points before the control points. The result describes the curve as a + b t + c
// t² + d t³, with t from 0 to 1.
OVBezierCoefficients OVBezierCurveCoefficients(const QPointF &p0, const QPointF &p3, const QPointF &p1,
                                               const QPointF &p2)
{
    return {p0, 3 * (p1 - p0), 3 * (p0 - 2 * p1 + p2), (p3 - p0) + 3 * (p1 - p2)};
}

namespace {

// Halving stops here even for a tolerance too small to be reached: a curve
// halved this often is far below a point.
constexpr int maximumCurveSplits = 64;

bool curveIntersectsRect(const OVBezierCoefficients &curve, const QRectF &rect, double tolerance, int depth)
{
    const auto [a, b, c, d] = curve;
    // The end points and, closely, the control points, worked back from the coefficients. A cubic
    // stays within the hull of these four, so a box around them that misses rect rules out the
    // whole piece.
    const QPointF points[] = {a, a + 0.3333 * b, a + 0.6666 * b + 0.3333 * c, a + b + c + d};
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // QRectF lets a box without width or height intersect nothing, so a flat or upright piece is
    // given an extent of 1.
    const QRectF box(minX, minY, std::max(maxX - minX, 1.0), std::max(maxY - minY, 1.0));
    if (!box.intersects(rect))
        return false;
    if (box.width() <= tolerance || box.height() <= tolerance || depth >= maximumCurveSplits)
        return true;
    // The halves come from putting t / 2 and (1 + t) / 2 in place of t, so each again runs from 0
    // to 1.
    const OVBezierCoefficients first{a, b / 2, c / 4, d / 8};
    const OVBezierCoefficients second{a + b / 2 + c / 4 + d / 8, b / 2 + c / 2 + 3 * d / 8, c / 4 + 3 * d / 8,
                                      d / 8};
    return curveIntersectsRect(first, rect, tolerance, depth + 1)
        || curveIntersectsRect(second, rect, tolerance, depth + 1);
}

} // namespace

bool OVCurveIntersectsRect(const OVBezierCoefficients &curve, const QRectF &rect, double tolerance)
{
    return curveIntersectsRect(curve, rect, tolerance, 0);
}

bool OV_intersectsRect(const QPainterPath &path, const QRectF &rect, double lineWidth)
{
    if (path.isEmpty() || path.elementAt(0).type != QPainterPath::MoveToElement)
        return false;
    // A close is a line back to the subpath's start in QPainterPath, so
    // moves, lines and curves are all there is to walk.
    QPointF current = path.elementAt(0);
    // A width below 0 (or none) would ask for a tolerance that halving
    // never reaches.
    const double tolerance = lineWidth >= 0 ? lineWidth + 1.0 : 1.0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            current = element;
            break;
        case QPainterPath::LineToElement:
            if (OVLineSegmentIntersectsRect(current, QPointF(element) - current, rect))
                return true;
            current = element;
            break;
        case QPainterPath::CurveToElement: {
            // A curve takes three elements: this one holds the first control point, the next two
            // the second control point and the end. Adding 2 to i skips those.
            const QPointF end = path.elementAt(i + 2);
            const auto curve = OVBezierCurveCoefficients(current, end, element, path.elementAt(i + 1));
            if (OVCurveIntersectsRect(curve, rect, tolerance))
                return true;
            current = end;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return false;
}
