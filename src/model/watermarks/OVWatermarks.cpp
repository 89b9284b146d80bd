#include "OVWatermarks.h"

#include "OVWatermark.h"

#include <algorithm>

namespace OVWatermarks {

void drawInRect(const std::vector<std::shared_ptr<OVWatermark>> &watermarks, QPainter *painter, const QRectF &rect,
                int pageIndex, int totalPages, OVWatermarkDrawOrder order)
{
    std::vector<std::shared_ptr<OVWatermark>> byLayer = watermarks;
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [](const auto &a, const auto &b) { return a->layer() > b->layer(); });
    for (const auto &watermark : byLayer)
        watermark->drawInRect(painter, rect, pageIndex, totalPages, order);
}

} // namespace OVWatermarks
