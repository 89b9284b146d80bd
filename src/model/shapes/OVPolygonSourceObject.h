#pragma once

#include "OVGraphicSourceObject.h"

class OVPolygonSourceObject : public OVGraphicSourceObject
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;
    // A regular polygon in a square as wide as the record, centred on it
    // vertically.
    std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const override;

    unsigned numberOfPoints = 0;
};
