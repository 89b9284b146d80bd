#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

// Small geometry shared by drawing objects, their view and the inspectors.
// Rectangles are in PDF user space (origin at the lower left, y up).

// rect grown to whole points and then by margin on every side: the area a
// redraw of rect must cover.
QRectF OVIntegralOutsetRect(const QRectF &rect, double margin);

// The rectangle spanned by two points, with a non-negative size.
QRectF OVRectFromPoints(const QPointF &a, const QPointF &b);

// Whether point lies in rect, counting the low edges in and the high edges
// out, so that rectangles that share an edge never both hold a point on it.
bool OVPointInRect(const QPointF &point, const QRectF &rect);

// Exact equality of every coordinate (QRectF's own comparison is fuzzy).
bool OVSameRect(const QRectF &a, const QRectF &b);
bool OVIsZeroRect(const QRectF &rect);
bool OVIsZeroPoint(const QPointF &point);

// The turn of page space clockwise by degrees about centre (y up).
QTransform OVClockwiseRotation(double degrees, const QPointF &centre);
