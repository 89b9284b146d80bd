/*
 * Draws the ellipse that fills bounds(); path() builds it afresh from the current frame, and both
 * constructors finish by calling refresh().
 */
#include "OVOval.h"

OVOval::OVOval()
{
    refresh();
}

OVOval::OVOval(OVShapeOwner *page, const QRectF &bounds) : OVShape(page, bounds)
{
    refresh();
}

std::shared_ptr<OVShape> OVOval::copy() const
{
    return copyAs<OVOval>();
}

QStringList OVOval::archiveClassNames() const
{
    return {QStringLiteral("OVOval"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

QPainterPath OVOval::path() const
{
    QPainterPath oval;
    oval.addEllipse(bounds());
    return oval;
}
