#pragma once

#include <QPainter>

#include <functional>
#include <memory>

class PDFComposerItem;

// One step of what a written page shows, bottom first: either painting,
// recorded as vectors through a painter, or an item of the composer's own
// (a placed page, a picture kept as it is, a blend mode), in the space the
// painting would be done in.
struct OVOutputFragment {
    std::function<void(QPainter *)> paint;
    std::shared_ptr<PDFComposerItem> item;
};
