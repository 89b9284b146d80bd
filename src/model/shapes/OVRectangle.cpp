/*
 * Supplies a rectangle's copying and archive names; its outline comes from OVShape.
 */
#include "OVRectangle.h"

std::shared_ptr<OVShape> OVRectangle::copy() const
{
    return copyAs<OVRectangle>();
}

QStringList OVRectangle::archiveClassNames() const
{
    return {QStringLiteral("OVRectangle"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}
