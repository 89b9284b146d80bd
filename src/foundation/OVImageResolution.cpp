#include "foundation/OVImageResolution.h"

#include <QtEndian>

#include <optional>

namespace {

constexpr double metresPerInch = 0.0254;
constexpr int onePixelAPoint = int(72 / metresPerInch + 0.5);

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// Whether a PNG has a physical size chunk in metres before its image data.
bool pngRecordsResolution(const QByteArray &bytes)
{
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const quint32 length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            return false;
        if (type == "pHYs")
            return at + 17 <= bytes.size() && bigEndian32(bytes, at + 8) > 0 && bytes[at + 16] == 1;
        if (length > quint32(bytes.size()))
            return false;
        at += 12 + qsizetype(length);
    }
    return false;
}

// Whether a JPEG's JFIF header gives a density in dots per inch or per
// centimetre (units 0 give only the pixels' aspect).
bool jpegRecordsResolution(const QByteArray &bytes)
{
    for (qsizetype at = 2; at + 4 <= bytes.size();) {
        if (uchar(bytes[at]) != 0xff)
            return false;
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xda || marker == 0xd9)
            return false;
        const quint16 length = bigEndian16(bytes, at + 2);
        if (marker == 0xe0 && length >= 16 && at + 16 <= bytes.size() && bytes.mid(at + 4, 5) == QByteArray("JFIF", 5)) {
            const uchar units = uchar(bytes[at + 11]);
            return (units == 1 || units == 2) && bigEndian16(bytes, at + 12) > 0 && bigEndian16(bytes, at + 14) > 0;
        }
        at += 2 + length;
    }
    return false;
}

// What the file's own header says, for the formats Qt reads a resolution of
// from one place only; nothing for other formats.
std::optional<bool> recordsResolution(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return pngRecordsResolution(bytes);
    if (bytes.startsWith("\xff\xd8"))
        return jpegRecordsResolution(bytes);
    return std::nullopt;
}

// The resolution Qt gives an image that has none of its own.
bool hasQtsDefaultResolution(const QImage &image)
{
    const QImage fresh(1, 1, QImage::Format_Mono);
    return image.dotsPerMeterX() == fresh.dotsPerMeterX() && image.dotsPerMeterY() == fresh.dotsPerMeterY();
}

} // namespace

QImage OVImageAtRecordedResolution(QImage image, const QByteArray &bytes)
{
    if (image.isNull())
        return image;
    const std::optional<bool> recorded = recordsResolution(bytes);
    if (recorded.value_or(!hasQtsDefaultResolution(image)))
        return image;
    image.setDotsPerMeterX(onePixelAPoint);
    image.setDotsPerMeterY(onePixelAPoint);
    return image;
}

QSizeF OVImageSizeInPoints(const QImage &image)
{
    const auto pointsPerPixel = [](int dotsPerMeter) {
        return dotsPerMeter > 0 && dotsPerMeter != onePixelAPoint ? 72 / (dotsPerMeter * metresPerInch) : 1.0;
    };
    return QSizeF(image.width() * pointsPerPixel(image.dotsPerMeterX()),
                  image.height() * pointsPerPixel(image.dotsPerMeterY()));
}
