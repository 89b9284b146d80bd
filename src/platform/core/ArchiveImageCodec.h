#pragma once

#include <QImage>

class KeyedArchiver;
class KeyedUnarchiver;

// Images as PNG data under "pngData": lossless, with the alpha channel and the
// resolution.
void encodeImage(const QImage &image, KeyedArchiver &coder);
QImage decodeImage(KeyedUnarchiver &coder);
