#pragma once

#include <QIcon>

// The pictures of the line-end menus, 32 × 10 points: a line along the
// middle with the end drawn at its left end for the start menu, at its
// right end (the same picture turned half a turn) for the end menu.
namespace OVLineEndImages {

enum class End { Start, End };

// A drawing line's end of kind type (OVLineEndShapeType).
QIcon shapeEnd(quint32 type, End end);
// An annotation's line style (PDFAnnotationLine::LineStyle).
QIcon annotationEnd(int style, End end);
// A stroke of the dash pattern, 32 × 8 points; solid when empty.
QIcon dash(const QList<double> &pattern);

} // namespace OVLineEndImages
