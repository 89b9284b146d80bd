/*
 * Lays out, measures and draws rich text in points. OVTextUsedSize() and OVDrawText() share
 * OVLayOutTextInPoints(), so lines break at the same places in both; the first works on a copy,
 * the second changes the layout of the document it is given.
 */
#include "OVTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

// A device of 72 dots per inch: one layout unit is one point.
QPaintDevice *pointDevice()
{
    // Static because each layout keeps a pointer to it. 72 / 0.0254 rounds to 2835 dots per meter,
    // which is 72 per inch.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

void OVLayOutTextInPoints(QTextDocument &text, double width)
{
    text.documentLayout()->setPaintDevice(pointDevice());
    text.setDocumentMargin(0);
    // Qt takes a width of -1 as no wrapping, so widths below 1 are raised to 1.
    text.setTextWidth(std::max(1.0, width));
}

std::shared_ptr<QTextDocument> OVCopyOfText(const QTextDocument &text)
{
    std::shared_ptr<QTextDocument> copy(text.clone());
    copy->setParent(nullptr);
    copy->setUndoRedoEnabled(false);
    return copy;
}

QSizeF OVTextUsedSize(const QTextDocument &text, const QSizeF &room)
{
    // Laid out on a copy, so that measuring leaves a document an editor
    // shows as it is.
    const std::shared_ptr<QTextDocument> copy = OVCopyOfText(text);
    OVLayOutTextInPoints(*copy, room.width());
    const double width = std::min(copy->idealWidth(), room.width());
    const double height = std::min(copy->documentLayout()->documentSize().height(), room.height());
    return QSizeF(width, height);
}

void OVDrawText(QTextDocument &text, QPainter *painter, const QSizeF &room)
{
    OVLayOutTextInPoints(text, room.width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), room);
    // Text without a colour of its own is drawn with this one.
    context.palette.setColor(QPalette::Text, Qt::black);
    painter->save();
    painter->setClipRect(context.clip, Qt::IntersectClip);
    text.documentLayout()->draw(painter, context);
    painter->restore();
}
