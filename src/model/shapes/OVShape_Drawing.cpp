/*
 * Paints a shape with its callout, and produces the same picture as output fragments. The painting
 * comes together in strokeAndFillPath, which draws the cached, already turned path. For a fill
 * whose blend mode has a PDF name, fillLayerOutputFragments replays one paint function per layer,
 * with m_paintedLayer telling paintsLayer what to let through, so that the fill can become a
 * blended group of its own. That field is shared state set around each replay, so two paintings of
 * one shape must not overlap. Callouts are drawn by temporary OVLine objects.
 */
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

// Join and cap numbers follow PDF: 0 is miter or butt, 1 round, 2 bevel or square. Unknown numbers
// are drawn like 0.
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

// Dividing by the scale keeps a handle the same size on screen: at scale 2 it is 3.5 page units
// wide, which shows as 7.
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

// Lengths pass through a 64-bit integer, so fractions are lost. When linked to the line width they
// are multiplied by it: {5, 2} at width 3 gives {15, 6}. Width 0 counts as factor 1, or all
// lengths would vanish.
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
    // Negative widths count as 0, which Qt draws as a one-pixel cosmetic line.
    QPen pen(colorWithOpacity(color), std::max(0.0f, m_lineWidth));
    pen.setJoinStyle(penJoin(m_lineJoinStyle));
    pen.setCapStyle(penCap(m_lineCapStyle));
    pen.setMiterLimit(platformMiterLimit);
    return pen;
}

// Dashes come from m_dashPattern alone; the stroke style is not consulted here. An empty pattern
// fails the first test below and strokes solid.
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
    // An unlinked {5, 2} at width 2 becomes {2.5, 1}, which the painter multiplies back to 5 and
    // 2. The phase is divided the same way because Qt measures the offset in pen widths too.
    for (double &length : lengths)
        length /= unit;
    pen.setDashPattern(lengths);
    pen.setDashOffset(m_strokePatternPhase / unit);
    return pen;
}

QColor OVShape::colorWithOpacity(const QColor &color) const
{
    QColor result = color;
    // Opacity multiplies the colour's own alpha, so 0.5 and 0.5 give 0.25. The clamp keeps the
    // product in the range setAlphaF accepts.
    result.setAlphaF(std::clamp(float(color.alphaF()) * m_opacity, 0.0f, 1.0f));
    return result;
}

void OVShape::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    drawStrokeAndFill(painter);
    if (m_hasCallout && paintsLayer(FillLayer::OverFill))
        drawCalloutWithBox(painter, box);
}

void OVShape::drawStrokeAndFill(QPainter *painter) const
{
    strokeAndFillPath(painter, m_drawnPath);
}

// The fill rule is stored in the path, so it is set on a copy. The fill goes first and the stroke
// covers its edge; an invalid colour means the part is not painted.
void OVShape::strokeAndFillPath(QPainter *painter, const QPainterPath &path) const
{
    QPainterPath outline = path;
    outline.setFillRule(m_usesEvenOddRule ? Qt::OddEvenFill : Qt::WindingFill);
    if (m_drawsFill && m_fillColor.isValid())
        paintFill(painter, [&] { painter->fillPath(outline, colorWithOpacity(m_fillColor)); });
    if (m_strokeStyle != NoStroke && m_strokeColor.isValid() && paintsLayer(FillLayer::OverFill))
        painter->strokePath(outline, strokePen(m_strokeColor));
}

// With no layer chosen, as in ordinary drawing, everything is painted in one pass.
bool OVShape::paintsLayer(FillLayer layer) const
{
    return !m_paintedLayer || *m_paintedLayer == layer;
}

void OVShape::paintFill(QPainter *painter, const std::function<void()> &fill) const
{
    if (!paintsLayer(FillLayer::Fill))
        return;
    painter->save();
    // In a layered pass the blend mode belongs to the group that holds the fill, so it is not
    // applied here as well. Save and restore keep it from reaching the stroke.
    if (const auto mode = OVCompositionModeForBlendMode(m_fillBlendMode); mode && !m_paintedLayer)
        painter->setCompositionMode(*mode);
    fill();
    painter->restore();
}

bool OVShape::hasNamedBlendedFill() const
{
    return m_drawsFill && m_fillColor.isValid() && !OVPDFBlendModeName(m_fillBlendMode).isEmpty();
}

// Without a named blend mode the paint function is passed on whole as one fragment. Otherwise the
// result is what lies under the fill, the fill, and what lies over it, in that order. The layer
// functions hold a bare pointer to this shape, which must outlive the fragments.
std::vector<OVOutputFragment> OVShape::fillLayerOutputFragments(const std::function<void(QPainter *)> &paint) const
{
    if (!hasNamedBlendedFill())
        return {{paint, nullptr}};
    const auto inLayer = [this, paint](FillLayer layer) {
        return [this, paint, layer](QPainter *painter) {
            m_paintedLayer = layer;
            paint(painter);
            m_paintedLayer.reset();
        };
    };
    std::vector<OVOutputFragment> fragments{{inLayer(FillLayer::UnderFill), nullptr}};
    // The fill is recorded right now, while the other two layers paint only when their function is
    // called. If nothing was recorded, the group is left out.
    if (const auto fill = OVOutputRecorder::recordedItem(inLayer(FillLayer::Fill))) {
        PDFComposerGroupItem::Style style;
        style.blendMode = OVPDFBlendModeName(m_fillBlendMode);
        fragments.push_back({nullptr, std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{fill}, style)});
    }
    fragments.push_back({inLayer(FillLayer::OverFill), nullptr});
    return fragments;
}

std::vector<OVOutputFragment> OVShape::strokeAndFillOutputFragments() const
{
    return fillLayerOutputFragments([this](QPainter *painter) { drawStrokeAndFill(painter); });
}

// Callout fragments come last, so the leader lies over the shape as it does in drawWithBox.
std::vector<OVOutputFragment> OVShape::outputFragmentsWithBox(PDFDisplayBox box) const
{
    std::vector<OVOutputFragment> fragments = strokeAndFillOutputFragments();
    const std::vector<OVOutputFragment> callout = calloutOutputFragments(box);
    fragments.insert(fragments.end(), callout.begin(), callout.end());
    return fragments;
}

std::vector<OVOutputFragment> OVShape::calloutOutputFragments(PDFDisplayBox box) const
{
    if (!m_hasCallout)
        return {};
    std::vector<OVOutputFragment> fragments;
    for (const std::shared_ptr<OVLine> &line : calloutLines()) {
        for (OVOutputFragment fragment : line->outputFragmentsWithBox(box)) {
            // The leader is made for this writing only: its painting keeps it.
            if (fragment.paint)
                fragment.paint = [line, paint = fragment.paint](QPainter *painter) { paint(painter); };
            fragments.push_back(std::move(fragment));
        }
    }
    return fragments;
}

// Builds the leader anew for each call: start to knee and knee to end with a knee, otherwise one
// line from start to end. The lines take the shape's current stroke, fill and opacity, so nothing
// has to be kept in step with later changes.
std::vector<std::shared_ptr<OVLine>> OVShape::calloutLines() const
{
    const auto leader = [&](const QPointF &from, const QPointF &to) {
        auto line = std::make_shared<OVLine>(m_page, OVLine::boundsForPoints(from, to));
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
    std::vector<std::shared_ptr<OVLine>> lines;
    const QPointF bend = m_hasCalloutKnee ? m_calloutKnee : m_calloutStart;
    if (m_hasCalloutKnee)
        lines.push_back(leader(m_calloutStart, bend));
    auto last = leader(bend, m_calloutEnd);
    // Only the line that reaches the callout's end carries the arrowhead, filled in the stroke
    // colour to match the leader.
    last->setEndShapeType(OVLineEndCurvedArrow);
    last->setEndShapeFillColor(m_strokeColor);
    lines.push_back(std::move(last));
    return lines;
}

void OVShape::drawCalloutWithBox(QPainter *painter, PDFDisplayBox box) const
{
    for (const std::shared_ptr<OVLine> &line : calloutLines())
        line->drawWithBox(painter, box);
}

// m_drawnPath is already turned, so the rectangle is tested in page coordinates as it is.
bool OVShape::hasPointInRect(const QRectF &rect) const
{
    return OV_intersectsRect(m_drawnPath, rect, m_lineWidth);
}

// The order is fixed: four corners, four edge middles, then the callout's end and its knee, at
// most ten in all. Code that picks a handle by index depends on it.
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
    handles.reserve(10);
    for (const QPointF &point : points)
        handles.append(squareAround(turn.map(point), scale));
    if (m_hasCallout) {
        // Callout points are stored in page coordinates and do not turn with the shape, so they
        // skip the transform used above.
        handles.append(squareAround(m_calloutEnd, scale));
        if (m_hasCalloutKnee)
            handles.append(squareAround(m_calloutKnee, scale));
    }
    return handles;
}
