/*
 * Turns an archived oval record into a live OVOval that lies on the given page and takes the
 * record's bounds.
 */
#include "OVOvalSourceObject.h"

#include "OVOval.h"
#include "model/pages/OVPDFPage.h"

QStringList OVOvalSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVOvalSourceObject")} + OVGraphicSourceObject::archiveClassNames();
}

std::shared_ptr<OVShape> OVOvalSourceObject::makeShape(OVPDFPage &page) const
{
    return std::make_shared<OVOval>(&page, bounds());
}
