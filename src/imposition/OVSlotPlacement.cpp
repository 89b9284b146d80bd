/*
 * Works out how large a page is drawn in its slot and where, from plain numbers and with no state
 * kept between calls. The factors from contentScale go into drawingOffset, which needs them to
 * find the space the page leaves free. Offsets grow to the right and upwards.
 */
#include "imposition/OVSlotPlacement.h"

#include <algorithm>
#include <cmath>

namespace OVSlotPlacement {

namespace {

// A slot of no width gives 0 and a page of no width infinity or NaN; passed on, they would make
// the page vanish or spoil its offset.
double usable(double factor)
{
    return std::isfinite(factor) && factor != 0 ? factor : 1;
}

} // namespace

int effectiveValue(int slotValue, int templateValue, int documentValue)
{
    return slotValue != 0 ? slotValue : templateValue != 0 ? templateValue : documentValue;
}

QPointF contentScale(int fit, const QPointF &manualScale, const QSizeF &slot, const QSizeF &page)
{
    const double across = slot.width() / page.width();
    const double down = slot.height() / page.height();
    QPointF scale(1, 1);
    switch (fit) {
    case Proportional: {
        // A factor that cannot be had does not limit the other.
        const double factor = std::isfinite(across) && std::isfinite(down) ? std::min(across, down)
                              : std::isfinite(across)                      ? across
                                                                           : down;
        // A 200 by 300 slot and a 100 by 100 page give 2 and 3, so both axes take 2.
        scale = QPointF(factor, factor);
        break;
    }
    case Stretch:
        scale = QPointF(across, down);
        break;
    case FitWidth:
        scale = QPointF(across, across);
        break;
    case FitHeight:
        scale = QPointF(down, down);
        break;
    case Manual:
        scale = manualScale;
        break;
    default:
        break;
    }
    return QPointF(usable(scale.x()), usable(scale.y()));
}

QPointF drawingOffset(int fit, int alignment, const QPointF &scale, const QSizeF &slot, const QSizeF &page)
{
    // Negative when the scaled page is wider than the slot.
    const double freeWidth = slot.width() - page.width() * scale.x();
    const double freeHeight = slot.height() - page.height() * scale.y();
    QPointF free;
    switch (fit) {
    case NoFit:
    case Proportional:
    case Manual:
        free = QPointF(freeWidth, freeHeight);
        break;
    case FitWidth:
        free = QPointF(0, freeHeight);
        break;
    case FitHeight:
        free = QPointF(freeWidth, 0);
        break;
    default:
        break;
    }
    if (free.isNull() || alignment < 1 || alignment > 9)
        return free;
    // Columns of three from the left, each from the top down.
    const double across[] = {0, 0.5, 1};
    const double down[] = {1, 0.5, 0};
    const int column = (alignment - 1) / 3;
    const int row = (alignment - 1) % 3;
    // Alignment 6 gives column 1 and row 2: with 40 by 20 free the offset is (20, 0), the bottom
    // centre.
    return QPointF(free.x() * across[column], free.y() * down[row]);
}

} // namespace OVSlotPlacement
