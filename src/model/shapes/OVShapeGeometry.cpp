/*
 * Rectangle, point and rotation helpers that work on plain values and keep no state.
 */
#include "OVShapeGeometry.h"

#include <cmath>

QRectF OVIntegralOutsetRect(const QRectF &rect, double margin)
{
    // With x 1.5, width 2 and margin 1, the left edge becomes 0 and the right edge 3.5 becomes 5,
    // giving width 5.
    const double x = std::floor(rect.x()) - margin;
    const double y = std::floor(rect.y()) - margin;
    return QRectF(x, y, std::ceil(rect.x() + rect.width()) + margin - x,
                  std::ceil(rect.y() + rect.height()) + margin - y);
}

QRectF OVRectFromPoints(const QPointF &a, const QPointF &b)
{
    return QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()),
                  std::abs(a.y() - b.y()));
}

bool OVPointInRect(const QPointF &point, const QRectF &rect)
{
    // A rectangle of negative size is flipped first, so that left is below right in the tests.
    const QRectF r = rect.normalized();
    return point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() && point.y() < r.bottom();
}

bool OVSameRect(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool OVIsZeroRect(const QRectF &rect)
{
    return OVSameRect(rect, QRectF());
}

bool OVIsZeroPoint(const QPointF &point)
{
    return point.x() == 0 && point.y() == 0;
}

// QTransform applies the last call first: a point is moved so that centre is the origin, turned,
// then moved back.
QTransform OVClockwiseRotation(double degrees, const QPointF &centre)
{
    // QTransform turns anticlockwise for positive angles when y grows upwards.
    return QTransform().translate(centre.x(), centre.y()).rotate(-degrees).translate(-centre.x(), -centre.y());
}
