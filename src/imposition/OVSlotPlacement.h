#pragma once

#include <QPointF>
#include <QSizeF>

// Where a page sits in its slot: its scale by the fit, and the offset of its
// box's origin from the slot's origin by the alignment.
namespace OVSlotPlacement {

enum Fit { NoFit = 0, Proportional = 1, Stretch = 2, FitWidth = 3, FitHeight = 4, Manual = 5 };

// The slot's own value, else the template's, else the document's: 0 passes
// the choice on.
int effectiveValue(int slotValue, int templateValue, int documentValue);

// Scale factors of the page in the slot; a factor that cannot be had (a page
// or slot of no size) is 1.
QPointF contentScale(int fit, const QPointF &manualScale, const QSizeF &slot, const QSizeF &page);

// Alignment 1 to 9: top-left, centre-left, bottom-left, top, centre, bottom,
// top-right, centre-right, bottom-right; any other puts the page at the
// far corner of the free space.
QPointF drawingOffset(int fit, int alignment, const QPointF &scale, const QSizeF &slot, const QSizeF &page);

} // namespace OVSlotPlacement
