#pragma once

#include <QImage>

// Reduces an image to a palette of at most 256 colours for formats that
// store indexed colour (GIF).
//
// An image with no more distinct colours than fit keeps them exactly. Any
// other is reduced by median cut: the colour space is split, box by box, at
// the median of the pixels in it along its longest side until the palette is
// full; each box becomes the mean colour of its pixels, and every pixel takes
// the nearest palette colour.
//
// Pixels less than half opaque become one fully transparent palette entry;
// the others keep their colour and lose their transparency.
//
// Reentrant: it may run on any thread.
class MedianCutQuantizer
{
public:
    static constexpr int maximumColors = 256;

    // image reduced to Format_Indexed8; null when image is null.
    static QImage quantized(const QImage &image);
};
