/*
 * Turns mouse movement into new positions, bounds and angles for dragged objects. The functions
 * keep no state, so a drag can be recomputed from its press values on each move without rounding
 * errors adding up. A constraint comes from the modifier keys: constrainedDelta() applies the move
 * kinds to the movement, while resizedBounds() applies the resize kinds itself, through Follow.
 */
#include "OVDragGeometry.h"

#include "model/pages/OVGridSettings.h"

#include <QtMath>

#include <cmath>

namespace OVDragGeometry {

QPointF dragDelta(const QPointF &a, const QPointF &b, bool flipped, int rotation)
{
    QPointF d = a - b;
    if (flipped)
        d = -d;
    // Only exactly 90, 180 and 270 turn the movement; -90 or 450 would count as 0, so rotation
    // must come in normalised. A difference of (3, 1) at 90 becomes (1, -3).
    switch (rotation) {
    case 90:
        return QPointF(d.y(), -d.x());
    case 180:
        return -d;
    case 270:
        return QPointF(-d.y(), d.x());
    default:
        return d;
    }
}

Constraint moveConstraint(const QPointF &movement, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ShiftModifier))
        return Free;
    // (5.9, 5.2) truncates to 5 and 5 and stays Free; (6.1, 5.9) gives 6 against 5, so Horizontal.
    const double x = std::abs(std::trunc(movement.x()));
    const double y = std::abs(std::trunc(movement.y()));
    return x > y ? Horizontal : y > x ? Vertical : Free;
}

Constraint resizeConstraint(Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return Free;
    return modifiers & Qt::ShiftModifier ? Square : InvertProportions;
}

QPointF constrainedDelta(const QPointF &delta, Constraint constraint)
{
    switch (constraint) {
    case Horizontal:
        return QPointF(delta.x(), 0);
    case Vertical:
        return QPointF(0, delta.y());
    default:
        return delta;
    }
}

QPointF alignLocationToGrid(const QPointF &point, const OVGridSettings &grid)
{
    // Zero steps count as one, which avoids dividing by zero. A width of 72 in 8 steps gives 9, so
    // 40 snaps to 36 before the offset.
    const double stepX = grid.gridSize.width() / std::max(1u, grid.gridStepsHorizontal);
    const double stepY = grid.gridSize.height() / std::max(1u, grid.gridStepsVertical);
    // A grid without spacing has nothing to snap to.
    const double x = stepX > 0 ? std::round(point.x() / stepX) * stepX : point.x();
    const double y = stepY > 0 ? std::round(point.y() / stepY) * stepY : point.y();
    return QPointF(x, y) + grid.gridOffset;
}

// Expects a normalised box at least twice the inset wide and high, so that the two limits on an
// axis do not cross.
QPointF constrainPoint(const QPointF &point, const QRectF &box, const QSizeF &inset)
{
    QPointF result = point;
    if (result.x() < box.left() + inset.width())
        result.setX(box.left() + inset.width());
    else if (result.x() > box.right() - inset.width())
        result.setX(box.right() - inset.width());
    if (result.y() < box.top() + inset.height())
        result.setY(box.top() + inset.height());
    else if (result.y() > box.bottom() - inset.height())
        result.setY(box.bottom() - inset.height());
    return result;
}

namespace {

// How the dragged size of one side sets the other.
struct Follow {
    bool proportional;
    bool square;
    double ratio; // height / width at the start

    double heightFor(double width, double free) const
    {
        return proportional ? width * ratio : square ? width : free;
    }
    double widthFor(double height, double free) const
    {
        return proportional ? height / ratio : square ? height : free;
    }
};

Follow followFor(const Resize &resize)
{
    const bool lock = resize.constrainsProportions;
    const bool hasProportions = resize.startBounds.width() != 0 && resize.startBounds.height() != 0;
    Follow follow;
    // A locked object keeps its proportions unless they are inverted, an unlocked one only when
    // they are; Square has no effect on a locked one. Requiring both start sizes to be nonzero
    // also keeps widthFor() from dividing by a zero ratio.
    follow.proportional = hasProportions && (lock ? resize.constraint != InvertProportions
                                                  : resize.constraint == InvertProportions);
    follow.square = !lock && resize.constraint == Square;
    follow.ratio = hasProportions ? resize.startBounds.height() / resize.startBounds.width() : 1;
    return follow;
}

} // namespace

std::optional<QRectF> resizedBounds(const Resize &resize)
{
    const QRectF &o = resize.oldBounds;
    const double dx = resize.delta.x();
    const double dy = resize.delta.y();
    const Follow follow = followFor(resize);
    double x = o.x(), y = o.y(), w = o.width(), h = o.height();
    // Codes run from top to bottom: 1 to 3 on the left, 4 and 6 in the middle, 7 to 9 on the
    // right. With y up, o.y() is the bottom edge, so the lower handles move y and the upper ones
    // change only the height.
    switch (resize.thumb) {
    case 1:
    case 2:
        x = o.x() + dx;
        w = o.width() - dx;
        h = follow.heightFor(w, resize.thumb == 1 ? o.height() + dy : o.height());
        break;
    case 3:
        // Returned before the normalising below, which would alter an end point with negative
        // coordinates.
        if (resize.isLine) {
            // The start point alone.
            return QRectF(o.x() + dx, o.y() + dy, o.width(), o.height());
        }
        y = o.y() + dy;
        h = o.height() - dy;
        w = follow.widthFor(h, o.width() - dx);
        // When the width follows the height, x is set back from the right edge to hold it still:
        // 200 by 100 at 0, dragged by dy = 20 in proportion, becomes 160 by 80 at x = 40.
        x = follow.proportional || follow.square ? o.x() + o.width() - w : o.x() + dx;
        break;
    case 4:
        h = o.height() + dy;
        w = follow.widthFor(h, o.width());
        break;
    case 6:
        y = o.y() + dy;
        h = o.height() - dy;
        w = follow.widthFor(h, o.width());
        break;
    case 7:
    case 8:
        w = o.width() + dx;
        h = follow.heightFor(w, resize.thumb == 7 ? o.height() + dy : o.height());
        break;
    case 9:
        if (resize.isLine) {
            // The end point alone, kept in the size.
            return QRectF(o.x(), o.y(), o.width() + dx, o.height() + dy);
        }
        y = o.y() + dy;
        h = o.height() - dy;
        w = follow.widthFor(h, o.width() + dx);
        break;
    default:
        return std::nullopt;
    }
    const QRectF bounds(x, y, w, h);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    // A width of 100 at x = 0 dragged by -130 on handle 8 gives -30, which becomes x = -30 and
    // width 30.
    return bounds.normalized();
}

double angleForThumb(int thumb, const QPointF &centre, const QPointF &point)
{
    // Equal points would divide zero by zero in the acos() argument.
    if (centre == point)
        return 0;
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double a = qRadiansToDegrees(std::acos(dx / std::hypot(dx, dy)));
    // acos() gives only 0 to 180 from the positive x axis, so the sign of dy tells the side. The
    // extra tests for 4 and 6 keep the result from going negative: up and to the left at a = 135,
    // handle 4 gives 450 - 135 = 315, not -45. Handle 8 at rest gives 360 rather than 0.
    switch (thumb) {
    case 2:
        return dy >= 0 ? 180 - a : 180 + a;
    case 4:
        if (dx < 0 && dy >= 0)
            return 450 - a;
        return dy < 0 ? 90 + a : 90 - a;
    case 6:
        if (dx > 0 && dy < 0)
            return 270 + a;
        return dy < 0 ? a - 90 : 270 - a;
    case 8:
        return dy >= 0 ? 360 - a : a;
    default:
        return a;
    }
}

} // namespace OVDragGeometry
