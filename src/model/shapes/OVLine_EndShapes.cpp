/*
 * Builds, places and paints the shapes at the two ends of a line. Each outline is first laid out
 * as if the line pointed right, then turned about its end point by the line's angle in whole
 * degrees. The segment is shortened to the join points, which are turned by that same angle so
 * that they stay in line with the outlines. The distances in joinDistance therefore depend on the
 * figures in endShapePath, and a change to one calls for a look at the other.
 */
#include "OVLine.h"


#include <QPainter>
#include <QPen>

namespace {

// How far from its end point an end shape meets the segment, in the line's
// frame: k the end's scale, w the line width.
double joinDistance(quint32 type, double k, double w)
{
    // The open shapes and the bar let the segment run right up to the end point; the others stop
    // it at their back.
    switch (type) {
    case OVLineEndNone:
    case OVLineEndBar:
    case OVLineEndOpenArrow:
    case OVLineEndDoubleOpenArrow:
    case OVLineEndBarOpenArrow:
        return 0;
    case OVLineEndDoubleClosedArrow:
        return 16 * k;
    case OVLineEndBarClosedArrow:
        return w + 8 * k;
    case OVLineEndCurvedArrow:
        // This is where the curved back crosses the line's axis: halfway along the cubic, x is (8
        // + 3 * 5 + 3 * 5 + 8) / 8 = 5.75.
        return 5.75 * k;
    case OVLineEndBarCurvedArrow:
        return w + 5.75 * k;
    default:
        return 8 * k;
    }
}

} // namespace

unsigned OVLine::wholeDegreeAngle() const
{
    // A line pointing right (360) leaves its ends unturned.
    return unsigned(angle()) % 360;
}

void OVLine::rotatePathAtPointByDegrees(QPainterPath &path, const QPointF &point, unsigned degrees)
{
    if (degrees == 0)
        return;
    // Qt applies the last call first: the point moves to the origin, the path turns, and the point
    // moves back.
    path = QTransform().translate(point.x(), point.y()).rotate(degrees).translate(-point.x(), -point.y()).map(path);
}

QPainterPath OVLine::endShapePath(quint32 type, float scale, const QPointF &end, double along) const
{
    const double k = scale;
    const double w = lineWidth();
    // A point given along the line (away from it) and across it.
    const auto at = [&](double a, double c) { return end + QPointF(along * a, c); };
    QPainterPath shape;
    // With k = 1, back = 0 and a start at (0, 0), the tip is (0, 0) and the back corners are (8,
    // 4) and (8, -4), on the side of the other end.
    const auto closedArrow = [&](double back) {
        shape.moveTo(at(back, 0));
        shape.lineTo(at(back + 8 * k, 4 * k));
        shape.lineTo(at(back + 8 * k, -4 * k));
        shape.closeSubpath();
    };
    const auto curvedArrow = [&](double back) {
        shape.moveTo(at(back, 0));
        shape.lineTo(at(back + 8 * k, 4 * k));
        shape.cubicTo(at(back + 5 * k, 2 * k), at(back + 5 * k, -2 * k), at(back + 8 * k, -4 * k));
        shape.closeSubpath();
    };
    // The subpath stays open, so stroking it draws two barbs and no back edge.
    const auto openArrow = [&](double back) {
        shape.moveTo(at(back + 8 * k, 4 * k));
        shape.lineTo(at(back, 0));
        shape.lineTo(at(back + 8 * k, -4 * k));
    };
    // The bar before an arrow reaches half a line width further each way.
    const auto bar = [&](double overhang) {
        shape.moveTo(at(0, 4 * k + overhang));
        shape.lineTo(at(0, -4 * k - overhang));
    };
    switch (type) {
    case OVLineEndClosedArrow:
        closedArrow(0);
        break;
    case OVLineEndDoubleClosedArrow:
        closedArrow(0);
        // The second tip sits half a line width behind the first arrow's back: k = 1 and w = 2 put
        // it at 9.
        closedArrow(8 * k + w / 2);
        break;
    case OVLineEndBarClosedArrow:
        bar(w / 2);
        // The arrow starts one line width behind the bar, which itself stands on the end point.
        closedArrow(w);
        break;
    case OVLineEndCurvedArrow:
        curvedArrow(0);
        break;
    case OVLineEndBarCurvedArrow:
        bar(w / 2);
        curvedArrow(w);
        break;
    case OVLineEndBar:
        bar(0);
        break;
    case OVLineEndOpenArrow:
        openArrow(0);
        break;
    case OVLineEndDoubleOpenArrow:
        openArrow(0);
        openArrow(8 * k);
        break;
    case OVLineEndBarOpenArrow:
        bar(w / 2);
        openArrow(w);
        break;
    case OVLineEndCircle:
        // At the line's end, along is -1 and the second corner lies left of the first;
        // normalized() turns that negative width positive.
        shape.addEllipse(QRectF(at(0, -4 * k), at(8 * k, 4 * k)).normalized());
        break;
    case OVLineEndSquare:
        shape.addRect(QRectF(at(0, -4 * k), at(8 * k, 4 * k)).normalized());
        break;
    default:
        break;
    }
    rotatePathAtPointByDegrees(shape, end, wholeDegreeAngle());
    return shape;
}

QPointF OVLine::joinPoint(quint32 type, float scale, const QPointF &end, double along) const
{
    const double distance = joinDistance(type, scale, lineWidth());
    // QPainterPath drops a lineTo that goes nowhere, so without this return a zero distance would
    // leave no element 1 to read below.
    if (distance == 0)
        return end;
    QPainterPath toJoin;
    toJoin.moveTo(end);
    toJoin.lineTo(end + QPointF(along * distance, 0));
    rotatePathAtPointByDegrees(toJoin, end, wholeDegreeAngle());
    // Element 0 is the moveTo and element 1 the turned join. A closed arrow with scale 1 at the
    // start (0, 0) of a line pointing straight up joins at (0, 8).
    return toJoin.elementAt(1);
}

QPainterPath OVLine::pathForStartShape() const
{
    return endShapePath(m_startShapeType, m_startShapeScale, startPoint(), 1);
}

QPainterPath OVLine::pathForEndShape() const
{
    return endShapePath(m_endShapeType, m_endShapeScale, endPoint(), -1);
}

QPointF OVLine::pointForStartShapeJoin() const
{
    return joinPoint(m_startShapeType, m_startShapeScale, startPoint(), 1);
}

QPointF OVLine::pointForEndShapeJoin() const
{
    return joinPoint(m_endShapeType, m_endShapeScale, endPoint(), -1);
}

void OVLine::drawWithBox(QPainter *painter, PDFDisplayBox) const
{
    painter->save();
    QPainterPath segment;
    // Starting at the join keeps the stroke from showing through the end shape or past its tip.
    segment.moveTo(m_startShapeType != OVLineEndNone ? pointForStartShapeJoin() : startPoint());
    segment.lineTo(m_endShapeType != OVLineEndNone ? pointForEndShapeJoin() : endPoint());
    // A filled line shows its fill colour in the gaps of a dashed stroke.
    if (drawsFill() && fillColor().isValid())
        paintFill(painter, [&] { painter->strokePath(segment, solidPen(fillColor())); });
    if (paintsLayer(FillLayer::OverFill)) {
        // The segment is stroked whatever the stroke style: a line is its stroke.
        if (strokeColor().isValid())
            painter->strokePath(segment, strokePen(strokeColor()));
        drawEndShape(painter, m_startShapeType, pathForStartShape(), m_startShapeFillColor);
        drawEndShape(painter, m_endShapeType, pathForEndShape(), m_endShapeFillColor);
    }
    painter->restore();
}

void OVLine::drawEndShape(QPainter *painter, quint32 type, const QPainterPath &shape, const QColor &fill) const
{
    if (type == OVLineEndNone)
        return;
    // The fill goes down first so that the outline stays whole on top of it.
    if (fill.isValid())
        painter->fillPath(shape, colorWithOpacity(fill));
    // Unlike the segment, an end's outline is left out when the style is NoStroke, and its pen is
    // solid even on a dashed line.
    if (strokeStyle() != NoStroke && strokeColor().isValid())
        painter->strokePath(shape, solidPen(strokeColor()));
}

std::vector<OVOutputFragment> OVLine::outputFragmentsWithBox(PDFDisplayBox box) const
{
    // The fragments come from the same drawWithBox that paints the line, so a change there reaches
    // both.
    return fillLayerOutputFragments([this, box](QPainter *painter) { drawWithBox(painter, box); });
}
