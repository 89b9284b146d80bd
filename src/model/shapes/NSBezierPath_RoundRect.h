#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Regular polygons and the test whether a path's outline touches a
// rectangle, for drawing objects and the editing view.

// The regular polygon with n vertices on the unit circle, the first at (1, 0)
// and the others anticlockwise. Fewer than two sides give a single point.
QPainterPath OV_bezierPathForRegularPolygonWithNumberOfSides(unsigned sides);

// That polygon scaled into rect: its vertices lie on the ellipse inscribed
// in rect, the first at the middle of the right edge.
QPainterPath OV_polygonInRect(const QRectF &rect, unsigned sides);

// Whether any segment or curve of path touches rect: the outline, not the
// area it encloses. Curves count as touching within about lineWidth + 1.
bool OV_intersectsRect(const QPainterPath &path, const QRectF &rect, double lineWidth);

// Whether the segment from start to start + delta touches rect (low edges
// in, high edges out).
bool OVLineSegmentIntersectsRect(const QPointF &start, const QPointF &delta, const QRectF &rect);

// The cubic B(t) = a + b·t + c·t² + d·t³, per axis.
struct OVBezierCoefficients {
    QPointF a, b, c, d;
};

// The coefficients of the curve from p0 to p3 with control points p1, p2.
OVBezierCoefficients OVBezierCurveCoefficients(const QPointF &p0, const QPointF &p3, const QPointF &p1,
                                               const QPointF &p2);

// Whether the curve comes within about tolerance of rect: its control box is
// halved until it misses rect or is no wider or higher than tolerance.
bool OVCurveIntersectsRect(const OVBezierCoefficients &curve, const QRectF &rect, double tolerance);
