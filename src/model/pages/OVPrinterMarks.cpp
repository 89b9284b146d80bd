/*
 * Computes printer's marks as a flat list of lines, circles and squares without painting anything.
 * marksForBoxes is the entry point: it asks one function per kind of mark, as the settings switch
 * them on, and joins the lists. Bars take two steps, first a rectangle placed beside the trim box,
 * then its cells. Coordinates have y pointing up throughout, so the largest y is a box's top edge.
 */
#include "OVPrinterMarks.h"

#include <algorithm>

namespace OVPrinterMarks {

namespace {

double minX(const QRectF &r) { return r.x(); }
double maxX(const QRectF &r) { return r.x() + r.width(); }
double minY(const QRectF &r) { return r.y(); }
double maxY(const QRectF &r) { return r.y() + r.height(); }

// The added elements must come from another list, as a vector cannot insert a range of itself.
void append(OVPrinterMarkElements &elements, const OVPrinterMarkElements &more)
{
    elements.insert(elements.end(), more.begin(), more.end());
}

// White in the colour's own model, so that a cross knocked out of a device
// CMYK circle is device CMYK too.
QColor whiteLike(const QColor &color)
{
    return color.spec() == QColor::Cmyk ? QColor::fromCmykF(0, 0, 0, 0) : QColor(Qt::white);
}

} // namespace

// The order of the blocks is the painting order, so bleed marks lie lowest and the gray bar on
// top. Bleed marks follow the bleed box, the others the trim box, and registration marks need the
// display box as well.
OVPrinterMarkElements marksForBoxes(const Boxes &boxes, const OVPrinterMarksSettings &s)
{
    OVPrinterMarkElements elements;
    if (s.drawsBleedMarks)
        append(elements, finishingMarksForBounds(boxes.bleedBox, s.bleedMarkHorizontalGap, s.bleedMarkHorizontalLength,
                                                 s.bleedMarkVerticalLength, s.bleedMarkColor, s.drawsCenterBleedMarks,
                                                 s.finishingMarksLineWidth));
    if (s.drawsTrimMarks)
        append(elements, finishingMarksForBounds(boxes.trimBox, s.trimMarkHorizontalGap, s.trimMarkHorizontalLength,
                                                 s.trimMarkVerticalLength, s.trimMarkColor, s.drawsCenterTrimMarks,
                                                 s.finishingMarksLineWidth));
    if (s.drawsRegistrationMarks)
        append(elements, registrationMarks(boxes.trimBox, boxes.displayBox, s));
    if (s.drawsColorsBar)
        append(elements, colorBarInRect(colorBarRect(boxes.trimBox, s), s.colorBarColors));
    if (s.drawsGraysBar)
        append(elements, grayBarInRect(grayBarRect(boxes.trimBox, s), s.grayBarColors));
    return elements;
}

// g is the gap to the box, a the length of horizontal strokes and v that of vertical ones. For a
// box at (0, 0) sized 100 by 200 with g 5, a 10 and v 20, the top left corner gets a stroke from x
// -15 to -5 at y 200 and one from y 205 to 225 at x 0.
OVPrinterMarkElements finishingMarksForBounds(const QRectF &bounds, double g, double a, double v, const QColor &color,
                                              bool centerMarks, double lineWidth)
{
    const double x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    // The same gap keeps the horizontal and the vertical marks off the box.
    QList<QLineF> lines{
        {x - g - a, y + h, x - g, y + h},         {x, y + h + g, x, y + h + g + v},
        {x + w + g, y + h, x + w + g + a, y + h}, {x + w, y + h + g, x + w, y + h + g + v},
        {x - g - a, y, x - g, y},                 {x, y - g - v, x, y - g},
        {x + w + g, y, x + w + g + a, y},         {x + w, y - g - v, x + w, y - g},
    };
    // Center marks run parallel to their edge at the gap's distance, reaching twice the stroke
    // length to either side of the middle. In the example above, the top one runs from x 30 to 70
    // at y 205 and the left one from y 60 to 140 at x -5.
    if (centerMarks) {
        const double midX = x + w * 0.5, midY = y + h * 0.5;
        lines += {{midX - 2 * a, y + h + g, midX + 2 * a, y + h + g},
                  {midX - 2 * a, y - g, midX + 2 * a, y - g},
                  {x - g, midY - 2 * v, x - g, midY + 2 * v},
                  {x + w + g, midY - 2 * v, x + w + g, midY + 2 * v}};
    }
    OVPrinterMarkElements elements;
    for (const QLineF &line : lines)
        elements.push_back(OVPrinterMarkLine{line, color, lineWidth});
    return elements;
}

OVPrinterMarkElements registrationMarkCenteredOnPoint(const QPointF &c, const OVPrinterMarksSettings &s)
{
    const double l = s.registrationMarkCrosshairLength;
    const double di = s.registrationMarkInnerCircleDiameter;
    const double d = s.registrationMarkOuterCircleDiameter;
    const double width = s.finishingMarksLineWidth;
    const QColor &color = s.registrationMarkColor;
    const bool filled = s.fillsRegistrationMarksInnerCircle;

    // The circles come first so that the cross is painted over them. Lengths and diameters are
    // halved to center each part on c.
    OVPrinterMarkElements elements{
        OVPrinterMarkCircle{QRectF(c.x() - di / 2, c.y() - di / 2, di, di), color, filled, width},
        OVPrinterMarkCircle{QRectF(c.x() - d / 2, c.y() - d / 2, d, d), color, false, width},
        OVPrinterMarkLine{QLineF(c.x() - l / 2, c.y(), c.x() + l / 2, c.y()), color, width, false},
        OVPrinterMarkLine{QLineF(c.x(), c.y() - l / 2, c.x(), c.y() + l / 2), color, width, false},
    };
    // A cross in the circle's own colour would vanish inside the filled inner circle. White
    // strokes as long as that circle's diameter, added last, show it there, while the coloured
    // cross stays visible outside.
    if (filled) {
        const QColor white = whiteLike(color);
        elements.push_back(OVPrinterMarkLine{QLineF(c.x() - di / 2, c.y(), c.x() + di / 2, c.y()), white, width, false});
        elements.push_back(OVPrinterMarkLine{QLineF(c.x(), c.y() - di / 2, c.x(), c.y() + di / 2), white, width, false});
    }
    return elements;
}

OVPrinterMarkElements registrationMarks(const QRectF &trimBox, const QRectF &displayBox,
                                        const OVPrinterMarksSettings &settings)
{
    OVPrinterMarkElements elements;
    // Tests twelve single bits, one for each position registrationMarkCenter knows, so that
    // function is handed one position at a time. A new position needs both this bound and the
    // switch extended.
    for (unsigned bit = 0; bit < 12; ++bit) {
        const auto position = OVRegistrationMarkPosition(1u << bit);
        if (settings.drawnRegistrationMarks & position)
            append(elements, registrationMarkCenteredOnPoint(
                                 registrationMarkCenter(position, trimBox, displayBox, settings), settings));
    }
    return elements;
}

// a is the center's distance from the page edge the mark sits at, b its distance along that edge
// from the corner. Half the crosshair is added so that the gaps count from the crosshair's tip: a
// page gap of 10 and a crosshair of 20 put the center 20 from the edge.
QPointF registrationMarkCenter(OVRegistrationMarkPosition position, const QRectF &t, const QRectF &d,
                               const OVPrinterMarksSettings &s)
{
    const double a = s.registrationMarkPageGap + s.registrationMarkCrosshairLength / 2;
    const double b = s.registrationMarkTrimMarkGap + s.registrationMarkCrosshairLength / 2;
    // Negative insets count as 0. The vertical inset shifts marks along the top and bottom edges,
    // the horizontal one those along the sides.
    const double hI = std::max(0.0f, s.trimMarkHorizontalInset);
    const double vI = std::max(0.0f, s.trimMarkVerticalInset);
    // The top-left and left-top marks measure along their edge from the trim
    // box, the others from the display box.
    switch (position) {
    case OVTopLeftRegistrationMark: return {minX(t) + b + vI, maxY(d) - a};
    case OVTopCenterRegistrationMark: return {d.center().x(), maxY(d) - a};
    // For a display box of 600 by 800 at the origin, with a 20, b 14 and a vertical inset of 6,
    // the center is (580, 780).
    case OVTopRightRegistrationMark: return {maxX(d) - b - vI, maxY(d) - a};
    case OVRightTopRegistrationMark: return {maxX(d) - a, maxY(d) - b - hI};
    case OVRightCenterRegistrationMark: return {maxX(d) - a, d.center().y()};
    case OVRightBottomRegistrationMark: return {maxX(d) - a, minY(d) + b + hI};
    case OVBottomRightRegistrationMark: return {maxX(d) - b - vI, minY(d) + a};
    case OVBottomCenterRegistrationMark: return {d.center().x(), minY(d) + a};
    case OVBottomLeftRegistrationMark: return {minX(d) + b + vI, minY(d) + a};
    case OVLeftBottomRegistrationMark: return {minX(d) + a, minY(d) + b + hI};
    case OVLeftCenterRegistrationMark: return {minX(d) + a, d.center().y()};
    case OVLeftTopRegistrationMark: return {minX(d) + a, maxY(t) - b - hI};
    }
    // Reached only by a value that is none of the single positions, such as several bits together.
    return d.center();
}

// The bar lies above the trim box and starts to the right of its left edge, past the room for trim
// and registration marks, which counts only when those are drawn. With a mark gap of 5, an inset
// of 8, a crosshair of 20 and a trim mark gap of 4 it starts 37 from the edge; squares of 10 make
// it 120 wide.
QRectF colorBarRect(const QRectF &trimBox, const OVPrinterMarksSettings &s)
{
    const double q = s.tintBarSquareSize;
    const double h = s.drawsTrimMarks ? s.trimMarkHorizontalInset : 0;
    const double r = s.drawsRegistrationMarks ? s.registrationMarkCrosshairLength + s.registrationMarkTrimMarkGap : 0;
    return {s.tintBarMarkGap + h + r + minX(trimBox), s.tintBarPageGap + maxY(trimBox), 12 * q, q};
}

// The upright counterpart, left of the trim box and hanging down from its top. With the same
// numbers the bar's top is 37 below the trim box's top, and its 110 of height puts y at 147 below.
QRectF grayBarRect(const QRectF &trimBox, const OVPrinterMarksSettings &s)
{
    const double q = s.tintBarSquareSize;
    const double v = s.drawsTrimMarks ? s.trimMarkVerticalInset : 0;
    const double r = s.drawsRegistrationMarks ? s.registrationMarkCrosshairLength + s.registrationMarkTrimMarkGap : 0;
    return {minX(trimBox) - q - s.tintBarPageGap, maxY(trimBox) - (s.tintBarMarkGap + v + r) - 11 * q, q, 11 * q};
}

OVPrinterMarkElements colorBarInRect(const QRectF &rect, const QList<QColor> &colors)
{
    OVPrinterMarkElements elements;
    // The cell width assumes the twelve squares colorBarRect makes room for, whatever the number
    // of colours; a shorter list leaves the right end empty.
    const double cell = rect.width() / 12;
    for (qsizetype i = 0; i < colors.size(); ++i)
        elements.push_back(OVPrinterMarkSquare{QRectF(rect.x() + i * cell, rect.y(), cell, rect.height()), colors[i]});
    return elements;
}

OVPrinterMarkElements grayBarInRect(const QRectF &rect, const QList<QColor> &colors)
{
    OVPrinterMarkElements elements;
    // Eleven must match the height grayBarRect gives. Cells are stacked upwards from the
    // rectangle's lowest y, so the first colour is at the bottom.
    const double cell = rect.height() / 11;
    for (qsizetype i = 0; i < colors.size(); ++i)
        elements.push_back(OVPrinterMarkSquare{QRectF(rect.x(), rect.y() + i * cell, rect.width(), cell), colors[i]});
    return elements;
}

} // namespace OVPrinterMarks
