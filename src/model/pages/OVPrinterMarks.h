#pragma once

#include "OVPrinterMarkElements.h"
#include "OVPrinterMarksSettings.h"

#include <QPointF>
#include <QRectF>

// The geometry of printer's marks: corner and centre marks at the bleed and
// trim boxes, registration marks along the display box, the colour and gray
// bars. Computed apart from painting, so that a page and an imposed sheet
// reuse it and screen and PDF output draw the same marks. Rectangles are in
// one space with y up (a page's user space, or a sheet's).
namespace OVPrinterMarks {

// The boxes of a page the marks are placed around.
struct Boxes
{
    QRectF bleedBox;
    QRectF trimBox;
    // The box the document shows, along whose edges the registration marks sit.
    QRectF displayBox;
};

// Every mark and bar the settings switch on, in the order they are painted:
// bleed marks, trim marks, registration marks, colour bar, gray bar.
OVPrinterMarkElements marksForBoxes(const Boxes &boxes, const OVPrinterMarksSettings &settings);

// Eight corner marks just outside the corners of bounds, each gap away from
// the box and horizontalLength or verticalLength long; with centerMarks, four
// more, parallel to the edges at their middles, four lengths long.
OVPrinterMarkElements finishingMarksForBounds(const QRectF &bounds, double gap, double horizontalLength,
                                              double verticalLength, const QColor &color, bool centerMarks,
                                              double lineWidth);

// One registration mark: inner and outer circle and a crosshair; a filled
// inner circle shows the cross through it in white.
OVPrinterMarkElements registrationMarkCenteredOnPoint(const QPointF &center, const OVPrinterMarksSettings &settings);
// The registration marks drawnRegistrationMarks selects, in bit order.
OVPrinterMarkElements registrationMarks(const QRectF &trimBox, const QRectF &displayBox,
                                        const OVPrinterMarksSettings &settings);
// Where the mark of one position bit is centred.
QPointF registrationMarkCenter(OVRegistrationMarkPosition position, const QRectF &trimBox, const QRectF &displayBox,
                               const OVPrinterMarksSettings &settings);

// The bars' rectangles: the colour bar above the trim box, the gray bar to
// its left, both clear of the corner and registration marks.
QRectF colorBarRect(const QRectF &trimBox, const OVPrinterMarksSettings &settings);
QRectF grayBarRect(const QRectF &trimBox, const OVPrinterMarksSettings &settings);
// Cells of a twelfth of rect's width, left to right, one per colour; a
// longer list runs past rect, a shorter one leaves it partly bare.
OVPrinterMarkElements colorBarInRect(const QRectF &rect, const QList<QColor> &colors);
// Cells of an eleventh of rect's height, the first colour at the bottom.
OVPrinterMarkElements grayBarInRect(const QRectF &rect, const QList<QColor> &colors);

} // namespace OVPrinterMarks
