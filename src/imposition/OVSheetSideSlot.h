#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <memory>

class OVPDFPage;

// One place on a sheet side and the master page it shows: where the slot
// lies on the sheet, its row and column from the top-left, how far creep
// moves its content and whether the page is turned upside down in it.
struct OVSheetSideSlot
{
    // A master page, or a blank filler where the layout has none.
    std::shared_ptr<OVPDFPage> page;
    bool showsFiller = false;
    QRectF bounds;
    unsigned row = 0;
    unsigned column = 0;
    QSizeF creep{0, 0};
    bool flipped = false;
    // The slot's own placement of its page; 0 leaves it to the template,
    // then the document. The manual scale counts with a fit of its own.
    int contentFit = 0;
    QPointF contentScaling{1, 1};
    int alignment = 0;
    // From the page's user space onto the sheet: fitted and aligned in the
    // slot, moved by creep, turned when flipped. The slot's bounds clip it.
    QTransform pageTransform;
};
