#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class PDFAnnotation;
class QPainter;

// The small numbered badge the editing view shows on an annotation: its
// place in its page's stacking order, bottom first from 0.

// The annotation's place on its page; OVNotFound on no page.
int indexOnPage(const PDFAnnotation &annotation);

// The badge's text, set in Helvetica 7 in nearly opaque black.
struct OVIndexLabel {
    QString text;
    QFont font;
    QColor color;

    QSizeF size() const;
};
OVIndexLabel indexLabelString(const PDFAnnotation &annotation);

// A rectangle of size centred on the annotation's bounds; for the label's
// own size, where the view hit-tests the badge.
QRectF indexLabelBoundsForSize(const PDFAnnotation &annotation, const QSizeF &size);
QRectF indexLabelBounds(const PDFAnnotation &annotation);

// Draws label on a filled, shadowed badge centred on point, in page space
// (y up); the badge's edges fall on whole device pixels. Without a colour
// the badge is yellow; without a point it sits on the bounds' centre.
inline const QColor OVIndexBadgeYellow = QColor::fromRgbF(1, 1, 0, 0.85f);
void drawIndexLabelStringAtPointWithColor(QPainter *painter, const OVIndexLabel &label, const QPointF &point,
                                          const QColor &color = OVIndexBadgeYellow);
void drawIndexLabelInView(QPainter *painter, const PDFAnnotation &annotation);
