#pragma once

#include "OVOutputFragment.h"
#include "platform/pdf/PDFDisplayBox.h"

#include <functional>
#include <memory>
#include <vector>

class OVShapeOwner;
class PDFPage;
class QPainter;

// Draws a page placed in an object as PDFPage::drawWithBox() does, in the
// painter's transform: on screen, from the window's renderings.
using OVPlacedPagePainter = std::function<void(QPainter *, const PDFPage &, PDFDisplayBox)>;

// What a page asks of the drawing objects that lie over it (shapes, text
// boxes, images): to draw, to know their page, to be copied with it. The
// page owns its objects; an object's page is a plain back reference.
class OVPageObject
{
public:
    virtual ~OVPageObject() = default;

    // Paints the object in its page's PDF user space (y up); box is the box
    // the page is drawn with.
    virtual void drawWithBox(QPainter *painter, PDFDisplayBox box) const = 0;
    // The same, with the pages it places drawn by drawPage when one is
    // given; by default the drawing, which places none.
    virtual void drawWithBoxPlacingPages(QPainter *painter, PDFDisplayBox box, const OVPlacedPagePainter &) const
    {
        drawWithBox(painter, box);
    }
    virtual OVShapeOwner *page() const = 0;
    virtual void setPage(OVShapeOwner *page) = 0;
    // An independent copy, still on the same page until given another.
    virtual std::shared_ptr<OVPageObject> copyObject() const = 0;
    // The object in a written PDF, in its page's user space: by default its
    // drawing. Objects whose drawing a painter cannot carry into a PDF
    // (placed pages, pictures kept as they are, blend modes) give items.
    // What is painted is recorded at once.
    virtual std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const
    {
        return {{[this, box](QPainter *painter) { drawWithBox(painter, box); }, nullptr}};
    }
};
