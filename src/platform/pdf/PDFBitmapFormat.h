#pragma once

#include <QString>

#include <optional>

// The file types a page can be exported to as a bitmap, numbered as stored in
// documents and settings.
enum class PDFBitmapFormat { TIFF = 0, BMP = 1, GIF = 2, JPEG = 3, PNG = 4, JPEG2000 = 5 };

// The format stored under index; none when the index names no format.
std::optional<PDFBitmapFormat> bitmapFormatFromIndex(int index);

// The file name extension written for format: "tif", "bmp", "gif", "jpg",
// "png" or "jp2".
QString extensionForBitmapFormat(PDFBitmapFormat format);

// True when files of format can keep transparent parts of an image (GIF
// through its transparent colour); the others are flattened onto white.
bool bitmapFormatCarriesAlpha(PDFBitmapFormat format);
