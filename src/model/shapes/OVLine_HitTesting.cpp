/*
 * Decides what of a line the pointer or a marquee touches. A pointer hit goes from a cheap box
 * test to the two handles and last to the body, so a handle wins over the stroke beneath it. The
 * marquee test rests on a segment crossing test, which in turn asks twice on which side of a line
 * two points lie.
 */
#include "OVLine.h"

#include "OVShapeGeometry.h"

#include <algorithm>
#include <cmath>

QList<QRectF> OVLine::selectionThumbsForScaleFactor(float scale) const
{
    // Dividing by the zoom keeps the handles the same size on screen: at zoom 2 the side is 3.5
    // and half of it 1.75.
    const double half = 3.5 / scale;
    const double side = 7 / scale;
    return {QRectF(startPoint().x() - half, startPoint().y() - half, side, side),
            QRectF(endPoint().x() - half, endPoint().y() - half, side, side)};
}

int OVLine::hitTestPoint(const QPointF &point) const
{
    const float scale = editingViewScaleFactor();
    // Handles and stroke lie within this much of the segment's box: the
    // lines of a busy page that the pointer is far from are passed over
    // without building their handles. A hair wider, against rounding.
    const double reach = std::max(3.5 / scale, lineWidth() / 2.0 + 2.0) + 1e-6;
    const QRectF box = QRectF(startPoint(), endPoint()).normalized();
    if (point.x() < box.left() - reach || point.x() > box.right() + reach || point.y() < box.top() - reach ||
        point.y() > box.bottom() + reach)
        return 0;
    const QList<QRectF> handles = selectionThumbsForScaleFactor(scale);
    // The start is asked first, so it wins where the two handles overlap on a short line.
    if (OVPointInRect(point, handles.at(0)))
        return StartHandleHit;
    if (OVPointInRect(point, handles.at(1)))
        return EndHandleHit;
    // The padding of 2 must match the 2.0 in reach above; a larger one here would be cut off by
    // the box test.
    if (hitTestPointOnStraightLineWithStartPointEndPointPadding(point, startPoint(), endPoint(), 2.0f))
        return BodyHit;
    return 0;
}

bool OVLine::hitTestPointOnStraightLineWithStartPointEndPointPadding(const QPointF &point, const QPointF &start,
                                                                     const QPointF &end, float padding) const
{
    const QPointF direction = end - start;
    const double length = std::hypot(direction.x(), direction.y());
    // A line of no length has no body; only its handles can be hit.
    if (length == 0)
        return false;
    const QPointF unit = direction / length;
    // The point is projected onto the line. From (0, 0) to (10, 0) with line width 2 and padding
    // 2, the point (4, 2.5) has its foot at (4, 0); 2.5 is under the reach of 3 and the fraction
    // is 0.4, a hit.
    const double along = QPointF::dotProduct(point - start, unit);
    const QPointF foot = start + along * unit;
    const QPointF off = point - foot;
    const double reach = lineWidth() / 2.0 + padding;
    const double fraction = along / length;
    return reach * reach > QPointF::dotProduct(off, off) && fraction >= 0 && fraction <= 1;
}

bool OVLine::intersectsRect(const QRectF &rect) const
{
    // A line wholly inside the rectangle crosses no edge, so its end points are tested first.
    if (OVPointInRect(startPoint(), rect) || OVPointInRect(endPoint(), rect))
        return true;
    const double minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();
    return intersectsStraightLineWithStartPointEndPoint({minX, maxY}, {maxX, maxY})
        || intersectsStraightLineWithStartPointEndPoint({minX, minY}, {maxX, minY})
        || intersectsStraightLineWithStartPointEndPoint({minX, minY}, {minX, maxY})
        || intersectsStraightLineWithStartPointEndPoint({maxX, minY}, {maxX, maxY});
}

int OVLine::pointOnSameSideOfLineAsPoint(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &q)
{
    // Both are cross products with the direction from a to b. Measuring q from b instead of a does
    // not change its sign, since b lies on the line too.
    const double cp = (p.y() - a.y()) * (b.x() - a.x()) - (p.x() - a.x()) * (b.y() - a.y());
    const double cq = (b.x() - a.x()) * (q.y() - b.y()) - (b.y() - a.y()) * (q.x() - b.x());
    if (cp != 0 && cq != 0)
        return (cp < 0) == (cq < 0) ? 1 : -1;
    const auto within = [](double value, double low, double high) {
        return value >= std::min(low, high) && value <= std::max(low, high);
    };
    if (b.x() == a.x() && p.x() == a.x() && q.x() == b.x())
        return within(p.y(), a.y(), b.y()) || within(q.y(), a.y(), b.y()) ? 0 : 1;
    if (b.y() == a.y() && p.y() == a.y() && q.y() == b.y())
        return within(p.x(), a.x(), b.x()) || within(q.x(), a.x(), b.x()) ? 0 : 1;
    return 0;
}

bool OVLine::intersectsStraightLineWithStartPointEndPoint(const QPointF &start, const QPointF &end) const
{
    // Each segment's ends must lie on different sides of the other's line, and 0, a touch, counts
    // as well. One test alone would accept a segment that crosses only the extension of the other.
    return pointOnSameSideOfLineAsPoint(start, startPoint(), endPoint(), end) < 1
        && pointOnSameSideOfLineAsPoint(startPoint(), start, end, endPoint()) < 1;
}
