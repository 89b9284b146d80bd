#pragma once

#include <QSize>
#include <QSizeF>

// The size of an image that shows an area of points at a scale (pixels per
// point), kept within what can sensibly be allocated: a huge box or a huge
// zoom gives a smaller scale, never a gigantic image.
class PDFImageSize
{
public:
    // No side longer than this, and no more pixels than maxPixels.
    static constexpr int maxSide = 32767;
    static constexpr qint64 maxPixels = qint64(1) << 26;

    PDFImageSize(const QSizeF &points, double scale);

    // False for an area or scale that makes no image: empty, negative, not
    // finite.
    bool isValid() const { return m_scale > 0; }
    // The scale asked for, or the smaller one that keeps the image in bounds.
    double scale() const { return m_scale; }
    // Whole pixels covering the area at scale(), at least 1 × 1.
    QSize pixels() const { return m_pixels; }

private:
    double m_scale = 0;
    QSize m_pixels;
};
