/*
 * Turns an image into GIF bytes held in memory. encode() checks the size, has MedianCutQuantizer
 * reduce the image to indexed colour, opens a giflib handle whose output goes through append()
 * into a local byte array, and lets writeGif() put out the parts in file order. A failure ends in
 * an empty array and, when the caller passed a pointer for it, a message.
 */
#include "GifEncoder.h"

#include "MedianCutQuantizer.h"

#include <QCoreApplication>

#include <gif_lib.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("GifEncoder", text);
}

// The output callback of giflib: UserData is the array given to EGifOpen(), and returning length
// reports all bytes as taken.
int append(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// The colour map of palette, padded to the power of two a GIF requires.
std::unique_ptr<ColorMapObject, MapDeleter> colorMap(const QList<QRgb> &palette)
{
    // Five colours need 3 bits and so 8 entries, the last three left black. At least two are asked
    // for, so a palette of one colour still gets a map of 2.
    const int size = 1 << GifBitSize(int(std::max<qsizetype>(2, palette.size())));
    std::vector<GifColorType> colors(size_t(size), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < palette.size(); ++i)
        colors[size_t(i)] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                         GifByteType(qBlue(palette[i]))};
    return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(size, colors.data()));
}

std::optional<int> transparentIndex(const QList<QRgb> &palette)
{
    for (qsizetype i = 0; i < palette.size(); ++i)
        if (qAlpha(palette[i]) == 0)
            return int(i);
    return std::nullopt;
}

bool writeGif(GifFileType *gif, const QImage &indexed)
{
    const QList<QRgb> palette = indexed.colorTable();
    const auto map = colorMap(palette);
    if (!map)
        return false;
    // Must come before the screen descriptor, which writes the header with the version in it.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, indexed.width(), indexed.height(), map->BitsPerPixel, 0, map.get()) == GIF_ERROR)
        return false;
    if (const std::optional<int> transparent = transparentIndex(palette)) {
        // The extension applies to the image that follows, so it goes out before the image
        // descriptor.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, *transparent};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
            return false;
    }
    // With no map of its own the image uses the screen's.
    if (EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_ERROR)
        return false;
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; y < indexed.height(); ++y) {
        // EGifPutLine() wants writable pixels, so each row goes through a copy, without the
        // padding a QImage scan line may end in.
        std::copy_n(indexed.constScanLine(y), indexed.width(), line.begin());
        if (EGifPutLine(gif, line.data(), indexed.width()) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

QByteArray GifEncoder::encode(const QImage &image, QString *errorMessage)
{
    auto fail = [errorMessage](const QString &message) {
        if (errorMessage)
            *errorMessage = message;
        return QByteArray();
    };
    if (image.isNull())
        return fail(tr("There is no image to write."));
    if (image.width() > maximumSide || image.height() > maximumSide)
        return fail(tr("The image is too large for a GIF file, which holds at most %1 by %1 pixels. "
                       "Choose a lower resolution.")
                        .arg(maximumSide));
    const QImage indexed = MedianCutQuantizer::quantized(image);
    if (indexed.isNull())
        return fail(tr("There is not enough memory to make the GIF image."));

    // Closing the handle still appends to this array, so it is complete only after
    // EGifCloseFile().
    QByteArray data;
    int error = 0;
    GifFileType *gif = EGifOpen(&data, append, &error);
    if (!gif)
        return fail(tr("The GIF image could not be made."));
    const bool written = writeGif(gif, indexed);
    // Closing writes the trailer and frees gif whatever happened.
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !written)
        return fail(tr("The GIF image could not be made."));
    return data;
}
