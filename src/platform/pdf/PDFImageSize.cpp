#include "PDFImageSize.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole pixels for a length; a rounding error of a hundredth of a pixel
// makes no extra row.
double wholePixels(double length)
{
    return std::max(1.0, std::ceil(length - 0.01));
}

} // namespace

PDFImageSize::PDFImageSize(const QSizeF &points, double scale)
{
    const double width = points.width(), height = points.height();
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(scale) || width <= 0 || height <= 0
        || scale <= 0)
        return;
    double fitted = std::min({scale, maxSide / width, maxSide / height});
    const double pixels = width * fitted * height * fitted;
    if (pixels > double(maxPixels))
        fitted *= std::sqrt(double(maxPixels) / pixels);
    // Rounding up may add a pixel to a side at the limit.
    while (wholePixels(width * fitted) * wholePixels(height * fitted) > double(maxPixels)
           || wholePixels(width * fitted) > maxSide || wholePixels(height * fitted) > maxSide)
        fitted *= 0.999;
    m_scale = fitted;
    m_pixels = QSize(int(wholePixels(width * fitted)), int(wholePixels(height * fitted)));
}
