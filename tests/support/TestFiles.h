#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QTemporaryDir;

// Writes bytes to the file name in dir, replacing what it held; its path.
QString writeTestFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);
// The bytes of image saved as a PNG file.
QByteArray pngFileBytes(const QImage &image);
// The bytes of image saved as a file of format ("PNG", "JPEG", "BMP") that
// records no resolution, as most screenshots are written.
QByteArray imageFileWithoutResolution(const QImage &image, const char *format);
