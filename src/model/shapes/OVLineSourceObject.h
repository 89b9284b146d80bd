#pragma once

#include "OVGraphicSourceObject.h"

#include <QColor>

// A line from the record's origin to the far corner of its size.
class OVLineSourceObject : public OVGraphicSourceObject
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;
    std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const override;
    // The stroke only: a line has no fill, and its turn and size come from
    // its end points.
    void copyAttributesToShape(OVShape &shape) const override;

    unsigned startShapeType = 0;
    unsigned endShapeType = 0;
    float startShapeScale = 0;
    float endShapeScale = 0;
    QColor startShapeFillColor;
    QColor endShapeFillColor;
};
