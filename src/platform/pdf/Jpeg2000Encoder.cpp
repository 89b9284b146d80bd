/*
 * Compresses an image into a JP2 file in memory with openjpeg. encode() converts the pixels to 3
 * or 4 bytes each, derives the parameters and an image description without samples from their
 * size, and connects the library's stream to a MemoryStream through the write, skip and seek
 * callbacks. encodeTiles() then hands over one tile after another, each unpacked into planes by
 * fillTile(). The library calls must run in the order setup, start, tiles, end; the first to fail
 * stops the chain and gives an empty result.
 */
#include "Jpeg2000Encoder.h"

#include <QCoreApplication>

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Jpeg2000Encoder", text);
}

constexpr int tileSide = 1024;
constexpr int mostResolutions = 6;

// An output stream over a growing byte array; the JP2 writer seeks back to
// fill in box lengths.
struct MemoryStream {
    QByteArray data;
    qint64 position = 0;

    // Only grows the array: after a seek back, the bytes past the position stay as they are.
    void reach(qint64 end)
    {
        if (end > data.size())
            data.resize(end, '\0');
    }
};

OPJ_SIZE_T writeBytes(void *buffer, OPJ_SIZE_T length, void *user)
{
    // Overwrites where the position lies inside the data: 4 bytes written at 0 of 100 leave 100
    // bytes and the position at 4.
    auto *stream = static_cast<MemoryStream *>(user);
    stream->reach(stream->position + qint64(length));
    std::memcpy(stream->data.data() + stream->position, buffer, length);
    stream->position += qint64(length);
    return length;
}

OPJ_OFF_T skipBytes(OPJ_OFF_T length, void *user)
{
    auto *stream = static_cast<MemoryStream *>(user);
    // A negative length moves back, but not past the start; -1 tells openjpeg that the skip
    // failed.
    if (stream->position + length < 0)
        return -1;
    stream->position += length;
    stream->reach(stream->position);
    return length;
}

OPJ_BOOL seekTo(OPJ_OFF_T position, void *user)
{
    auto *stream = static_cast<MemoryStream *>(user);
    if (position < 0)
        return OPJ_FALSE;
    stream->position = position;
    // Seeking past the end fills the gap with zeros, so position does not exceed the size of data.
    stream->reach(position);
    return OPJ_TRUE;
}

struct CodecDeleter {
    void operator()(opj_codec_t *codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t *stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t *image) const { opj_image_destroy(image); }
};

void quiet(const char *, void *) {}

// Resolution levels: as many as the smallest full tile allows.
int resolutionsFor(const QSize &size)
{
    // A side of 20 gives a log2 of about 4.3 and so 5 levels; a side of 1024 would give 11 and is
    // held to 6, and a side of 1 gives 1.
    const int side = std::min({size.width(), size.height(), tileSide});
    return std::clamp(int(std::floor(std::log2(double(side)))) + 1, 1, mostResolutions);
}

opj_cparameters_t parametersFor(const QSize &size, int components, double quality)
{
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tile_size_on = OPJ_TRUE;
    parameters.cp_tdx = tileSide;
    parameters.cp_tdy = tileSide;
    parameters.numresolution = resolutionsFor(size);
    // The colour transform works on the first three components, so an alpha plane is left out of
    // it.
    parameters.tcp_mct = components >= 3 ? 1 : 0;
    parameters.tcp_numlayers = 1;
    // Makes the encoder allocate bits by tcp_rates, set below for the single layer.
    parameters.cp_disto_alloc = 1;
    if (quality >= 1.0) {
        parameters.irreversible = 0;
        parameters.tcp_rates[0] = 0; // no rate: every bit kept
    } else {
        parameters.irreversible = 1;
        // A quality below 0 counts as 0 and gives the ratio 100; 0.75 gives 100^0.25, about 3.2.
        parameters.tcp_rates[0] = float(std::pow(100.0, 1.0 - std::max(0.0, quality)));
    }
    return parameters;
}

std::unique_ptr<opj_image_t, ImageDeleter> tileImageFor(const QSize &size, int components)
{
    std::vector<opj_image_cmptparm_t> parameters(static_cast<size_t>(components));
    for (opj_image_cmptparm_t &component : parameters) {
        std::memset(&component, 0, sizeof component);
        component.dx = 1;
        component.dy = 1;
        component.w = OPJ_UINT32(size.width());
        component.h = OPJ_UINT32(size.height());
        component.prec = 8;
        component.sgnd = 0;
    }
    // Describes the components without allocating sample memory, as the samples arrive tile by
    // tile.
    std::unique_ptr<opj_image_t, ImageDeleter> image(
        opj_image_tile_create(OPJ_UINT32(components), parameters.data(), OPJ_CLRSPC_SRGB));
    if (!image)
        return nullptr;
    image->x0 = 0;
    image->y0 = 0;
    image->x1 = OPJ_UINT32(size.width());
    image->y1 = OPJ_UINT32(size.height());
    if (components == 4)
        image->comps[3].alpha = 1;
    return image;
}

// The samples of one tile, one plane per component.
void fillTile(const QImage &pixels, int components, const QRect &tile, std::vector<OPJ_BYTE> &samples)
{
    // Pixels RGBRGB of a tile 2 wide and 1 high become RRGGBB: component c starts at c * plane.
    const size_t plane = size_t(tile.width()) * size_t(tile.height());
    // Tiles at the right and bottom edges may be smaller, and the vector's size is passed on as
    // the tile's byte count.
    samples.resize(plane * size_t(components));
    for (int y = 0; y < tile.height(); ++y) {
        const uchar *line = pixels.constScanLine(tile.y() + y) + size_t(tile.x()) * size_t(components);
        for (int x = 0; x < tile.width(); ++x)
            for (int c = 0; c < components; ++c)
                samples[size_t(c) * plane + size_t(y) * size_t(tile.width()) + size_t(x)] =
                    line[size_t(x) * size_t(components) + size_t(c)];
    }
}

bool encodeTiles(opj_codec_t *codec, opj_stream_t *stream, const QImage &pixels, int components)
{
    std::vector<OPJ_BYTE> samples;
    // Rounds up: a width of 2500 gives 3 columns of 1024, 1024 and 452 pixels, the last cut by the
    // intersection below.
    const int across = (pixels.width() + tileSide - 1) / tileSide;
    const int down = (pixels.height() + tileSide - 1) / tileSide;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            const QRect tile = QRect(column * tileSide, row * tileSide, tileSide, tileSide).intersected(pixels.rect());
            fillTile(pixels, components, tile, samples);
            if (!opj_write_tile(codec, OPJ_UINT32(row * across + column), samples.data(), OPJ_UINT32(samples.size()),
                                stream))
                return false;
        }
    }
    return true;
}

} // namespace

QByteArray Jpeg2000Encoder::encode(const QImage &image, double quality, QString *errorMessage)
{
    auto fail = [errorMessage](const QString &message) {
        if (errorMessage)
            *errorMessage = message;
        return QByteArray();
    };
    if (image.isNull())
        return fail(tr("There is no image to write."));
    const bool alpha = image.hasAlphaChannel();
    const int components = alpha ? 4 : 3;
    // Both formats store bytes in the order red, green, blue (and alpha) on any machine, with
    // alpha not premultiplied; fillTile() relies on that order.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (pixels.isNull())
        return fail(tr("There is not enough memory to make the JPEG 2000 image."));

    opj_cparameters_t parameters = parametersFor(pixels.size(), components, quality);
    MemoryStream output; // outlives the stream that writes to it
    const std::unique_ptr<opj_image_t, ImageDeleter> tiles = tileImageFor(pixels.size(), components);
    const std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_compress(OPJ_CODEC_JP2));
    const std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
    if (!tiles || !codec || !stream)
        return fail(tr("There is not enough memory to make the JPEG 2000 image."));
    opj_set_error_handler(codec.get(), quiet, nullptr);
    opj_set_warning_handler(codec.get(), quiet, nullptr);
    opj_set_info_handler(codec.get(), quiet, nullptr);

    // No free function is given, as output is owned here.
    opj_stream_set_user_data(stream.get(), &output, nullptr);
    opj_stream_set_write_function(stream.get(), writeBytes);
    opj_stream_set_skip_function(stream.get(), skipBytes);
    opj_stream_set_seek_function(stream.get(), seekTo);

    // The output is a complete file only once opj_end_compress() has succeeded.
    const bool encoded = opj_setup_encoder(codec.get(), &parameters, tiles.get()) &&
                         opj_start_compress(codec.get(), tiles.get(), stream.get()) &&
                         encodeTiles(codec.get(), stream.get(), pixels, components) &&
                         opj_end_compress(codec.get(), stream.get());
    if (!encoded)
        return fail(tr("The JPEG 2000 image could not be made."));
    return output.data;
}
