/*
 * Draws, reads and writes a straight line with an optional shape at each end. The end points are
 * relative to the top left of the bounds in memory and in page coordinates in the file's /L entry,
 * so that origin is added or taken away at each crossing. Line endings go through a table of PDF
 * names, and both ends are painted by one routine that turns the painter to face outward.
 */
#include "PDFAnnotationLine.h"

#include "private/PDFAnnotationValues.h"
#include "PDFBorder.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

#include <qpdf/QPDFObjectHandle.hh>

namespace {

// The order must match the values of LineStyle, since an index here is cast to a style and back.
constexpr const char *styleNames[] = {"None", "Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow"};

// The name comes with its slash, which is cut off before comparing: "/Diamond" matches index 3. A
// name outside the table, such as "/Butt", or an object that is no name gives None.
PDFAnnotationLine::LineStyle styleForName(QPDFObjectHandle name)
{
    for (int index = 0; name.isName() && index < 6; ++index) {
        if (name.getName().substr(1) == styleNames[index])
            return PDFAnnotationLine::LineStyle(index);
    }
    return PDFAnnotationLine::None;
}

QPDFObjectHandle styleName(PDFAnnotationLine::LineStyle style)
{
    // An out-of-range style would read past the table, so it is written as None.
    const int index = style >= 0 && style <= 5 ? style : 0;
    return QPDFObjectHandle::newName(std::string("/") + styleNames[index]);
}

} // namespace

std::shared_ptr<PDFAnnotation> PDFAnnotationLine::duplicate() const
{
    auto line = std::make_shared<PDFAnnotationLine>();
    // Copies what the base class holds; the line's own fields follow one by one, so a new field
    // needs a line here too.
    copyPropertiesTo(*line);
    line->m_startPoint = m_startPoint;
    line->m_endPoint = m_endPoint;
    line->m_startLineStyle = m_startLineStyle;
    line->m_endLineStyle = m_endLineStyle;
    line->m_interiorColor = m_interiorColor;
    return line;
}

void PDFAnnotationLine::setStartPoint(const QPointF &point)
{
    m_startPoint = point;
    didChange();
}

void PDFAnnotationLine::setEndPoint(const QPointF &point)
{
    m_endPoint = point;
    didChange();
}

void PDFAnnotationLine::setStartLineStyle(LineStyle style)
{
    m_startLineStyle = style;
    didChange();
}

void PDFAnnotationLine::setEndLineStyle(LineStyle style)
{
    m_endLineStyle = style;
    didChange();
}

void PDFAnnotationLine::setInteriorColor(const QColor &color)
{
    m_interiorColor = color;
    didChange();
}

// Paints one ending at the point at. from is the line's other end and serves only to give the
// direction.
void PDFAnnotationLine::paintEnding(QPainter *painter, LineStyle style, const QPointF &at, const QPointF &from) const
{
    if (style == None)
        return;
    // Three times the line width, but at least 3: a width of 2 gives 6, and a width of 0.5 still
    // gives 3.
    const double size = std::max(3.0, borderWidth(1) * 3);
    // The angle points from the other end towards this one, so after rotating, positive x leads
    // away from the line. For a line from (0, 0) to (10, 0) it is 0 degrees at the end and 180 at
    // the start.
    const double angle = std::atan2(at.y() - from.y(), at.x() - from.x());
    painter->save();
    painter->translate(at);
    painter->rotate(qRadiansToDegrees(angle));
    painter->setBrush(m_interiorColor.isValid() ? QBrush(m_interiorColor) : QBrush(Qt::NoBrush));
    switch (style) {
    case Square:
        painter->drawRect(QRectF(-size / 2, -size / 2, size, size));
        break;
    case Circle:
        painter->drawEllipse(QPointF(0, 0), size / 2, size / 2);
        break;
    case Diamond:
        painter->drawPolygon(QPolygonF({{size / 2, 0}, {0, size / 2}, {-size / 2, 0}, {0, -size / 2}}));
        break;
    case OpenArrow:
        // The tip sits on the end point and the arms reach back over the line, 9 units for a size
        // of 6. A polyline is never filled, so the interior colour shows only in the closed
        // shapes.
        painter->drawPolyline(QPolygonF({{-size * 1.5, size / 2}, {0, 0}, {-size * 1.5, -size / 2}}));
        break;
    case ClosedArrow:
        painter->drawPolygon(QPolygonF({{-size * 1.5, size / 2}, {0, 0}, {-size * 1.5, -size / 2}}));
        break;
    default:
        break;
    }
    painter->restore();
}

void PDFAnnotationLine::paintAppearance(QPainter *painter) const
{
    const QPointF origin = bounds().topLeft();
    const QPointF start = m_startPoint + origin, end = m_endPoint + origin;
    const QColor color = paintColor();
    painter->save();
    painter->setPen(border() ? border()->pen(color) : QPen(color, 1));
    painter->drawLine(start, end);
    // A dashed border applies to the line alone; the endings take the same pen made solid, so that
    // their small outlines stay whole.
    QPen solid = painter->pen();
    solid.setStyle(Qt::SolidLine);
    painter->setPen(solid);
    // The points swap places between the two calls, which makes each ending face outward.
    paintEnding(painter, m_startLineStyle, start, end);
    paintEnding(painter, m_endLineStyle, end, start);
    painter->restore();
}

void PDFAnnotationLine::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    const QList<QPointF> ends = PDFAnnotationValues::points(dictionary.getKey("/L"));
    // With fewer than two points the ends keep their present values, and the same goes for the
    // styles below.
    if (ends.size() >= 2) {
        m_startPoint = ends[0] - bounds().topLeft();
        m_endPoint = ends[1] - bounds().topLeft();
    }
    QPDFObjectHandle endings = dictionary.getKey("/LE");
    if (endings.isArray() && endings.getArrayNItems() >= 2) {
        m_startLineStyle = styleForName(endings.getArrayItem(0));
        m_endLineStyle = styleForName(endings.getArrayItem(1));
    }
    m_interiorColor = PDFAnnotationValues::color(dictionary.getKey("/IC"));
}

void PDFAnnotationLine::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    // Back to page coordinates: a start of (5, 5) with the origin at (50, 50) is written as (55,
    // 55).
    dictionary.replaceKey("/L", PDFAnnotationValues::pointArray(
                                    {m_startPoint + bounds().topLeft(), m_endPoint + bounds().topLeft()}));
    QPDFObjectHandle endings = QPDFObjectHandle::newArray();
    endings.appendItem(styleName(m_startLineStyle));
    endings.appendItem(styleName(m_endLineStyle));
    dictionary.replaceKey("/LE", endings);
    // An invalid colour takes the key out, so that a fill already in the dictionary does not stay.
    if (m_interiorColor.isValid())
        dictionary.replaceKey("/IC", PDFAnnotationValues::colorArray(m_interiorColor));
    else
        dictionary.removeKey("/IC");
}
