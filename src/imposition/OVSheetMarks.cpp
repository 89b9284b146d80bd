#include "imposition/OVSheetMarks.h"

#include <algorithm>

namespace OVSheetMarks {

QList<QPointF> registrationMarkCentres(unsigned positions, const QRectF &firstSlot, const QRectF &lastSlot,
                                       const QSizeF &side, const RegistrationMetrics &metrics)
{
    const double out = metrics.pageGap + metrics.crosshairLength / 2;
    const double in = metrics.crosshairLength / 2 + metrics.trimMarkGap;
    const double insetH = std::max(0.0, metrics.trimMarkHorizontalInset);
    const double insetV = std::max(0.0, metrics.trimMarkVerticalInset);
    const double left = firstSlot.x();
    const double top = firstSlot.y() + firstSlot.height();
    const double right = lastSlot.x() + lastSlot.width();
    const double bottom = lastSlot.y();
    const double midX = side.width() / 2;
    const double midY = side.height() / 2;
    const QPointF centres[12] = {
        {left + in + insetV, top + out},     {midX, top + out},         {right - in - insetV, top + out},
        {right + out, top - in - insetH},    {right + out, midY},       {right + out, bottom + in + insetH},
        {right - in - insetV, bottom - out}, {midX, bottom - out},      {left + in + insetV, bottom - out},
        {left - out, bottom + in + insetH},  {left - out, midY},        {left - out, top - in - insetH},
    };
    QList<QPointF> result;
    for (int bit = 0; bit < 12; ++bit) {
        if (positions & (1u << bit))
            result.append(centres[bit]);
    }
    return result;
}

QPointF printOffset(int sideIndex, const QPointF &front, const QPointF &back)
{
    return sideIndex % 2 ? back : front;
}

} // namespace OVSheetMarks
