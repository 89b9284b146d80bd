#include "platform/core/ArchiveImageCodec.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Qt refuses images above 128 MB by default, less than a scanned page at
// 600 dpi; an image the user placed must open again. Beyond this, the size
// is taken as damage.
constexpr int allocationLimitMegabytes = 2048;

} // namespace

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
    QByteArray png = coder.decodeDataForKey(QStringLiteral("pngData"));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    reader.setAllocationLimit(allocationLimitMegabytes);
    const QImage image = reader.read();
    if (image.isNull())
        throw ArchiveError(QStringLiteral("The archive is damaged: an image cannot be read."));
    return image;
}
