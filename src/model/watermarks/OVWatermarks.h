#pragma once

#include "model/pages/PDFOrvelDocumentServices.h"

#include <memory>
#include <vector>

class OVWatermark;

// A document's watermarks as its pages draw them.
namespace OVWatermarks {

// Draws the watermarks that lie at order on the page at pageIndex (from 0) of
// totalPages into rect, highest layer first, so that the lowest lands on top.
void drawInRect(const std::vector<std::shared_ptr<OVWatermark>> &watermarks, QPainter *painter, const QRectF &rect,
                int pageIndex, int totalPages, OVWatermarkDrawOrder order);

// The same watermarks as fragments of a written page: sources that are
// pictures as items, text as painting.
std::vector<OVOutputFragment> outputFragmentsInRect(const std::vector<std::shared_ptr<OVWatermark>> &watermarks,
                                              const QRectF &rect, int pageIndex, int totalPages,
                                              OVWatermarkDrawOrder order);

// A new list of copies of watermarks, in order.
std::vector<std::shared_ptr<OVWatermark>> deepCopy(const std::vector<std::shared_ptr<OVWatermark>> &watermarks);

} // namespace OVWatermarks
