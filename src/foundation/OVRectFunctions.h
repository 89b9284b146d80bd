#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Placing points and rectangles inside others. Rectangles have their origin
// at the lower left (PDF user space), though nothing here depends on it.

// The point with x clamped into [left, right] and y into [top, bottom] of rect.
QPointF OVPointConstrainedToRect(const QPointF &point, const QRectF &rect);

// rect cut to the size of bounds where larger, then moved (not resized) to
// lie inside bounds: past the low edge it moves to that edge, else past the
// high edge it moves back until the edges meet; each axis alone.
QRectF OVRectConstrainedToRect(const QRectF &rect, const QRectF &bounds);

// rect with each of its four edges clamped into bounds.
QRectF OVRectClippedToRect(const QRectF &rect, const QRectF &bounds);

// A rectangle of size centred in outer: x exactly centred, y rounded up when
// roundUp is set and down otherwise.
QRectF OVRectCenteredInRect(const QRectF &outer, const QSizeF &size, bool roundUp);

// rect with the given height, centred vertically in the old one (y rounded
// as above); x and width kept.
QRectF OVRectCenteredVertically(const QRectF &rect, double height, bool roundUp);

// rect with the given width, moved right by half the width it lost, rounded
// down; y and height kept.
QRectF OVRectCenteredHorizontally(const QRectF &rect, double width);

// rect with its width and height swapped about the same centre: what a quarter
// turn about its centre covers.
QRectF OVRectTransposedAboutCentre(const QRectF &rect);
