#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// An image measures in points at the resolution its file records, and at one
// pixel a point when the file records none. Qt gives an image read from such
// a file the screen's resolution instead, which would shrink it to three
// quarters; reading tells the two apart.

// image as read from bytes (its file's contents), at one pixel a point when
// the file records no resolution of its own.
QImage OVImageAtRecordedResolution(QImage image, const QByteArray &bytes);
// The image's size in points at its resolution.
QSizeF OVImageSizeInPoints(const QImage &image);
