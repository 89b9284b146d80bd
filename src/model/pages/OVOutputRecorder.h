#pragma once

#include "OVOutputFragment.h"

#include <QPicture>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

class PDFComposerItem;

// Turns the fragments of a written page into composer items, in order: runs
// of painting become one painted layer, each item keeps its place between
// them. Painting is recorded as it is added; fragments that paint nothing
// leave nothing.
class OVOutputRecorder
{
public:
    // area is where painted layers may paint, in the page's user space.
    explicit OVOutputRecorder(const QRectF &area);

    // What paint paints (recorded now) as a painted layer over the area it
    // paints in; null when it paints nothing visible.
    static std::shared_ptr<PDFComposerItem> recordedItem(const std::function<void(QPainter *)> &paint);
    // fragment painted or placed through transform (from the fragment's space
    // into the space it is added to).
    static OVOutputFragment placed(const OVOutputFragment &fragment, const QTransform &transform);

    // Adds fragment, painted or placed through transform (from the fragment's
    // space into the page's user space).
    void add(const OVOutputFragment &fragment, const QTransform &transform);
    void addItem(const std::shared_ptr<PDFComposerItem> &item);
    std::vector<std::shared_ptr<PDFComposerItem>> items();

private:
    void endPainting();

    QRectF m_area;
    std::vector<QPicture> m_painting;
    std::vector<std::shared_ptr<PDFComposerItem>> m_items;
};
