#pragma once

#include "model/shapes/OVShapeScriptObject.h"

class OVPolygon;

// A polygon as scripts see it: a shape with its number of sides.
class OVPolygonScriptObject : public OVShapeScriptObject
{
    Q_OBJECT
    Q_PROPERTY(int numberOfSides READ numberOfSides WRITE setNumberOfSides)
public:
    explicit OVPolygonScriptObject(const std::shared_ptr<OVPolygon> &polygon);

    int numberOfSides() const;
    // At least 3; fewer is refused with an error.
    void setNumberOfSides(int sides);

private:
    OVPolygon &polygon() const;
};
