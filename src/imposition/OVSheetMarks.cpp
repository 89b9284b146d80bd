/*
 * Computes where a sheet side's marks lie, as points, lines and text, from plain numbers and with
 * no state kept between calls. Y grows upwards, so a rectangle's upper edge is y plus height. The
 * caller first learns from gutterTakesMarks which gutters have room and puts the answer into
 * SlotEdges, by which slotMarks then picks its lines.
 */
#include "imposition/OVSheetMarks.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace OVSheetMarks {

QList<QPointF> registrationMarkCentres(unsigned positions, const QRectF &firstSlot, const QRectF &lastSlot,
                                       const QSizeF &side, const RegistrationMetrics &metrics)
{
    // Half a crosshair is added so that its near end stops at the gap: with a page gap of 6 and a
    // length of 20 the centre lies 16 out. Along the edges the vertical inset shifts marks in x
    // and the horizontal one in y, as for the corner lines in slotMarks.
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
    // The order is the bit order of positions, so moving an entry changes which mark a bit draws.
    // The middle marks use half the side's size, which takes its origin to be 0, 0.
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

bool gutterTakesMarks(double gap, double length, double gutter)
{
    // The doubled gap is cut to a whole number: a gap of 3.4 and a length of 10 need 6 + 10 = 16,
    // and a gutter of exactly 16 still passes.
    return std::abs(std::trunc(2 * gap)) + length <= gutter;
}

OVPrinterMarkElements slotMarks(const QRectF &reference, const SlotEdges &edges, const SlotMarkMetrics &metrics)
{
    const double x = reference.x(), y = reference.y(), w = reference.width(), h = reference.height();
    const double hI = metrics.horizontalInset, hL = metrics.horizontalLength, hG = metrics.horizontalGap;
    const double vI = metrics.verticalInset, vL = metrics.verticalLength, vG = metrics.verticalGap;
    // Either flag opens all four edges; without them an inner edge needs both a group boundary and
    // room in the gutter.
    const bool every = metrics.forced || metrics.derived;
    const bool left = edges.firstInRow || every || (edges.firstInColumnGroup && edges.columnGutterTakesMarks);
    const bool right = edges.lastInRow || every || (edges.lastInColumnGroup && edges.columnGutterTakesMarks);
    const bool bottom = edges.lastInColumn || every || (edges.lastInRowGroup && edges.rowGutterTakesMarks);
    const bool top = edges.firstInColumn || every || (edges.firstInRowGroup && edges.rowGutterTakesMarks);
    const bool centre = metrics.centreMarks;
    // With x at 100, a gap of 6 and a length of 18, the left lines run from 76 to 94. Centre lines
    // are four lengths long about the middle and don't depend on the edges.
    const struct {
        bool drawn;
        QLineF line;
    } lines[] = {
        {left, {x - hL - hG, y + h - hI, x - hG, y + h - hI}},
        {centre, {x + w / 2 - 2 * hL, y + h - hI, x + w / 2 + 2 * hL, y + h - hI}},
        {left, {x - hL - hG, y + hI, x - hG, y + hI}},
        {centre, {x + w / 2 - 2 * hL, y + hI, x + w / 2 + 2 * hL, y + hI}},
        {right, {x + w + hG, y + h - hI, x + w + hG + hL, y + h - hI}},
        {right, {x + w + hG, y + hI, x + w + hG + hL, y + hI}},
        {bottom, {x + vI, y - vL - vG, x + vI, y - vG}},
        {centre, {x + vI, y + h / 2 - 2 * vL, x + vI, y + h / 2 + 2 * vL}},
        {top, {x + vI, y + h + vG, x + vI, y + h + vG + vL}},
        {bottom, {x + w - vI, y - vL - vG, x + w - vI, y - vG}},
        {centre, {x + w - vI, y + h / 2 - 2 * vL, x + w - vI, y + h / 2 + 2 * vL}},
        {top, {x + w - vI, y + h + vG, x + w - vI, y + h + vG + vL}},
    };
    OVPrinterMarkElements marks;
    for (const auto &[drawn, line] : lines) {
        if (drawn)
            marks.push_back(OVPrinterMarkLine{line, metrics.color, metrics.lineWidth});
    }
    return marks;
}

OVPrinterMarkElements plateIdentifiers(const QPointF &at)
{
    const double x = at.x(), y = at.y();
    // With the 3 added below, letters start 3, 18, 34 and 51 from x, in cells that begin at -3.5,
    // 12.5, 28.5 and 44.5, so offsets and separators have to change together.
    const struct {
        const char *letter;
        double offset;
        QColor ink;
    } plates[] = {
        {"C", 0, QColor::fromCmykF(1, 0, 0, 0)},
        {"M", 15, QColor::fromCmykF(0, 1, 0, 0)},
        {"Y", 31, QColor::fromCmykF(0, 0, 1, 0)},
        {"K", 48, QColor::fromCmykF(0, 0, 0, 1)},
    };
    OVPrinterMarkElements marks;
    // Each letter on the baseline of a 20-point line of 14-point type.
    for (const auto &plate : plates)
        marks.push_back(OVPrinterMarkText{QPointF(x + plate.offset + 3, y + 6), QString::fromLatin1(plate.letter),
                                          plate.ink, 14});
    const QRectF frame(x - 3.5, y + 1, 64, 20);
    const QColor black = QColor::fromCmykF(0, 0, 0, 1);
    const QLineF edges[] = {
        {frame.bottomLeft(), frame.bottomRight()}, {frame.topLeft(), frame.topRight()},
        {frame.bottomLeft(), frame.topLeft()},     {frame.bottomRight(), frame.topRight()},
    };
    for (const QLineF &edge : edges)
        marks.push_back(OVPrinterMarkLine{edge, black, 0.5});
    for (const double separator : {16.0, 32.0, 48.0})
        marks.push_back(OVPrinterMarkLine{
            QLineF(frame.x() + separator, frame.top(), frame.x() + separator, frame.bottom()), black, 0.5});
    return marks;
}

QPointF printOffset(int sideIndex, const QPointF &front, const QPointF &back)
{
    return sideIndex % 2 ? back : front;
}

} // namespace OVSheetMarks
