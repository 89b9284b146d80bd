/*
 * Declares the archivable record of a placed image, which makes the matching page shape.
 */
#pragma once

#include "OVSourceObject.h"

#include <QImage>

// A placed image; its size is the image's.
class OVImageSourceObject : public OVSourceObject
{
public:
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;
    std::shared_ptr<OVShape> makeShape(OVPDFPage &page) const override;
    // A null QImage measures 0 by 0, so the bounds are then empty.
    QRectF bounds() const override { return QRectF(origin, QSizeF(source.size())); }

    QImage source;
};
