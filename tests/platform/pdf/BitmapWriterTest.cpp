/*
 * Writes pages, paintings and plain images through PDFBitmapWriter and decodes the result again to
 * check size, colours, alpha and the handling of failures. The input is a small page with known
 * ink, a colour sweep or an image set by hand; decode then picks a reader for the format and gives
 * back an ARGB32 image. Colour predicates with some tolerance serve where a format may lose
 * detail, exact comparisons where it must not. MedianCutQuantizer is also tested by itself, on
 * images whose colours are known.
 */
#include "platform/pdf/MedianCutQuantizer.h"
#include "platform/pdf/PDFBitmapFormat.h"
#include "platform/pdf/PDFBitmapWriter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <cstring>

namespace {

// A 200 by 100 point page: a black square at its lower left (0, 0, 40, 40),
// a red block at its upper right (150, 60, 50, 40), nothing elsewhere.
QByteArray inkPDF()
{
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        PDFFixtures::stream("0 0 0 rg 0 0 40 40 re f 1 0 0 rg 150 60 50 40 re f"),
    });
}

std::shared_ptr<PDFPage> inkPage(std::unique_ptr<PDFDocument> &holder)
{
    QString error;
    // The document goes into the caller's holder so that it lives on while the page is used, and
    // not just until this function returns.
    holder = PDFDocument::makeWithData(inkPDF(), &error);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value, which only a void
    // function allows. Callers assert on the page instead, which is null if loading failed.
    EXPECT_TRUE(holder) << error.toStdString();
    return holder ? holder->pageAtIndex(0) : nullptr;
}

// Decoders independent of the writer: giflib and openjpeg read back what
// Qt cannot.
int readFromBuffer(GifFileType *gif, GifByteType *bytes, int length)
{
    // UserData is the pointer given to DGifOpen, here the QBuffer. At the end of the data the
    // count returned is smaller than length, which giflib takes as a failed read.
    auto *buffer = static_cast<QBuffer *>(gif->UserData);
    return int(buffer->read(reinterpret_cast<char *>(bytes), length));
}

QImage decodeGif(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    int error = 0;
    GifFileType *gif = DGifOpen(&buffer, readFromBuffer, &error);
    if (!gif)
        return {};
    QImage image;
    // DGifSlurp reads the whole file at once. A failed read or a number of frames other than one
    // leaves the image null, which the tests check for.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage &frame = gif->SavedImages[0];
        const ColorMapObject *map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // Set beforehand, since DGifSavedExtensionToGCB leaves the block as it is when the frame
        // has no graphics control extension. NO_TRANSPARENT_COLOR is -1 and matches no palette
        // index.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        image = QImage(frame.ImageDesc.Width, frame.ImageDesc.Height, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int index = frame.RasterBits[y * image.width() + x];
                const GifColorType color = map->Colors[index];
                image.setPixel(x, y, index == control.TransparentColor ? qRgba(0, 0, 0, 0)
                                                                       : qRgb(color.Red, color.Green, color.Blue));
            }
        }
    }
    DGifCloseFile(gif, &error);
    return image;
}

// The bytes and the read position that openjpeg's three callbacks share.
struct ReadStream {
    QByteArray data;
    qint64 position = 0;
};

QImage decodeJpeg2000(const QByteArray &data)
{
    ReadStream input{data};
    opj_stream_t *stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_stream_set_user_data(stream, &input, nullptr);
    opj_stream_set_user_data_length(stream, OPJ_UINT64(data.size()));
    // The callbacks capture nothing, as openjpeg takes plain function pointers; they reach input
    // through user.
    opj_stream_set_read_function(stream, [](void *buffer, OPJ_SIZE_T length, void *user) -> OPJ_SIZE_T {
        auto *in = static_cast<ReadStream *>(user);
        // Near the end less than asked is copied: with 100 bytes, position 90 and length 64, count
        // is 10. Once nothing is left, -1 tells openjpeg that the stream has ended.
        const qint64 count = std::min<qint64>(qint64(length), in->data.size() - in->position);
        if (count <= 0)
            return OPJ_SIZE_T(-1);
        std::memcpy(buffer, in->data.constData() + in->position, size_t(count));
        in->position += count;
        return OPJ_SIZE_T(count);
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T length, void *user) -> OPJ_OFF_T {
        // The position may pass the end here; the next read then finds a negative count and
        // reports the end.
        static_cast<ReadStream *>(user)->position += length;
        return length;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T position, void *user) -> OPJ_BOOL {
        static_cast<ReadStream *>(user)->position = position;
        return OPJ_TRUE;
    });
    opj_codec_t *codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(codec, &parameters);
    opj_image_t *decoded = nullptr;
    QImage image;
    // The steps have to run in this order, and the first to fail stops the rest and leaves the
    // image null. Fewer than three components count as a failure too.
    if (opj_read_header(stream, codec, &decoded) && opj_decode(codec, stream, decoded) &&
        opj_end_decompress(codec, stream) && decoded->numcomps >= 3) {
        const opj_image_comp_t *c = decoded->comps;
        image = QImage(int(c[0].w), int(c[0].h), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Components are separate planes, not interleaved, so one index serves them all,
                // provided they are as large as the first. The samples go into qRgba unscaled, as
                // values from 0 to 255.
                const size_t i = size_t(y) * c[0].w + size_t(x);
                const int alpha = decoded->numcomps >= 4 ? c[3].data[i] : 255;
                image.setPixel(x, y, qRgba(c[0].data[i], c[1].data[i], c[2].data[i], alpha));
            }
        }
    }
    opj_image_destroy(decoded);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return image;
}

QImage decode(const QByteArray &data, PDFBitmapFormat format)
{
    switch (format) {
    case PDFBitmapFormat::GIF:
        return decodeGif(data);
    case PDFBitmapFormat::JPEG2000:
        return decodeJpeg2000(data);
    default:
        // Converted because QImage's == finds images of different formats unequal; the two
        // decoders above build ARGB32 themselves.
        return QImage::fromData(data).convertToFormat(QImage::Format_ARGB32);
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives no bytes, which decode turns into a null image.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isDark(QRgb pixel)
{
    // The alpha test keeps a cleared pixel from passing as black, as its colour channels are 0
    // too. The bounds leave room for small shifts from lossy compression.
    return qAlpha(pixel) == 255 && qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isWhite(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
}

bool isRed(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

const PDFBitmapFormat allFormats[] = {PDFBitmapFormat::TIFF, PDFBitmapFormat::BMP, PDFBitmapFormat::GIF,
                                      PDFBitmapFormat::JPEG, PDFBitmapFormat::PNG, PDFBitmapFormat::JPEG2000};

QString nameOf(PDFBitmapFormat format)
{
    return extensionForBitmapFormat(format);
}

// An image of many colours: a hue and brightness sweep.
QImage sweep(const QSize &size)
{
    // Red runs from 0 to 255 across and green does so downwards; max keeps a side of one pixel
    // from dividing by zero. Blue steps by 7 and 13 modulo 256, so neighbouring pixels differ and
    // lossy compression has something to lose.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / std::max(1, size.width() - 1), y * 255 / std::max(1, size.height() - 1),
                                      (x * 7 + y * 13) % 256));
    return image;
}

} // namespace

TEST(BitmapFormat, StoredIndexesNameTheSixFormatsAndTheirExtensions)
{
    const QStringList extensions{"tif", "bmp", "gif", "jpg", "png", "jp2"};
    for (int index = 0; index < 6; ++index) {
        // Reordering the enum would change what an index names, and fails here.
        ASSERT_EQ(bitmapFormatFromIndex(index), PDFBitmapFormat(index));
        EXPECT_EQ(extensionForBitmapFormat(PDFBitmapFormat(index)), extensions[index]);
    }
    EXPECT_FALSE(bitmapFormatFromIndex(-1));
    EXPECT_FALSE(bitmapFormatFromIndex(6));
}

TEST(BitmapWriter, EveryFormatDecodesAtTheAskedResolutionWithInkInPlace)
{
    std::unique_ptr<PDFDocument> document;
    const auto page = inkPage(document);
    ASSERT_TRUE(page);
    QTemporaryDir folder;
    for (const PDFBitmapFormat format : allFormats) {
        for (const int dpi : {72, 144}) {
            SCOPED_TRACE(nameOf(format).toStdString() + " at " + std::to_string(dpi));
            PDFBitmapWriter writer(format);
            writer.setDotsPerInch(dpi);
            const QString path = folder.filePath(QString("page %1.%2").arg(dpi).arg(extensionForBitmapFormat(format)));
            QString error;
            ASSERT_TRUE(writer.writePage(*page, PDFDisplayBox::Media, path, &error)) << error.toStdString();
            const QImage image = decode(readFile(path), format);
            ASSERT_FALSE(image.isNull());
            // A point is 1 pixel at 72 dpi and 2 at 144. Image rows count downwards, so row 90 of
            // 100 is page height 10, inside the black square, and row 10 is height 90, inside the
            // red block.
            const int scale = dpi / 72;
            EXPECT_EQ(image.size(), QSize(200, 100) * scale);
            // Lower left black, upper right red, the middle white paper.
            EXPECT_TRUE(isDark(image.pixel(10 * scale, 90 * scale)));
            EXPECT_TRUE(isRed(image.pixel(180 * scale, 10 * scale)));
            EXPECT_TRUE(isWhite(image.pixel(100 * scale, 50 * scale)));
            if (format != PDFBitmapFormat::GIF && format != PDFBitmapFormat::JPEG2000) {
                const QImage stored = QImage::fromData(readFile(path));
                // Qt keeps the resolution as whole dots per metre, so it comes back slightly off:
                // 72 dpi is stored as 2835, which is 72.009 again.
                EXPECT_NEAR(stored.dotsPerMeterX() * 0.0254, dpi, 1);
            }
        }
    }
}

TEST(BitmapWriter, TransparentBackgroundClearsThePaperWhereTheFormatKeepsAlpha)
{
    std::unique_ptr<PDFDocument> document;
    const auto page = inkPage(document);
    ASSERT_TRUE(page);
    for (const PDFBitmapFormat format : allFormats) {
        SCOPED_TRACE(nameOf(format).toStdString());
        PDFBitmapWriter writer(format);
        writer.setTransparentBackground(true);
        QString error;
        const QImage rendered = writer.imageOfPage(*page, PDFDisplayBox::Media, &error);
        ASSERT_FALSE(rendered.isNull()) << error.toStdString();
        const QImage image = decode(writer.dataForImage(rendered, &error), format);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_TRUE(isDark(image.pixel(10, 90)));
        EXPECT_TRUE(isRed(image.pixel(180, 10)));
        if (bitmapFormatCarriesAlpha(format))
            EXPECT_EQ(qAlpha(image.pixel(100, 50)), 0);
        else
            EXPECT_TRUE(isWhite(image.pixel(100, 50))); // flattened onto white
    }
}

TEST(BitmapWriter, PaintingsAreDrawnInPageSpaceAndImagesWithAlphaFlattenUnlessTransparent)
{
    // A composed page: y up, so the green square lands at the image's lower left.
    const auto paint = [](QPainter *painter) { painter->fillRect(QRectF(0, 0, 10, 10), Qt::green); };
    PDFBitmapWriter writer(PDFBitmapFormat::PNG);
    writer.setDotsPerInch(36);
    const QImage half = writer.imageOfPainting(QSizeF(101, 50), paint);
    // 101 points at 36 dpi are 50.5 pixels, rounded up to 51; 50 points are exactly 25.
    ASSERT_EQ(half.size(), QSize(51, 25)); // partial pixels are kept
    // The square is 5 pixels wide at this resolution and takes rows 20 to 24, so row 23 is inside
    // it and row 1 is not.
    EXPECT_EQ(half.pixel(1, 23), qRgb(0, 255, 0));
    EXPECT_EQ(half.pixel(1, 1), qRgb(255, 255, 255));

    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (const bool transparent : {false, true}) {
        writer.setTransparentBackground(transparent);
        const QImage image = decode(writer.dataForImage(clear), PDFBitmapFormat::PNG);
        EXPECT_EQ(image.pixel(2, 2), transparent ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 255)) << transparent;
    }
}

TEST(BitmapWriter, CompressionFactorTradesSizeForQualityAndJpeg2000AtOneIsLossless)
{
    const QImage image = sweep(QSize(300, 200));
    for (const PDFBitmapFormat format : {PDFBitmapFormat::JPEG, PDFBitmapFormat::JPEG2000}) {
        SCOPED_TRACE(nameOf(format).toStdString());
        PDFBitmapWriter writer(format);
        writer.setCompressionFactor(0.0);
        const QByteArray smallest = writer.dataForImage(image);
        writer.setCompressionFactor(1.0);
        const QByteArray best = writer.dataForImage(image);
        ASSERT_FALSE(smallest.isEmpty());
        // The encoding at factor 1 has to be more than three times as large as that at factor 0.
        EXPECT_LT(smallest.size() * 3, best.size());
        EXPECT_EQ(decode(smallest, format).size(), image.size());
    }
    PDFBitmapWriter writer(PDFBitmapFormat::JPEG2000); // no factor: lossless
    EXPECT_EQ(decode(writer.dataForImage(image), PDFBitmapFormat::JPEG2000),
              image.convertToFormat(QImage::Format_ARGB32));
}

TEST(BitmapWriter, Jpeg2000RoundTripsSizesAcrossTileEdges)
{
    // 1025 and 2049 are one past a multiple of 1024, which leaves a last strip one pixel wide for
    // tiles with a side of 1024 or a smaller power of two.
    for (const QSize size : {QSize(1, 1), QSize(1025, 33), QSize(3, 1100), QSize(2049, 1)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        // Converted first, as RGB32 has no alpha to keep. The comparison below takes in the colour
        // of the clear pixel too, so 10, 20, 30 has to survive under alpha 0.
        QImage image = sweep(size).convertToFormat(QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(10, 20, 30, 0)); // an alpha channel travels too
        PDFBitmapWriter writer(PDFBitmapFormat::JPEG2000);
        writer.setTransparentBackground(true);
        QString error;
        const QByteArray data = writer.dataForImage(image, &error);
        ASSERT_FALSE(data.isEmpty()) << error.toStdString();
        EXPECT_EQ(decode(data, PDFBitmapFormat::JPEG2000), image);
    }
}

TEST(MedianCutQuantizer, FewColoursStayExactManyAreReducedCloselyAndClearPixelsShareOneEntry)
{
    QImage few(30, 30, QImage::Format_ARGB32);
    few.fill(qRgb(12, 200, 99));
    few.setPixel(3, 3, qRgb(1, 2, 3));
    few.setPixel(4, 4, qRgba(255, 0, 0, 40)); // less than half opaque
    few.setPixel(5, 5, qRgba(0, 0, 255, 10));
    const QImage fewIndexed = MedianCutQuantizer::quantized(few);
    ASSERT_EQ(fewIndexed.format(), QImage::Format_Indexed8);
    // Two opaque colours and one clear entry, shared by the pixels with alpha 40 and alpha 10,
    // both less than half of 255.
    EXPECT_EQ(fewIndexed.colorCount(), 3);
    EXPECT_EQ(fewIndexed.pixel(0, 0), qRgb(12, 200, 99));
    EXPECT_EQ(fewIndexed.pixel(3, 3), qRgb(1, 2, 3));
    EXPECT_EQ(fewIndexed.pixel(4, 4), qRgba(0, 0, 0, 0));
    EXPECT_EQ(fewIndexed.pixelIndex(4, 4), fewIndexed.pixelIndex(5, 5));

    // 65 536 colours on one plane of the colour cube, as the shades of a page
    // gather: a fixed palette would be far off (about 12 a channel).
    QImage many(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            many.setPixel(x, y, qRgb(x, (x + y) / 2, 255 - y));
    const QImage manyIndexed = MedianCutQuantizer::quantized(many);
    EXPECT_EQ(manyIndexed.colorCount(), 256);
    QSet<int> used;
    double error = 0;
    for (int y = 0; y < many.height(); ++y) {
        for (int x = 0; x < many.width(); ++x) {
            const QRgb a = many.pixel(x, y), b = manyIndexed.pixel(x, y);
            used.insert(manyIndexed.pixelIndex(x, y));
            // Summed over three channels, hence the division by 3 × 65536 below: the mean error of
            // a channel has to stay under 6.
            error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    EXPECT_GT(used.size(), 200); // the palette follows the image, not a fixed grid
    EXPECT_LT(error / (3.0 * many.width() * many.height()), 6.0);

    // Paper with a few near-white edge pixels beside many other colours
    // stays exactly white.
    QImage paper = many.copy(0, 0, 256, 512);
    // Rows 256 to 511 lie outside the copied picture and become the paper. One column in 16 is
    // 253; averaged with the white around it, the entry would be (15 × 255 + 253) / 16 = 254.875
    // and no longer pure white.
    for (int y = 256; y < 512; ++y)
        for (int x = 0; x < 256; ++x)
            paper.setPixel(x, y, x % 16 ? qRgb(255, 255, 255) : qRgb(253, 253, 253));
    EXPECT_EQ(MedianCutQuantizer::quantized(paper).pixel(1, 300), qRgb(255, 255, 255));
}

TEST(BitmapWriter, FailedWritesLeaveNoFileAndSayWhy)
{
    QTemporaryDir folder;
    const QString blocker = folder.filePath("not a folder");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QImage page(20, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    PDFBitmapWriter png(PDFBitmapFormat::PNG);
    QString error;
    // A plain file stands where the path needs a folder, so nothing can be created below it.
    EXPECT_FALSE(png.writeImage(page, blocker + "/Chapter 1.png", &error));
    EXPECT_TRUE(error.contains("Chapter 1.png")) << error.toStdString();
    EXPECT_FALSE(png.writeImage(page, folder.filePath("missing/Chapter 1.png"), &error));
    // The writer does not create the folder that was missing.
    EXPECT_FALSE(QFile::exists(folder.filePath("missing")));

    // An image no GIF or JPEG can hold: the file already there stays as it was.
    const QImage tooWide(70000, 1, QImage::Format_RGB32);
    for (const PDFBitmapFormat format : {PDFBitmapFormat::GIF, PDFBitmapFormat::JPEG}) {
        SCOPED_TRACE(nameOf(format).toStdString());
        const QString path = folder.filePath("kept." + extensionForBitmapFormat(format));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        PDFBitmapWriter writer(format);
        // Cleared so that the text checked comes from this write and not from an earlier failure.
        error.clear();
        EXPECT_FALSE(writer.writeImage(tooWide, path, &error));
        EXPECT_TRUE(error.contains("too large")) << error.toStdString();
        EXPECT_EQ(readFile(path), "old");
    }
    // The three are the blocker, kept.gif and kept.jpg.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3); // no temporary files left

    PDFBitmapWriter huge(PDFBitmapFormat::PNG);
    // At a million dpi, 595 points are some 8.3 million pixels and 842 points some 11.7 million.
    // The painting does nothing, as the size alone has to be refused.
    huge.setDotsPerInch(1e6);
    EXPECT_FALSE(huge.writePainting(QSizeF(595, 842), [](QPainter *) {}, folder.filePath("huge.png"), &error));
    EXPECT_TRUE(error.contains("lower resolution")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("huge.png")));
}

TEST(BitmapWriter, WritesACopiedPageOnAWorkerThread)
{
    std::unique_ptr<PDFDocument> document;
    const auto page = inkPage(document);
    ASSERT_TRUE(page);
    QTemporaryDir folder;
    const QString path = folder.filePath("worker.jp2");
    PDFBitmapWriter writer(PDFBitmapFormat::JPEG2000);
    writer.setDotsPerInch(144);
    // The worker gets its own copy of the page, with the annotations read,
    // and of the writer.
    page->annotations();
    const std::shared_ptr<PDFPage> copy = page->copy();
    // The lambda is not mutable, so its copy of the writer is const and writePage has to be a
    // const method. The shared pointer it captures keeps the copied page alive while the task
    // runs.
    QFuture<bool> written = QtConcurrent::run([copy, writer, path] {
        return writer.writePage(*copy, PDFDisplayBox::Media, path);
    });
    // Asking for the result blocks until the worker is done, so the file is complete before it is
    // read.
    ASSERT_TRUE(written.result());
    const QImage image = decode(readFile(path), PDFBitmapFormat::JPEG2000);
    EXPECT_EQ(image.size(), QSize(400, 200));
    EXPECT_TRUE(isDark(image.pixel(20, 180)));
}
