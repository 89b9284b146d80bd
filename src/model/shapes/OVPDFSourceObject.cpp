/*
 * Stores the page's raw PDF bytes after the fields of OVSourceObject and reads them back in the
 * same order, so both methods must change together.
 */
#include "OVPDFSourceObject.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVPDFSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVPDFSourceObject")} + OVSourceObject::archiveClassNames();
}

void OVPDFSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVSourceObject::encodeWithCoder(coder);
    coder.encodeDataObject(source);
}

void OVPDFSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVSourceObject::initWithCoder(coder);
    source = coder.decodeDataObject();
}
