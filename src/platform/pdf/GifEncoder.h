#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes images as GIF89a through giflib: the image reduced to 256 colours
// (MedianCutQuantizer), pixels less than half opaque stored as the
// transparent colour.
//
// Reentrant: it may run on any thread.
class GifEncoder
{
public:
    // The largest width and height a GIF can state.
    static constexpr int maximumSide = 65535;

    // The GIF data of image; empty, with the reason in *errorMessage, when it
    // cannot be encoded.
    static QByteArray encode(const QImage &image, QString *errorMessage = nullptr);
};
