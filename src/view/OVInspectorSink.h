#pragma once

#include "document/OVSelectableObject.h"

#include <QPointF>

#include <memory>

class PDFPage;

// What the editing view tells the inspector and asks of it. The view starts
// with this do-nothing inspector until the window gives it the real one.
class OVInspectorSink
{
public:
    virtual ~OVInspectorSink() = default;

    // The object to show, or nothing; a click on bare paper shows the page.
    virtual void setInspectedObject(const OVSelectableObject &) {}
    virtual void setInspectedPage(const std::shared_ptr<PDFPage> &) {}
    // The sides of the polygon the polygon tool draws.
    virtual int polygonSides() const { return 3; }
};
