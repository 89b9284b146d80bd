/*
 * Applies drawing, fragment making and copying to a whole list of watermarks. Drawing and
 * fragments go through byLayer(), so both stack alike; each watermark decides for itself whether
 * it belongs on the page.
 */
#include "OVWatermarks.h"

#include "OVWatermark.h"
#include "model/pages/OVOutputFragment.h"

#include <algorithm>

namespace OVWatermarks {

namespace {

std::vector<std::shared_ptr<OVWatermark>> byLayer(const std::vector<std::shared_ptr<OVWatermark>> &watermarks)
{
    std::vector<std::shared_ptr<OVWatermark>> sorted = watermarks;
    // The sort is stable, so watermarks on one layer keep their list order: layers 0, 2, 1, 2
    // become 2, 2, 1, 0, and the one on layer 0 is painted last.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a->layer() > b->layer(); });
    return sorted;
}

} // namespace

void drawInRect(const std::vector<std::shared_ptr<OVWatermark>> &watermarks, QPainter *painter, const QRectF &rect,
                int pageIndex, int totalPages, OVWatermarkDrawOrder order)
{
    for (const auto &watermark : byLayer(watermarks))
        watermark->drawInRect(painter, rect, pageIndex, totalPages, order);
}

std::vector<OVOutputFragment> outputFragmentsInRect(const std::vector<std::shared_ptr<OVWatermark>> &watermarks,
                                              const QRectF &rect, int pageIndex, int totalPages,
                                              OVWatermarkDrawOrder order)
{
    std::vector<OVOutputFragment> fragments;
    // Adds one fragment per watermark, even an empty one for a picture that does not draw on this
    // page.
    for (const auto &watermark : byLayer(watermarks))
        fragments.push_back(watermark->outputFragmentInRect(rect, pageIndex, totalPages, order));
    return fragments;
}

std::vector<std::shared_ptr<OVWatermark>> deepCopy(const std::vector<std::shared_ptr<OVWatermark>> &watermarks)
{
    std::vector<std::shared_ptr<OVWatermark>> copies;
    copies.reserve(watermarks.size());
    for (const auto &watermark : watermarks)
        copies.push_back(watermark->copy());
    return copies;
}

} // namespace OVWatermarks
