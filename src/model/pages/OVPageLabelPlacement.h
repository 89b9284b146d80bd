#pragma once

#include "OVPageLabelSettings.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a page label of textSize starts (its lower left, PDF user space):
// along the top or bottom edge of displayBox, at the side the page's
// justification asks for, the margins measured inwards from the part of
// displayBox that lies on the media box. Odd pages are the 1st, 3rd, ...
QPointF OVPageLabelOrigin(const OVPageLabelSettings &settings, const QSizeF &textSize, const QRectF &displayBox,
                          const QRectF &mediaBox, bool oddPage);
