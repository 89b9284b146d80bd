#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// An image that becomes a PDF page: drawn, it paints its colour under itself,
// so transparent parts show the colour rather than what lies beneath.
class OVNSImageForPDFPage
{
public:
    OVNSImageForPDFPage() = default;
    explicit OVNSImageForPDFPage(const QImage &image, const QColor &color = Qt::white);

    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // Fills destination with the colour, then draws the source part of the
    // image (all of it when source is empty) over it at the given opacity,
    // always compositing source-over.
    void drawInRect(QPainter *painter, const QRectF &destination, const QRectF &source, double fraction) const;

private:
    QImage m_image;
    QColor m_color = Qt::white;
};
