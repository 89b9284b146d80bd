#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes images as JPEG 2000 files (JP2) through openjpeg, in RGB, or in RGB
// with an alpha channel when the image has one. The image is encoded tile by
// tile, so memory stays bounded for large pages.
//
// Reentrant: it may run on any thread.
class Jpeg2000Encoder
{
public:
    // The JP2 data of image; empty, with the reason in *errorMessage, when it
    // cannot be encoded. quality runs from 0 to 1: 1 is lossless; below it
    // the image is compressed with loss at a ratio of 100^(1 - quality) to 1
    // (10:1 at 0.5, 100:1 at 0).
    static QByteArray encode(const QImage &image, double quality = 1.0, QString *errorMessage = nullptr);
};
