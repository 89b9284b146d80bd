#pragma once

#include "OVShape.h"

// A rectangle, its corners rounded by the two corner radii.
class OVRectangle : public OVShape
{
public:
    using OVShape::OVShape;

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
};
