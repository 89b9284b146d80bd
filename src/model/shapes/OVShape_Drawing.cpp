#include "OVShape.h"

#include "NSBezierPath_RoundRect.h"
#include "OVBlendMode.h"
#include "OVLine.h"
#include "OVShapeGeometry.h"
#include "model/pages/OVOutputRecorder.h"
#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/core/VariantNumbers.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

Qt::PenJoinStyle penJoin(unsigned style)
{
    switch (style) {
    case 1:
        return Qt::RoundJoin;
    case 2:
        return Qt::BevelJoin;
    default:
        return Qt::MiterJoin;
    }
}

Qt::PenCapStyle penCap(unsigned style)
{
    switch (style) {
    case 1:
        return Qt::RoundCap;
    case 2:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

// The painter's own miter limit is 2; PDF's and the platform's default is 10.
constexpr double platformMiterLimit = 10;

QRectF squareAround(const QPointF &point, float scale)
{
    const double half = 3.5 / scale;
    return QRectF(point.x() - half, point.y() - half, 7 / scale, 7 / scale);
}

} // namespace

const QList<QList<double>> &OVShape::dashPatterns()
{
    static const QList<QList<double>> patterns = {{5, 2}, {5, 4}, {3, 6}, {2, 2}, {1, 2}, {5, 2, 2, 2}};
    return patterns;
}

QList<double> OVShape::dashLengths() const
{
    const double factor = m_linkStrokePatternToLineWidth && m_lineWidth != 0 ? m_lineWidth : 1;
    QList<double> lengths;
    lengths.reserve(m_dashPattern.size());
    for (const double element : m_dashPattern)
        lengths.append(double(saturatingInt64(element)) * factor);
    return lengths;
}

QPen OVShape::solidPen(const QColor &color) const
{
    QPen pen(colorWithOpacity(color), std::max(0.0f, m_lineWidth));
    pen.setJoinStyle(penJoin(m_lineJoinStyle));
    pen.setCapStyle(penCap(m_lineCapStyle));
    pen.setMiterLimit(platformMiterLimit);
    return pen;
}

QPen OVShape::strokePen(const QColor &color) const
{
    QPen pen = solidPen(color);
    QList<double> lengths = dashLengths();
    // A pattern that cannot dash (nothing but gaps of no length, or negative
    // lengths) strokes solid rather than stalling the dasher.
    const bool dashes = std::any_of(lengths.begin(), lengths.end(), [](double l) { return l > 0; })
        && std::none_of(lengths.begin(), lengths.end(), [](double l) { return l < 0; });
    if (!dashes)
        return pen;
    // An odd count repeats with dashes and gaps exchanged, as PDF dashes do.
    if (lengths.size() % 2 != 0)
        lengths.append(lengths);
    // The painter measures dashes in pen widths; a width of 0 is one unit.
    const double unit = pen.widthF() > 0 ? pen.widthF() : 1;
    for (double &length : lengths)
        length /= unit;
    pen.setDashPattern(lengths);
    pen.setDashOffset(m_strokePatternPhase / unit);
    return pen;
}

QColor OVShape::colorWithOpacity(const QColor &color) const
{
    QColor result = color;
    result.setAlphaF(std::clamp(float(color.alphaF()) * m_opacity, 0.0f, 1.0f));
    return result;
}

void OVShape::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    drawStrokeAndFill(painter);
    if (m_hasCallout)
        drawCalloutWithBox(painter, box);
}

void OVShape::drawStrokeAndFill(QPainter *painter) const
{
    strokeAndFillPath(painter, m_drawnPath);
}

void OVShape::strokeAndFillPath(QPainter *painter, const QPainterPath &path) const
{
    QPainterPath outline = path;
    outline.setFillRule(m_usesEvenOddRule ? Qt::OddEvenFill : Qt::WindingFill);
    if (m_drawsFill && m_fillColor.isValid() && m_fillPass != FillPass::AllButNamedBlendedFill) {
        painter->save();
        // Alone, the fill is painted plainly: its group carries the mode.
        if (const auto mode = OVCompositionModeForBlendMode(m_fillBlendMode); mode && m_fillPass == FillPass::All)
            painter->setCompositionMode(*mode);
        painter->fillPath(outline, colorWithOpacity(m_fillColor));
        painter->restore();
    }
    if (m_strokeStyle != NoStroke && m_strokeColor.isValid() && m_fillPass != FillPass::NamedBlendedFillOnly)
        painter->strokePath(outline, strokePen(m_strokeColor));
}

bool OVShape::hasNamedBlendedFill() const
{
    return m_drawsFill && m_fillColor.isValid() && !OVPDFBlendModeName(m_fillBlendMode).isEmpty();
}

void OVShape::paintInFillPass(FillPass pass, const std::function<void()> &paint) const
{
    m_fillPass = pass;
    paint();
    m_fillPass = FillPass::All;
}

OVOutputFragment OVShape::namedBlendedFillFragment() const
{
    const auto fill = OVOutputRecorder::recordedItem(
        [this](QPainter *painter) { paintInFillPass(FillPass::NamedBlendedFillOnly, [&] { drawStrokeAndFill(painter); }); });
    if (!fill)
        return {};
    PDFComposerGroupItem::Style style;
    style.blendMode = OVPDFBlendModeName(m_fillBlendMode);
    return {nullptr, std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{fill}, style)};
}

std::vector<OVOutputFragment> OVShape::strokeAndFillOutputFragments() const
{
    if (!hasNamedBlendedFill())
        return {{[this](QPainter *painter) { drawStrokeAndFill(painter); }, nullptr}};
    return {namedBlendedFillFragment(), {[this](QPainter *painter) {
                                          paintInFillPass(FillPass::AllButNamedBlendedFill,
                                                          [&] { drawStrokeAndFill(painter); });
                                      },
                                      nullptr}};
}

std::vector<OVOutputFragment> OVShape::outputFragmentsWithBox(PDFDisplayBox box) const
{
    if (!hasNamedBlendedFill())
        return OVPageObject::outputFragmentsWithBox(box);
    // The fill is drawn first, under the stroke and the callout.
    return {namedBlendedFillFragment(), {[this, box](QPainter *painter) {
                                          paintInFillPass(FillPass::AllButNamedBlendedFill,
                                                          [&] { drawWithBox(painter, box); });
                                      },
                                      nullptr}};
}

void OVShape::drawCalloutWithBox(QPainter *painter, PDFDisplayBox box) const
{
    const auto leader = [&](const QPointF &from, const QPointF &to) {
        auto line = std::make_unique<OVLine>(m_page, OVLine::boundsForPoints(from, to));
        line->setLineWidth(m_lineWidth);
        line->setStrokeColor(m_strokeColor);
        line->setStrokeStyle(m_strokeStyle);
        line->setDashPattern(m_dashPattern);
        line->setLinkStrokePatternToLineWidth(m_linkStrokePatternToLineWidth);
        line->setStrokePatternPhase(m_strokePatternPhase);
        line->setLineCapStyle(m_lineCapStyle);
        line->setLineJoinStyle(m_lineJoinStyle);
        line->setFillColor(m_fillColor);
        line->setDrawsFill(m_drawsFill);
        line->setFillBlendMode(m_fillBlendMode);
        line->setOpacity(m_opacity);
        return line;
    };
    const QPointF bend = m_hasCalloutKnee ? m_calloutKnee : m_calloutStart;
    if (m_hasCalloutKnee)
        leader(m_calloutStart, bend)->drawWithBox(painter, box);
    auto last = leader(bend, m_calloutEnd);
    last->setEndShapeType(OVLineEndCurvedArrow);
    last->setEndShapeFillColor(m_strokeColor);
    last->drawWithBox(painter, box);
}

bool OVShape::hasPointInRect(const QRectF &rect) const
{
    return OV_intersectsRect(m_drawnPath, rect, m_lineWidth);
}

QList<QRectF> OVShape::selectionThumbsForScaleFactor(float scale) const
{
    const QRectF &b = m_bounds;
    const QPointF points[] = {
        {b.left(), b.top()},                     {b.right(), b.top()},
        {b.right(), b.bottom()},                 {b.left(), b.bottom()},
        {b.left() + b.width() / 2, b.bottom()},  {b.right(), b.top() + b.height() / 2},
        {b.left() + b.width() / 2, b.top()},     {b.left(), b.top() + b.height() / 2},
    };
    const QTransform turn = transformForRotation(m_rotation);
    QList<QRectF> handles;
    for (const QPointF &point : points)
        handles.append(squareAround(turn.map(point), scale));
    if (m_hasCallout) {
        handles.append(squareAround(m_calloutEnd, scale));
        if (m_hasCalloutKnee)
            handles.append(squareAround(m_calloutKnee, scale));
    }
    return handles;
}
