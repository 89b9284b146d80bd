#pragma once

#include "OVShape.h"

// The ellipse inscribed in the frame; corner radii are kept but not drawn.
class OVOval : public OVShape
{
public:
    OVOval();
    OVOval(OVShapeOwner *page, const QRectF &bounds);

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;

    QPainterPath path() const override;
};
