/*
 * Gathers painting and ready-made items into one list of composer items, in the order they were
 * added. add() records painting into pictures that wait in m_painting; the next item, or a call to
 * items(), ends that run through endPainting(), which wraps the waiting pictures in one layer. The
 * layers replay the pictures later, so a paint function runs during recording and not when the
 * output is composed.
 */
#include "OVOutputRecorder.h"

#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/pdf/PDFComposerPainterLayer.h"

namespace {

// A picture plays back scaled from its resolution to the device's; what is
// recorded is in points whatever the device.
void playBack(QPainter *painter, const QPicture &picture)
{
    painter->save();
    const QPaintDevice *device = painter->device();
    // A picture recorded at 96 dpi and played on a 1200 dpi device would come out 12.5 times
    // larger; the factor 96 / 1200 = 0.08 cancels that.
    painter->scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                   double(picture.logicalDpiY()) / device->logicalDpiY());
    painter->drawPicture(0, 0, picture);
    painter->restore();
}

} // namespace

OVOutputRecorder::OVOutputRecorder(const QRectF &area) : m_area(area) {}

std::shared_ptr<PDFComposerItem> OVOutputRecorder::recordedItem(const std::function<void(QPainter *)> &paint)
{
    QPicture picture;
    {
        // The painter lives in its own scope because the picture is complete only once its painter
        // has ended, and the bounding rectangle is read right after.
        QPainter painter(&picture);
        paint(&painter);
    }
    const QRectF area = picture.boundingRect();
    if (area.isEmpty())
        return nullptr;
    // A margin for the smoothed edges.
    return std::make_shared<PDFComposerPainterLayer>(
        area.adjusted(-1, -1, 1, 1), [picture](QPainter *painter) { playBack(painter, picture); });
}

OVOutputFragment OVOutputRecorder::placed(const OVOutputFragment &fragment, const QTransform &transform)
{
    if (transform.isIdentity())
        return fragment;
    if (fragment.item) {
        // An item has no painter to transform, so it is wrapped in a group that carries the
        // transform.
        PDFComposerGroupItem::Style style;
        style.transform = transform;
        return {nullptr, std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{fragment.item}, style)};
    }
    return {[paint = fragment.paint, transform](QPainter *painter) {
                // Combined with the painter's present transform, so a fragment placed through A
                // and then through B is mapped by A first, then by B.
                painter->setTransform(transform, true);
                paint(painter);
            },
            nullptr};
}

void OVOutputRecorder::add(const OVOutputFragment &fragment, const QTransform &transform)
{
    if (fragment.item) {
        addItem(placed(fragment, transform).item);
        return;
    }
    if (!fragment.paint)
        return;
    // Text adds nothing to a picture's bounding rectangle, so painting that
    // only writes text is told from painting nothing by comparing with the
    // same recording without the painting.
    auto record = [&](QPicture &picture, bool paint) {
        QPainter painter(&picture);
        painter.setTransform(transform);
        painter.save();
        if (paint)
            fragment.paint(&painter);
        painter.restore();
    };
    QPicture painted;
    record(painted, true);
    QPicture nothing;
    record(nothing, false);
    // Both recordings hold the same transform, save and restore, so a difference in size comes
    // from the paint function alone.
    if (painted.size() != nothing.size())
        m_painting.push_back(painted);
}

void OVOutputRecorder::addItem(const std::shared_ptr<PDFComposerItem> &item)
{
    // Waiting painting was added before this item and must enter the list first, or it would end
    // up above it.
    endPainting();
    m_items.push_back(item);
}

std::vector<std::shared_ptr<PDFComposerItem>> OVOutputRecorder::items()
{
    endPainting();
    return m_items;
}

void OVOutputRecorder::endPainting()
{
    if (m_painting.empty())
        return;
    m_items.push_back(std::make_shared<PDFComposerPainterLayer>(
        m_area, [pictures = std::move(m_painting)](QPainter *painter) {
            for (const QPicture &picture : pictures)
                playBack(painter, picture);
        }));
    // A moved-from vector has no guaranteed content, so it is emptied for the next run.
    m_painting.clear();
}
