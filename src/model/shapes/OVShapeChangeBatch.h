#pragma once

#include <QRectF>

#include <memory>
#include <vector>

class OVShape;
class OVShapeOwner;
class PDFOrvelDocumentServices;

// While open, gathers the redrawing that shapes changed one after another
// ask for, and asks for it once when it closes: one redisplay per page for
// all of them, told to the page's document with the first of them as the
// object and the union of their areas, and one redraw of the editing view
// per document. Aligning thousands of shapes, or undoing that, would
// otherwise redraw the view as many times.
//
// What each shape's change tells the inspectors is still told at once, shape
// by shape. A batch opened while another is open adds to that one. Shapes
// live on the main thread, and so do batches.
class OVShapeChangeBatch
{
public:
    OVShapeChangeBatch();
    ~OVShapeChangeBatch();
    OVShapeChangeBatch(const OVShapeChangeBatch &) = delete;
    OVShapeChangeBatch &operator=(const OVShapeChangeBatch &) = delete;

    // The batch gathering now, or nullptr.
    static OVShapeChangeBatch *open();

    void addRedisplay(OVShape &shape, const QRectF &area);
    void addEditingViewDisplay(PDFOrvelDocumentServices &services);

private:
    struct PageRedisplay {
        const OVShapeOwner *page = nullptr;
        PDFOrvelDocumentServices *services = nullptr;
        // Told as the object that asked, for all of the page's shapes.
        std::shared_ptr<OVShape> first;
        QRectF area;
    };

    void post();

    bool m_outermost = false;
    std::vector<PageRedisplay> m_pages;
    std::vector<PDFOrvelDocumentServices *> m_documents;
};
