#include "platform/core/ArchiveImageCodec.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QBuffer>

void encodeImage(const QImage &image, KeyedArchiver &coder)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw ArchiveError(QStringLiteral("The image could not be stored in the archive."));
    coder.encodeDataForKey(png, QStringLiteral("pngData"));
}

QImage decodeImage(KeyedUnarchiver &coder)
{
    const QImage image = QImage::fromData(coder.decodeDataForKey(QStringLiteral("pngData")), "PNG");
    if (image.isNull())
        throw ArchiveError(QStringLiteral("The archive is damaged: an image cannot be read."));
    return image;
}
