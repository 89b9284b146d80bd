/*
 * Archives a placed bitmap as a record and turns it into an OVImageShape on a page, using the
 * record's bounds as the frame.
 */
#include "OVImageSourceObject.h"

#include "OVImage.h"
#include "OVImageShape.h"
#include "model/pages/OVPDFPage.h"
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

std::shared_ptr<OVShape> OVImageSourceObject::makeShape(OVPDFPage &page) const
{
    // The bitmap's pixel size is replaced by the frame's in the shape's constructor. A null source
    // gives a shape without a picture.
    return std::make_shared<OVImageShape>(&page, bounds(), OVImage(source));
}
