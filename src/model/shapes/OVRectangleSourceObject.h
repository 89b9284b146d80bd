/*
 * Declares the record kind that produces an OVRectangle from its bounds.
 */
#pragma once

#include "OVGraphicSourceObject.h"

class OVRectangleSourceObject : public OVGraphicSourceObject
{
public:
    QStringList archiveClassNames() const override;
    std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const override;
};
