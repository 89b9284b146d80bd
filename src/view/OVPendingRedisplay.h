#pragma once

#include <QRectF>

#include <memory>
#include <vector>

class PDFPage;

// The areas changed objects asked to have drawn again, united per page and
// per space (the space of the page's objects, or the page's own), kept until
// the view takes them once a turn of the event loop: the page's transforms
// are then worked out once a page instead of once an object.
class OVPendingRedisplay
{
public:
    struct Area
    {
        std::weak_ptr<PDFPage> page;
        bool inObjectSpace = false;
        QRectF rect;
    };

    void add(PDFPage &page, bool inObjectSpace, const QRectF &rect);
    std::vector<Area> take();

private:
    struct Pending
    {
        Area area;
        // Matched by address while the page lives: a page gone since may
        // have left its address to a new one.
        const PDFPage *address = nullptr;
    };
    std::vector<Pending> m_pending;
};
