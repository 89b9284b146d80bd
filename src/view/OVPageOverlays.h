#pragma once

#include "OVOverlayState.h"
#include "foundation/OVUnits.h"
#include "platform/pdf/PDFDisplayBox.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class OVPDFPage;
class PDFPage;
class QPainter;

// What the editing view draws over each page while the user edits: frames
// of the page boxes, marquees and handles of shapes and annotations, the
// rubber band, the area selection with its measurements, the split guide.
// Lines are hairlines on whole device pixels without anti-aliasing, and
// handles measure 7 screen pixels at any zoom and pixel ratio. The painter
// comes in page space of the shown box, as the page view's drawing hooks
// give it.
namespace OVPageOverlays {

struct BoxFrame {
    QRectF rect; // PDF user space
    QColor color;
};
// The boxes framed for mask (bit 0 crop, 1 bleed, 2 trim, 3 art): the crop
// box where it differs from the media box, the others where they differ
// from the crop box.
QList<BoxFrame> displayBoxFrames(const PDFPage &page, unsigned mask);

// The area selection's distances to the edges of box: left, bottom, right
// and top in x, y, width and height. A band running off to infinity
// reaches the box's edge.
QRectF selectionMargins(const QRectF &band, const QRectF &box);
struct InfoLabel {
    QString text;
    int code; // where in the band, see selectionInfoOrigin
};
// The measurements shown in an area selection band, in unit: the margins
// where the band is wide or high enough, its size where it is both.
QList<InfoLabel> areaSelectionLabels(const QRectF &band, const QRectF &box, OVUnitType unit);
// "2.540 cm".
QString measurement(double points, OVUnitType unit);
// Where a label of textSize goes in rect (y up): code 1 left, 2 top, 4
// right, 8 bottom, 18 below and 24 above the centre, any other centred.
QPointF selectionInfoOrigin(int code, const QRectF &rect, const QSizeF &textSize);
// The label in white on a rounded dark backing, in page space.
void drawSelectionInfoString(QPainter *painter, const QString &text, const QRectF &rect, int code);

// Everything over page but the split guide.
void drawOverlays(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state);
// The split guide with its measurement, over the text selection.
void drawSplitGuide(QPainter *painter, const OVPDFPage &page, PDFDisplayBox box, const OVOverlayState &state);

} // namespace OVPageOverlays
