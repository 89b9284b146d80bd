/*
 * Paints an image over a solid backing in one call and hands the painter back with its earlier
 * state.
 */
#include "OVNSImageForPDFPage.h"

#include <QPainter>

OVNSImageForPDFPage::OVNSImageForPDFPage(const QImage &image, const QColor &color) : m_image(image), m_color(color) {}

void OVNSImageForPDFPage::drawInRect(QPainter *painter, const QRectF &destination, const QRectF &source,
                                     double fraction) const
{
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(destination, m_color);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Set after the fill, so fraction fades only the image; multiplying keeps the opacity the
    // painter already had.
    painter->setOpacity(painter->opacity() * fraction);
    painter->drawImage(destination, m_image, source.isEmpty() ? QRectF(m_image.rect()) : source);
    painter->restore();
}
