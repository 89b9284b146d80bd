#include "TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QString writeTestFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

QByteArray pngFileBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

QByteArray imageFileWithoutResolution(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    const QByteArray kind(format);
    if (kind == "PNG") {
        // Qt always writes a pHYs chunk: leave it out (length, type, nine
        // bytes of data and the check sum).
        const qsizetype at = bytes.indexOf("pHYs") - 4;
        EXPECT_GT(at, 0);
        bytes.remove(at, 21);
    } else if (kind == "JPEG") {
        // JFIF density units 0: an aspect ratio of 1:1, no resolution.
        const qsizetype at = bytes.indexOf(QByteArray("JFIF", 5));
        EXPECT_GT(at, 0);
        bytes[at + 7] = 0;
        bytes[at + 8] = 0;
        bytes[at + 9] = 1;
        bytes[at + 10] = 0;
        bytes[at + 11] = 1;
    } else if (kind == "BMP") {
        // The pixels-per-metre fields of the info header.
        bytes.replace(38, 8, QByteArray(8, 0));
    }
    return bytes;
}
