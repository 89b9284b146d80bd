/*
 * Stores a point count beside the inherited fields of a graphic record and builds a polygon from
 * it, first in the record's bounds and then squared.
 */
#include "OVPolygonSourceObject.h"

#include "OVPolygon.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVPolygonSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVPolygonSourceObject")} + OVGraphicSourceObject::archiveClassNames();
}

void OVPolygonSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVGraphicSourceObject::encodeWithCoder(coder);
    coder.encodeIntForKey(int(numberOfPoints), QStringLiteral("numberOfPoints"));
}

void OVPolygonSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVGraphicSourceObject::initWithCoder(coder);
    numberOfPoints = unsigned(coder.decodeInt64ForKey(QStringLiteral("numberOfPoints")));
}

std::shared_ptr<OVShape> OVPolygonSourceObject::makeShape(OVPDFPage &page) const
{
    auto polygon = std::make_shared<OVPolygon>(&page, bounds(), numberOfPoints);
    const QRectF made = polygon->bounds();
    const double side = made.width();
    // The square keeps the left edge, the width and the vertical middle: (10, 20, 40, 100) becomes
    // (10, 50, 40, 40).
    polygon->setBounds(QRectF(made.x(), made.y() + 0.5 * made.height() - 0.5 * side, side, side));
    return polygon;
}
