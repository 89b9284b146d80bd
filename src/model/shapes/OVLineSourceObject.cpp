/*
 * Stores a line record in an archive, reads it back and builds an OVLine from it. Its bounds are
 * an ordinary origin and size, unlike those of OVLine, so makeShape converts them before it hands
 * over the end shapes. The stroke attributes take a separate step, copyAttributesToShape, which
 * makeShape does not call.
 */
#include "OVLineSourceObject.h"

#include "OVLine.h"
#include "OVSourcePage.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVLineSourceObject::archiveClassNames() const
{
    // The most derived name comes first, followed by the base class's own list.
    return QStringList{QStringLiteral("OVLineSourceObject")} + OVGraphicSourceObject::archiveClassNames();
}

void OVLineSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVGraphicSourceObject::encodeWithCoder(coder);
    coder.encodeIntForKey(int(startShapeType), QStringLiteral("startShapeType"));
    coder.encodeFloatForKey(startShapeScale, QStringLiteral("startShapeScale"));
    coder.encodeIntForKey(int(endShapeType), QStringLiteral("endShapeType"));
    coder.encodeFloatForKey(endShapeScale, QStringLiteral("endShapeScale"));
    // An invalid colour leaves no key in the archive at all.
    if (startShapeFillColor.isValid())
        coder.encodeObjectForKey(QVariant::fromValue(startShapeFillColor), QStringLiteral("startShapeFillColor"));
    if (endShapeFillColor.isValid())
        coder.encodeObjectForKey(QVariant::fromValue(endShapeFillColor), QStringLiteral("endShapeFillColor"));
}

void OVLineSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVGraphicSourceObject::initWithCoder(coder);
    startShapeType = unsigned(coder.decodeInt64ForKey(QStringLiteral("startShapeType")));
    startShapeScale = coder.decodeFloatForKey(QStringLiteral("startShapeScale"));
    endShapeType = unsigned(coder.decodeInt64ForKey(QStringLiteral("endShapeType")));
    endShapeScale = coder.decodeFloatForKey(QStringLiteral("endShapeScale"));
    startShapeFillColor = coder.decodeColorForKey(QStringLiteral("startShapeFillColor"));
    endShapeFillColor = coder.decodeColorForKey(QStringLiteral("endShapeFillColor"));
}

std::shared_ptr<OVShape> OVLineSourceObject::makeShape(OVPDFPage &page) const
{
    const QRectF rect = bounds();
    const QPointF start = rect.topLeft();
    // The size becomes an absolute end point: origin (10, 20) with size 40 by 60 ends at (50, 80),
    // so the line's bounds carry 50 and 80 in their size fields.
    const QRectF startAndEnd = OVLine::boundsForPoints(start, start + QPointF(rect.width(), rect.height()));
    auto line = std::make_shared<OVLine>(&page, startAndEnd);
    line->setBounds(startAndEnd);
    line->setStartShapeType(startShapeType);
    line->setStartShapeScale(startShapeScale);
    line->setStartShapeFillColor(startShapeFillColor);
    line->setEndShapeType(endShapeType);
    line->setEndShapeScale(endShapeScale);
    line->setEndShapeFillColor(endShapeFillColor);
    return line;
}

void OVLineSourceObject::copyAttributesToShape(OVShape &shape) const
{
    shape.setOpacity(opacity);
    shape.setLineWidth(lineWidth);
    // A record without a stroke colour leaves the shape the one it already has.
    if (strokeColor.isValid())
        shape.setStrokeColor(strokeColor);
    shape.setLineJoinStyle(lineJoinStyle);
    shape.setLineCapStyle(lineCapStyle);
    shape.setStrokeStyle(strokePattern);
    // The dash pattern is derived from the same strokePattern as the style above, so the two
    // agree.
    shape.setDashPattern(OVSourcePage::dashPattern(strokePattern));
    shape.setLocked(locked);
}
