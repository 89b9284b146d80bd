#include "OVImageSourceObject.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

QStringList OVImageSourceObject::archiveClassNames() const
{
    return QStringList{QStringLiteral("OVImageSourceObject")} + OVSourceObject::archiveClassNames();
}

void OVImageSourceObject::encodeWithCoder(KeyedArchiver &coder) const
{
    OVSourceObject::encodeWithCoder(coder);
    coder.encodeObjectForKey(QVariant::fromValue(source), QStringLiteral("source"));
}

void OVImageSourceObject::initWithCoder(KeyedUnarchiver &coder)
{
    OVSourceObject::initWithCoder(coder);
    source = coder.decodeImageForKey(QStringLiteral("source"));
}
