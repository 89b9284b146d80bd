/*
 * Turns a rectangle record into an OVRectangle on the given page, using the record's bounds and
 * the shape's default appearance.
 */
#include "OVRectangleSourceObject.h"

#include "OVRectangle.h"
#include "model/pages/OVPDFPage.h"

QStringList OVRectangleSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVRectangleSourceObject")} + OVGraphicSourceObject::archiveClassNames();
}

std::shared_ptr<OVShape> OVRectangleSourceObject::makeShape(OVPDFPage &page) const
{
    return std::make_shared<OVRectangle>(&page, bounds());
}
