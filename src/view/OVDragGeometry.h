#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

struct OVGridSettings;

// The arithmetic of dragging objects with the mouse: which axis a drag
// keeps to, where the grid puts a point, the bounds a handle drag gives and
// the angle a rotation handle points at. Page space, y up.
namespace OVDragGeometry {

// What a drag keeps to, decided when it begins.
enum Constraint : int {
    Free = 0,
    // Moves: Alt held, by the larger part of the movement from the press.
    Horizontal = 1,
    Vertical = 2,
    // Resizes: Alt inverts the object's own proportion lock; Alt and Shift
    // make it square.
    InvertProportions = 3,
    Square = 4,
};

// The movement from b to a as it shows on a page flipped and turned by
// rotation degrees.
QPointF dragDelta(const QPointF &a, const QPointF &b, bool flipped, int rotation);
// The axis a move keeps to with Alt (and not Shift) held, from the movement
// since the press in whole units: Free while neither part is larger yet.
Constraint moveConstraint(const QPointF &movement, Qt::KeyboardModifiers modifiers);
Constraint resizeConstraint(Qt::KeyboardModifiers modifiers);
// delta without the part a move's constraint drops.
QPointF constrainedDelta(const QPointF &delta, Constraint constraint);

// The grid point nearest to point: the minor steps rounded half away from
// zero, then the offset added.
QPointF alignLocationToGrid(const QPointF &point, const OVGridSettings &grid);
// point pulled inside box by at least inset.
QPointF constrainPoint(const QPointF &point, const QRectF &box, const QSizeF &inset);

// What a handle drag starts from and how it goes.
struct Resize {
    int thumb = 0;
    // The object's bounds at the press; for a drawn line, its start point
    // and (in the size) its end point.
    QRectF oldBounds;
    // Its bounds when the drag began, whose proportions the proportional
    // modes keep.
    QRectF startBounds;
    // The movement since the press, along the object's own axes.
    QPointF delta;
    bool constrainsProportions = false;
    Constraint constraint = Free;
    bool isLine = false;
};

// The bounds of a handle drag; none for a handle that does not resize. A
// drag past the opposite edge mirrors the object there, so the size stays
// positive; a shape without width or height has no proportions to keep.
std::optional<QRectF> resizedBounds(const Resize &resize);

// The clockwise angle, in degrees from 0 to 360, from the rest direction
// of an edge's middle handle thumb to the direction from centre to point;
// 0 for equal points.
double angleForThumb(int thumb, const QPointF &centre, const QPointF &point);

} // namespace OVDragGeometry
