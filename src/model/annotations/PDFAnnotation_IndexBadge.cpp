/*
 * Turns an annotation's place in its page's list into a small text label, measures that label and
 * paints it as a shadowed badge. The measured size feeds both the hit-test rectangle and the drawn
 * badge, but the drawn one is padded and grown to device pixels, so it is slightly larger. Drawing
 * expects a painter whose y axis points up the page, and text is flipped back locally to read
 * upright.
 */
#include "PDFAnnotation_IndexBadge.h"

#include "foundation/OVNotFound.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFPage.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Grows rect in page space to the whole device pixels it touches.
QRectF alignedToDevicePixels(const QPainter &painter, const QRectF &rect)
{
    const QTransform toDevice = painter.deviceTransform();
    bool invertible = false;
    // A transform with no inverse, such as a zero scale, leaves the rectangle unaligned.
    const QTransform toPage = toDevice.inverted(&invertible);
    if (!invertible)
        return rect;
    // Edges move outward: a device span from 10.3 to 20.6 becomes 10 to 21 before it is mapped
    // back.
    return toPage.mapRect(QRectF(toDevice.mapRect(rect).toAlignedRect()));
}

void drawUpright(QPainter *painter, const QRectF &rect, const OVIndexLabel &label, const QColor &color)
{
    painter->save();
    // With y up, bottom() is the upper edge. For y 10 and height 8 the origin moves to 18, and
    // after the flip local y 8 lands on 10 again.
    painter->translate(rect.left(), rect.bottom());
    painter->scale(1, -1);
    painter->setFont(label.font);
    painter->setPen(color);
    painter->drawText(QRectF(QPointF(0, 0), rect.size()), Qt::AlignCenter, label.text);
    painter->restore();
}

} // namespace

QSizeF OVIndexLabel::size() const
{
    return QFontMetricsF(font).size(Qt::TextSingleLine, text);
}

int indexOnPage(const PDFAnnotation &annotation)
{
    const PDFPage *page = annotation.page();
    if (!page)
        return OVNotFound;
    const auto annotations = page->annotations();
    for (int index = 0; index < annotations.size(); ++index)
        if (annotations[index].get() == &annotation)
            return index;
    return OVNotFound;
}

OVIndexLabel indexLabelString(const PDFAnnotation &annotation)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(7);
    return {QString::number(indexOnPage(annotation)), font, QColor::fromRgbF(0, 0, 0, 0.9f)};
}

QRectF indexLabelBoundsForSize(const PDFAnnotation &annotation, const QSizeF &size)
{
    const QPointF center = annotation.bounds().center();
    return QRectF(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(), size.height());
}

QRectF indexLabelBounds(const PDFAnnotation &annotation)
{
    return indexLabelBoundsForSize(annotation, indexLabelString(annotation).size());
}

void drawIndexLabelStringAtPointWithColor(QPainter *painter, const OVIndexLabel &label, const QPointF &point,
                                          const QColor &color)
{
    const QSizeF size = label.size();
    QRectF badge(point.x() - size.width() * 0.5, point.y() - size.height() * 0.5 + 0.5, size.width(),
                 size.height());
    badge = alignedToDevicePixels(*painter, badge.adjusted(-2, 0, 2, 0));
    const QRectF text(badge.x() + badge.width() * 0.5 - size.width() * 0.5 + 1.0, badge.y() + 0.5, size.width(),
                      size.height());
    // A shadow down and to the right of badge and text.
    const QPointF shadowOffset(3, -3);
    const QColor shadow = QColor::fromRgbF(0, 0, 0, 1.0f / 3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Painting order matters: the text's shadow must fall on the finished badge, and the text on
    // its own shadow.
    painter->fillRect(badge.translated(shadowOffset), shadow);
    painter->fillRect(badge, color);
    drawUpright(painter, text.translated(shadowOffset), label, shadow);
    drawUpright(painter, text, label, label.color);
    painter->restore();
}

void drawIndexLabelInView(QPainter *painter, const PDFAnnotation &annotation)
{
    drawIndexLabelStringAtPointWithColor(painter, indexLabelString(annotation), annotation.bounds().center());
}
