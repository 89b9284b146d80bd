#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QRectF>

class PDFOrvelDocumentServices;

// The page a drawing object lies on, as the object sees it. The object keeps
// a plain pointer to it (the page owns its objects) and reaches its own
// document only through it.
class OVShapeOwner
{
public:
    virtual ~OVShapeOwner() = default;

    // The services of the document the page belongs to; null while it
    // belongs to none.
    virtual PDFOrvelDocumentServices *services() const = 0;

    // A box of the page in PDF user space.
    virtual QRectF boundsForBox(PDFDisplayBox box) const = 0;
    // The box the page is shown with.
    virtual PDFDisplayBox effectiveDisplayBox() const = 0;
};
