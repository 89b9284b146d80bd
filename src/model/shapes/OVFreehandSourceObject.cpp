#include "OVFreehandSourceObject.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVFreehandSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVFreehandSourceObject")} + OVGraphicSourceObject::archiveClassNames();
}

void OVFreehandSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVGraphicSourceObject::encodeWithCoder(coder);
    coder.encodeObjectForKey(QVariant::fromValue(source), QStringLiteral("bezierPath"));
}

void OVFreehandSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVGraphicSourceObject::initWithCoder(coder);
    source = coder.decodePathForKey(QStringLiteral("bezierPath"));
    source.translate(-source.boundingRect().topLeft());
}
