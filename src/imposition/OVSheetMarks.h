#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a sheet side's own marks go.
namespace OVSheetMarks {

struct RegistrationMetrics
{
    double pageGap = 0;
    double crosshairLength = 0;
    double trimMarkGap = 0;
    double trimMarkHorizontalInset = 0;
    double trimMarkVerticalInset = 0;
};

// The centres of the registration marks the twelve bits of positions ask
// for, clockwise from the top-left corner (bit 1) to the left edge's top
// (bit 2048): three along each edge of the block from the first slot's top
// left to the last slot's bottom right, the middle ones at the side's middle.
QList<QPointF> registrationMarkCentres(unsigned positions, const QRectF &firstSlot, const QRectF &lastSlot,
                                       const QSizeF &side, const RegistrationMetrics &metrics);

// How far a printer is told to move a side: front sides (even indexes) by
// the front offsets, back sides by the back ones.
QPointF printOffset(int sideIndex, const QPointF &front, const QPointF &back);

} // namespace OVSheetMarks
