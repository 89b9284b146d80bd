#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "model/pages/OVPrinterMarkElements.h"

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

// Where a slot stands among the others: the outer edges of the grid, the
// edges of its group of columns and rows, and whether corner marks fit in
// the gutters between groups.
struct SlotEdges
{
    bool firstInRow = false, lastInRow = false, firstInColumn = false, lastInColumn = false;
    bool firstInColumnGroup = false, lastInColumnGroup = false, firstInRowGroup = false, lastInRowGroup = false;
    bool columnGutterTakesMarks = false, rowGutterTakesMarks = false;
};

// One kind of a slot's corner marks, bleed or trim.
struct SlotMarkMetrics
{
    double horizontalInset = 0, horizontalLength = 0, horizontalGap = 0;
    double verticalInset = 0, verticalLength = 0, verticalGap = 0;
    double lineWidth = 1;
    QColor color = Qt::black;
    bool centreMarks = false;
    // Marks on every edge: forced between groups, or derived from each page.
    bool forced = false;
    bool derived = false;
};

// Whether corner marks of a gap and length fit in a gutter between groups.
bool gutterTakesMarks(double gap, double length, double gutter);

// A slot's twelve corner and centre lines around reference (y up), each on
// the edges the slot's place allows.
OVPrinterMarkElements slotMarks(const QRectF &reference, const SlotEdges &edges, const SlotMarkMetrics &metrics);

// The plate letters C, M, Y and K, each in its own device CMYK ink, in a
// black frame whose lower left is near at.
OVPrinterMarkElements plateIdentifiers(const QPointF &at);

// How far a printer is told to move a side: front sides (even indexes) by
// the front offsets, back sides by the back ones.
QPointF printOffset(int sideIndex, const QPointF &front, const QPointF &back);

} // namespace OVSheetMarks
