#pragma once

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
    QSizeF creep;
    bool flipped = false;
    // From the page's user space onto the sheet: fitted and aligned in the
    // slot, moved by creep, turned when flipped. The slot's bounds clip it.
    QTransform pageTransform;
};
