/*
 * Converts stored format numbers to PDFBitmapFormat and tells each format's file extension and
 * whether it keeps transparency.
 */
#include "PDFBitmapFormat.h"

std::optional<PDFBitmapFormat> bitmapFormatFromIndex(int index)
{
    // Relies on the values running from 0 to 5 without gaps: 5 is accepted, -1 and 6 are not. A
    // format added at the end must become the new upper bound.
    if (index < int(PDFBitmapFormat::TIFF) || index > int(PDFBitmapFormat::JPEG2000))
        return std::nullopt;
    return PDFBitmapFormat(index);
}

QString extensionForBitmapFormat(PDFBitmapFormat format)
{
    switch (format) {
    case PDFBitmapFormat::TIFF:
        return QStringLiteral("tif");
    case PDFBitmapFormat::BMP:
        return QStringLiteral("bmp");
    case PDFBitmapFormat::GIF:
        return QStringLiteral("gif");
    case PDFBitmapFormat::JPEG:
        return QStringLiteral("jpg");
    case PDFBitmapFormat::PNG:
        return QStringLiteral("png");
    case PDFBitmapFormat::JPEG2000:
        return QStringLiteral("jp2");
    }
    return {};
}

bool bitmapFormatCarriesAlpha(PDFBitmapFormat format)
{
    return format != PDFBitmapFormat::BMP && format != PDFBitmapFormat::JPEG;
}
