#pragma once

#include "OVShape.h"

// A regular polygon whose vertices lie on the ellipse inscribed in the frame,
// the first at the middle of the right edge.
class OVPolygon : public OVShape
{
public:
    // Numbers of sides beyond this are taken as this: a path of millions of
    // vertices would stall drawing and hit testing.
    static constexpr unsigned maximumNumberOfSides = 1000;

    OVPolygon();
    OVPolygon(OVShapeOwner *page, const QRectF &bounds, unsigned numberOfSides);

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    QPainterPath path() const override;
    // Unlike other shapes the polygon leaves its callout where it is, and a
    // live resize re-centres it on its frame rather than on its outline,
    // which need not fill the frame.
    void setBounds(const QRectF &bounds) override;

    unsigned numberOfSides() const { return m_numberOfSides; }
    void setNumberOfSides(unsigned sides);
    void undoableSetNumberOfPolygonSides(unsigned sides);

    unsigned scriptingNumberOfPolygonSides() const { return m_numberOfSides; }
    void setScriptingNumberOfPolygonSides(unsigned sides) { undoableSetNumberOfPolygonSides(sides); }

private:
    unsigned m_numberOfSides = 0;
};
