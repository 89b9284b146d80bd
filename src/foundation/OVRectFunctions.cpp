/*
 * Fits, clips, centres and transposes rectangles, treating the horizontal and vertical axes
 * separately and returning new values.
 */
#include "OVRectFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// The start of a span of length inside [low, low + range].
double constrainedStart(double start, double length, double low, double range)
{
    if (start < low)
        return low;
    // With start 90 and length 20 in 0 to 100, the span moves back to 80. The caller has already
    // cut length to range, so this cannot fall before low.
    if (start + length > low + range)
        return low + range - length;
    return start;
}

double rounded(double value, bool up)
{
    return up ? std::ceil(value) : std::floor(value);
}

} // namespace

QPointF OVPointConstrainedToRect(const QPointF &point, const QRectF &rect)
{
    // std::clamp needs ordered limits; with a negative width or height the max makes both limits
    // equal to left or top.
    return {std::clamp(point.x(), rect.left(), std::max(rect.left(), rect.right())),
            std::clamp(point.y(), rect.top(), std::max(rect.top(), rect.bottom()))};
}

QRectF OVRectConstrainedToRect(const QRectF &rect, const QRectF &bounds)
{
    const double width = std::min(rect.width(), bounds.width());
    const double height = std::min(rect.height(), bounds.height());
    return {constrainedStart(rect.x(), width, bounds.x(), bounds.width()),
            constrainedStart(rect.y(), height, bounds.y(), bounds.height()), width, height};
}

QRectF OVRectClippedToRect(const QRectF &rect, const QRectF &bounds)
{
    // A rectangle wholly outside collapses onto the nearest edge: 120 to 150 in 0 to 100 gives
    // left 100, width 0. The bounds must not have a negative size.
    const double left = std::clamp(rect.left(), bounds.left(), bounds.right());
    const double right = std::clamp(rect.right(), bounds.left(), bounds.right());
    const double low = std::clamp(rect.top(), bounds.top(), bounds.bottom());
    const double high = std::clamp(rect.bottom(), bounds.top(), bounds.bottom());
    return {left, low, right - left, high - low};
}

QRectF OVRectCenteredInRect(const QRectF &outer, const QSizeF &size, bool roundUp)
{
    // Only the vertical offset is rounded: heights 10 and 5 give 2.5, which becomes 3 or 2.
    return {outer.x() + (outer.width() - size.width()) / 2,
            outer.y() + rounded((outer.height() - size.height()) / 2, roundUp), size.width(), size.height()};
}

QRectF OVRectCenteredVertically(const QRectF &rect, double height, bool roundUp)
{
    return {rect.x(), rect.y() + rounded((rect.height() - height) / 2, roundUp), rect.width(), height};
}

QRectF OVRectCenteredHorizontally(const QRectF &rect, double width)
{
    return {rect.x() + std::floor((rect.width() - width) / 2), rect.y(), width, rect.height()};
}

QRectF OVRectTransposedAboutCentre(const QRectF &rect)
{
    // Negative for a wide rectangle: 100 by 40 at the origin gives -30, so the result is 40 by 100
    // at (30, -30), still centred on (50, 20).
    const double grow = (rect.height() - rect.width()) / 2;
    return QRectF(rect.x() - grow, rect.y() + grow, rect.height(), rect.width());
}
