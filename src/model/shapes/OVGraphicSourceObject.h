#pragma once

#include "OVSourceObject.h"

// A record of a drawn figure; the bare kind makes no drawing object.
class OVGraphicSourceObject : public OVSourceObject
{
public:
    QStringList archiveClassNames() const override
    {
        return QStringList{QStringLiteral("OVGraphicSourceObject")} + OVSourceObject::archiveClassNames();
    }
};
