/*
 * Carries a page object's geometry, style and links from its archive to the drawing object it
 * becomes. initWithCoder fills the public fields, then hands a nested archive to readLinks, which
 * rebuilds the list that linkRects reads. Conversion takes two calls in order: makeShape creates
 * the shape, then copyAttributesToShape gives it the record's style. The base makeShape returns
 * null, so a caller has to test the result before copying, as OVSourcePage::insertablePage does.
 */
#include "OVSourceObject.h"

#include "OVShape.h"
#include "OVSourcePage.h"
#include "TypedStreamUnarchiver.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVSourceObject::archiveClassNames() const
{
    return {QStringLiteral("OVSourceObject"), QStringLiteral("NSObject")};
}

// Writes every field it reads, so that a record written reads back whole.
void OVSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeStringForKey(name, QStringLiteral("name"));
    coder.encodePointForKey(origin, QStringLiteral("origin"));
    coder.encodeSizeForKey(originalSize, QStringLiteral("originalSize"));
    coder.encodeSizeForKey(size, QStringLiteral("size"));
    coder.encodeSizeForKey(scale, QStringLiteral("scale"));
    coder.encodeFloatForKey(rotation, QStringLiteral("rotation"));
    coder.encodeFloatForKey(opacity, QStringLiteral("opacity"));
    coder.encodeFloatForKey(lineWidth, QStringLiteral("lineWidth"));
    // An unset colour writes no key at all, rather than a colour that would later override the
    // shape's own.
    if (strokeColor.isValid())
        coder.encodeObjectForKey(QVariant::fromValue(strokeColor), QStringLiteral("strokeColor"));
    if (fillColor.isValid())
        coder.encodeObjectForKey(QVariant::fromValue(fillColor), QStringLiteral("fillColor"));
    coder.encodeBoolForKey(drawsFill, QStringLiteral("drawsFill"));
    coder.encodeBoolForKey(drawsStroke, QStringLiteral("drawsStroke"));
    coder.encodeIntForKey(int(strokePattern), QStringLiteral("strokePattern"));
    coder.encodeIntForKey(int(lineCapStyle), QStringLiteral("lineCapStyle"));
    coder.encodeIntForKey(int(lineJoinStyle), QStringLiteral("lineJoinStyle"));
    coder.encodeBoolForKey(locked, QStringLiteral("locked"));
    coder.encodeBoolForKey(constrainsProportions, QStringLiteral("constrainsProportions"));
}

void OVSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    name = coder.decodeStringForKey(QStringLiteral("name"));
    origin = coder.decodePointForKey(QStringLiteral("origin"));
    originalSize = coder.decodeSizeForKey(QStringLiteral("originalSize"));
    size = coder.decodeSizeForKey(QStringLiteral("size"));
    scale = coder.decodeSizeForKey(QStringLiteral("scale"));
    // A scale of 0 by 0 would flatten the object, so it becomes 1 by 1. A scale with a single zero
    // side, such as 0 by 2, is kept as read.
    if (scale.width() == 0 && scale.height() == 0)
        scale = QSizeF(1, 1);
    rotation = coder.decodeFloatForKey(QStringLiteral("rotation"));
    opacity = coder.decodeFloatForKey(QStringLiteral("opacity"));
    lineWidth = coder.decodeFloatForKey(QStringLiteral("lineWidth"));
    strokeColor = coder.decodeColorForKey(QStringLiteral("strokeColor"));
    fillColor = coder.decodeColorForKey(QStringLiteral("fillColor"));
    drawsFill = coder.decodeBoolForKey(QStringLiteral("drawsFill"));
    drawsStroke = coder.decodeBoolForKey(QStringLiteral("drawsStroke"));
    strokePattern = unsigned(coder.decodeInt64ForKey(QStringLiteral("strokePattern")));
    lineCapStyle = unsigned(coder.decodeInt64ForKey(QStringLiteral("lineCapStyle")));
    lineJoinStyle = unsigned(coder.decodeInt64ForKey(QStringLiteral("lineJoinStyle")));
    locked = coder.decodeBoolForKey(QStringLiteral("locked"));
    constrainsProportions = coder.decodeBoolForKey(QStringLiteral("constrainsProportions"));
    // The links are an archive inside the archive, in a different format, so they come out as raw
    // bytes and get an unarchiver of their own.
    readLinks(coder.decodeDataForKey(QStringLiteral("archivedLinksArrayData")));
}

// Clearing first keeps a second decode from adding the links twice. Empty data, or an archive
// whose top object is not a list, leaves the record without links.
void OVSourceObject::readLinks(const QByteArray &archivedLinks)
{
    m_links.clear();
    if (archivedLinks.isEmpty())
        return;
    const QVariant links = TypedStreamUnarchiver::unarchiveObjectWithData(archivedLinks);
    if (links.typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant &link : links.toList()) {
        // An entry that is not a dictionary converts to an empty map and is still appended, so
        // positions in m_links match those in the archived list.
        QVariantMap dictionary = link.toMap();
        // This is a plain pointer that does not keep the record alive, so a dictionary copied out
        // of links() must not be followed back to a record that is gone.
        dictionary.insert(QStringLiteral("sourceObject"), QVariant::fromValue(this));
        m_links.append(dictionary);
    }
}

QList<QRectF> OVSourceObject::linkRects() const
{
    QList<QRectF> rects;
    // Rectangles are appended without skipping, so the one at index i belongs to the link at index
    // i.
    for (const QVariantMap &link : m_links)
        rects.append(link.value(QStringLiteral("bounds")).toRectF());
    return rects;
}

std::shared_ptr<OVShape> OVSourceObject::makeShape(OVPDFPage &) const
{
    return nullptr;
}

void OVSourceObject::copyAttributesToShape(OVShape &shape) const
{
    shape.setRotation(rotation);
    shape.setOpacity(opacity);
    shape.setOriginalSize(originalSize);
    shape.setLineWidth(lineWidth);
    // A record without a colour leaves the shape's own.
    if (fillColor.isValid())
        shape.setFillColor(fillColor);
    if (strokeColor.isValid())
        shape.setStrokeColor(strokeColor);
    shape.setLineJoinStyle(lineJoinStyle);
    shape.setLineCapStyle(lineCapStyle);
    shape.setDrawsFill(drawsFill);
    shape.setStrokeStyle(strokePattern);
    // The pattern number serves both as stroke style and as key to the dashes: 3 gives the second
    // preset, while 0 and 1 give an empty list.
    shape.setDashPattern(OVSourcePage::dashPattern(strokePattern));
    shape.setLocked(locked);
    shape.setConstrainsProportions(constrainsProportions);
}
