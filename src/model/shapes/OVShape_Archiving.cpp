/*
 * Writes a shape's fields to a keyed archive, reads them back, and copies them to another shape.
 * Each of the three functions lists the fields by hand, so a new stored field needs a line in all
 * of them, with the same key for writing and reading. The drawn path and the rotation transform
 * are not archived: loading and copying both end by rebuilding what depends on the fields, which
 * is why those calls come last.
 */
#include "OVShape.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/VariantNumbers.h"

namespace {

// Gives the archive a list of plain doubles, so {5, 2} becomes a two-element variant list. An
// empty pattern becomes an invalid QVariant, not an empty list.
QVariant dashPatternObject(const QList<double> &pattern)
{
    if (pattern.isEmpty())
        return QVariant();
    QVariantList numbers;
    for (const double length : pattern)
        numbers.append(length);
    return numbers;
}

// Keeps the archived order, since positions alternate between dash and gap. One element that is
// not a number rejects the whole pattern by throwing, and the exception passes through
// initWithCoder.
QList<double> decodeDashPattern(KeyedUnarchiver &coder)
{
    QList<double> pattern;
    for (const QVariant &element : coder.decodeArrayForKey(QStringLiteral("dashPattern"))) {
        if (!isNumericVariant(element))
            throw ArchiveError(QStringLiteral(
                "The archive is damaged: the dash pattern of a drawing object holds something other than numbers."));
        pattern.append(element.toDouble());
    }
    return pattern;
}

} // namespace

void OVShape::encodeWithCoder(KeyedArchiver &coder) const
{
    // These are the bounds before turning. The angle is stored separately below, so the reader can
    // derive the turned outline from the two.
    coder.encodeRectForKey(m_bounds, QStringLiteral("bounds"));
    coder.encodeBoolForKey(m_constrainsProportions, QStringLiteral("constrainsProportions"));
    coder.encodeBoolForKey(m_drawsFill, QStringLiteral("drawsFill"));
    // Stroke, join and cap styles are unsigned in memory and travel as 64-bit integers;
    // initWithCoder narrows them back with a cast and does no range check. A join or cap number it
    // does not know is drawn with the default of penJoin or penCap.
    coder.encodeInt64ForKey(m_strokeStyle, QStringLiteral("strokeStyle"));
    coder.encodeFloatForKey(m_rotation, QStringLiteral("rotation"));
    coder.encodeFloatForKey(m_lineWidth, QStringLiteral("lineWidth"));
    coder.encodeInt64ForKey(m_lineJoinStyle, QStringLiteral("lineJoinStyle"));
    coder.encodeInt64ForKey(m_lineCapStyle, QStringLiteral("lineCapStyle"));
    coder.encodeFloatForKey(m_opacity, QStringLiteral("opacity"));
    coder.encodeObjectForKey(m_strokeColor, QStringLiteral("strokeColor"));
    coder.encodeObjectForKey(m_fillColor, QStringLiteral("fillColor"));
    coder.encodeIntForKey(m_fillBlendMode, QStringLiteral("fillBlendMode"));
    coder.encodeFloatForKey(m_horizontalCornerRadius, QStringLiteral("horizontalCornerRadius"));
    coder.encodeFloatForKey(m_verticalCornerRadius, QStringLiteral("verticalCornerRadius"));
    coder.encodeObjectForKey(dashPatternObject(m_dashPattern), QStringLiteral("dashPattern"));
    coder.encodeBoolForKey(m_usesEvenOddRule, QStringLiteral("usesEvenOddRule"));
    coder.encodeSizeForKey(m_originalSize, QStringLiteral("originalSize"));
    coder.encodeBoolForKey(m_locked, QStringLiteral("locked"));
    coder.encodeBoolForKey(m_linkStrokePatternToLineWidth, QStringLiteral("linkStrokePatternToLineWidth"));
    coder.encodeFloatForKey(m_strokePatternPhase, QStringLiteral("strokePatternPhase"));
    // The callout is part of what the user drew: it is kept with the rest.
    coder.encodeBoolForKey(m_hasCallout, QStringLiteral("hasCallout"));
    coder.encodeBoolForKey(m_hasCalloutKnee, QStringLiteral("hasCalloutKnee"));
    coder.encodePointForKey(m_calloutStart, QStringLiteral("calloutStart"));
    coder.encodePointForKey(m_calloutEnd, QStringLiteral("calloutEnd"));
    coder.encodePointForKey(m_calloutKnee, QStringLiteral("calloutKnee"));
}

// Apart from the bounds, fields are assigned directly and not through the undoableSet methods, so
// filling them records no undo step and leaves the last used attributes alone.
void OVShape::initWithCoder(KeyedUnarchiver &coder)
{
    setBounds(coder.decodeRectForKey(QStringLiteral("bounds")));
    m_constrainsProportions = coder.decodeBoolForKey(QStringLiteral("constrainsProportions"));
    m_drawsFill = coder.decodeBoolForKey(QStringLiteral("drawsFill"));
    m_strokeStyle = unsigned(coder.decodeInt64ForKey(QStringLiteral("strokeStyle")));
    m_rotation = coder.decodeFloatForKey(QStringLiteral("rotation"));
    m_lineWidth = coder.decodeFloatForKey(QStringLiteral("lineWidth"));
    m_lineJoinStyle = unsigned(coder.decodeInt64ForKey(QStringLiteral("lineJoinStyle")));
    m_lineCapStyle = unsigned(coder.decodeInt64ForKey(QStringLiteral("lineCapStyle")));
    m_opacity = coder.decodeFloatForKey(QStringLiteral("opacity"));
    m_strokeColor = coder.decodeColorForKey(QStringLiteral("strokeColor"));
    m_fillColor = coder.decodeColorForKey(QStringLiteral("fillColor"));
    m_fillBlendMode = coder.decodeIntForKey(QStringLiteral("fillBlendMode"));
    m_horizontalCornerRadius = coder.decodeFloatForKey(QStringLiteral("horizontalCornerRadius"));
    m_verticalCornerRadius = coder.decodeFloatForKey(QStringLiteral("verticalCornerRadius"));
    // This can throw. The fields above are then already overwritten while those below still hold
    // their old values and the path has not been rebuilt, so the caller must not go on using the
    // shape.
    m_dashPattern = decodeDashPattern(coder);
    m_usesEvenOddRule = coder.decodeBoolForKey(QStringLiteral("usesEvenOddRule"));
    m_originalSize = coder.decodeSizeForKey(QStringLiteral("originalSize"));
    m_locked = coder.decodeBoolForKey(QStringLiteral("locked"));
    m_linkStrokePatternToLineWidth = coder.decodeBoolForKey(QStringLiteral("linkStrokePatternToLineWidth"));
    m_strokePatternPhase = coder.decodeFloatForKey(QStringLiteral("strokePatternPhase"));
    m_hasCallout = coder.decodeBoolForKey(QStringLiteral("hasCallout"));
    m_hasCalloutKnee = coder.decodeBoolForKey(QStringLiteral("hasCalloutKnee"));
    m_calloutStart = coder.decodePointForKey(QStringLiteral("calloutStart"));
    m_calloutEnd = coder.decodePointForKey(QStringLiteral("calloutEnd"));
    m_calloutKnee = coder.decodePointForKey(QStringLiteral("calloutKnee"));
    // Needs the bounds, angle and corner radii decoded above. The transform is brought up to date
    // before the turned path is taken and cached, because drawing and hit testing use m_drawnPath
    // and do not compute it again.
    rotateTransform();
    m_drawnPath = rotatedPath();
}

// Writes straight into the copy's fields, without undo or announcements. Bounds, page and group
// are not among them, so the copy keeps its own and the caller decides where it lies.
void OVShape::copyShapeFieldsTo(OVShape &copy) const
{
    copy.m_constrainsProportions = m_constrainsProportions;
    copy.m_drawsFill = m_drawsFill;
    copy.m_strokeStyle = m_strokeStyle;
    copy.m_rotation = m_rotation;
    copy.m_lineWidth = m_lineWidth;
    copy.m_lineJoinStyle = m_lineJoinStyle;
    copy.m_lineCapStyle = m_lineCapStyle;
    copy.m_opacity = m_opacity;
    copy.m_strokeColor = m_strokeColor;
    copy.m_fillColor = m_fillColor;
    copy.m_fillBlendMode = m_fillBlendMode;
    copy.m_horizontalCornerRadius = m_horizontalCornerRadius;
    copy.m_verticalCornerRadius = m_verticalCornerRadius;
    copy.m_dashPattern = m_dashPattern;
    copy.m_usesEvenOddRule = m_usesEvenOddRule;
    copy.m_originalSize = m_originalSize;
    copy.m_locked = m_locked;
    copy.m_linkStrokePatternToLineWidth = m_linkStrokePatternToLineWidth;
    copy.m_strokePatternPhase = m_strokePatternPhase;
    copy.m_hasCallout = m_hasCallout;
    copy.m_hasCalloutKnee = m_hasCalloutKnee;
    copy.m_calloutStart = m_calloutStart;
    copy.m_calloutEnd = m_calloutEnd;
    copy.m_calloutKnee = m_calloutKnee;
    // The drawn path is not copied with the fields, since it belongs to the source's bounds. The
    // transform and then the refresh run on the copy once its angle and radii are in place.
    copy.rotateTransform();
    copy.refresh();
}
