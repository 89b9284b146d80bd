/*
 * Declares the archivable record of a freehand path, which is decoded with initWithCoder and then
 * made into a page shape by makeShape.
 */
#pragma once

#include "OVGraphicSourceObject.h"

#include <QPainterPath>

// A freehand sketch; its path begins at (0, 0).
class OVFreehandSourceObject : public OVGraphicSourceObject
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;
    std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const override;

    QPainterPath source;
};
