#pragma once

#include <QList>
#include <QRectF>

#include <memory>
#include <vector>

class OVShape;
class OVShapeOwner;
class PDFOrvelDocumentServices;

// While open, gathers the redrawing that shapes changed one after another
// ask for, and asks for it once when it closes: one redisplay notification
// per page for all of them (OVObjectNotifications.h), and one redraw of the
// editing view per document. Aligning thousands of shapes, or undoing that,
// would otherwise post thousands of notifications and redraw the view as
// many times.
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
        const OVShape *first = nullptr;
        QRectF area;
        QList<std::shared_ptr<OVShape>> objects;
    };

    void post();

    bool m_outermost = false;
    std::vector<PageRedisplay> m_pages;
    std::vector<PDFOrvelDocumentServices *> m_documents;
};
