/*
 * Unites repeated redraw requests by searching the pending list, so a living page holds at most
 * one entry per space until take() hands the areas over and empties the list.
 */
#include "OVPendingRedisplay.h"

#include "platform/pdf/PDFPage.h"

void OVPendingRedisplay::add(PDFPage &page, bool inObjectSpace, const QRectF &rect)
{
    for (Pending &pending : m_pending) {
        if (pending.address == &page && pending.area.inObjectSpace == inObjectSpace && !pending.area.page.expired()) {
            pending.area.rect |= rect;
            return;
        }
    }
    m_pending.push_back({{page.weak_from_this(), inObjectSpace, rect}, &page});
}

std::vector<OVPendingRedisplay::Area> OVPendingRedisplay::take()
{
    std::vector<Area> areas;
    areas.reserve(m_pending.size());
    for (Pending &pending : m_pending)
        areas.push_back(std::move(pending.area));
    m_pending.clear();
    return areas;
}
