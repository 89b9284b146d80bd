/*
 * Derives a polygon's outline from its frame and side count. The side count setter only stores a
 * number, so its callers here rebuild the cached outline afterwards with refresh() or
 * setRotation(). Live drag steps take their own branch of setBounds() and end by marking the frame
 * for finalizeResize().
 */
#include "OVPolygon.h"

#include "NSBezierPath_RoundRect.h"
#include "OVShapeGeometry.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <algorithm>

OVPolygon::OVPolygon()
{
    // The base constructor cached a rectangle, because virtual calls made there do not reach this
    // class's path().
    refresh();
}

OVPolygon::OVPolygon(OVShapeOwner *page, const QRectF &bounds, unsigned numberOfSides) : OVShape(page, bounds)
{
    setNumberOfSides(numberOfSides);
    refresh();
}

std::shared_ptr<OVShape> OVPolygon::copy() const
{
    return copyAs<OVPolygon>(m_numberOfSides);
}

QStringList OVPolygon::archiveClassNames() const
{
    return {QStringLiteral("OVPolygon"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVPolygon::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    coder.encodeInt64ForKey(m_numberOfSides, QStringLiteral("numberOfSides"));
}

void OVPolygon::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    const qint64 sides = coder.decodeInt64ForKey(QStringLiteral("numberOfSides"));
    // Clamped while still signed: -1 gives 0, where casting first would wrap it to a huge count.
    setNumberOfSides(unsigned(std::clamp<qint64>(sides, 0, maximumNumberOfSides)));
    setRotation(OVShape::rotation());
}

QPainterPath OVPolygon::path() const
{
    return OV_polygonInRect(bounds(), m_numberOfSides);
}

void OVPolygon::setBounds(const QRectF &bounds)
{
    if (!resize()) {
        placeFrame(bounds);
        rotateTransform();
        refresh();
        return;
    }
    // The seen frame is worked out with the old transform, so this must precede setRotation(),
    // which rebuilds it about the new centre.
    placeFrame(uprightFrameSeenAs(bounds));
    setRotation(OVShape::rotation());
    markResizeStep();
}

void OVPolygon::setNumberOfSides(unsigned sides)
{
    m_numberOfSides = std::min(sides, maximumNumberOfSides);
}

void OVPolygon::undoableSetNumberOfPolygonSides(unsigned sides)
{
    registerInverse(&OVPolygon::undoableSetNumberOfPolygonSides, m_numberOfSides);
    setNumberOfSides(sides);
    refresh();
    propagateChangesWithRect(QRectF());
    // Remembers the stored count, after the cap: 5000 is kept as 1000.
    recordLastUsed([sides = m_numberOfSides](OVLastUsedDrawingAttributes &last) {
        last.lastNumberOfPolygonSides = sides;
    });
}
