/*
 * Checks how pictures and transparency groups come out of PDFComposer, judged from the finished
 * file rather than from the composer's own state. The tests build items, lay them out one list per
 * page through composed(), and get the written PDF back as bytes. Those bytes then go two ways:
 * into qpdf, to inspect the stored objects or their text, and into outside tools, to validate the
 * file and sample rendered colours. Because one composer serves all pages of a file, the image
 * tests can count stored objects to see whether equal pictures are shared.
 */
#include "platform/pdf/private/PDFComposer.h"
#include "platform/pdf/PDFComposerContentLayer.h"
#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/pdf/PDFComposerImageItem.h"
#include "support/ExternalPDFTools.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <set>

namespace {

// A failed write is only recorded as a test failure; the caller still gets whatever bytes were
// produced, possibly none.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The default 40 by 30 size is what the JPEG test later expects as /Width and /Height.
QImage filled(QImage::Format format, const QColor &color, QSize size = QSize(40, 30))
{
    QImage image(size, format);
    image.fill(color);
    return image;
}

// Pages of 200 × 200, each showing its items.
QByteArray composed(const std::vector<PDFComposer::Items> &pages)
{
    QPDF pdf;
    pdf.emptyPDF();
    // One composer for the whole file: sharing of a picture between pages could not show up if
    // each page had its own.
    PDFComposer composer(pdf);
    for (const auto &items : pages)
        pdf.addPage(composer.makePage(QRectF(0, 0, 200, 200), items), false);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    // The QByteArray copies the data, which it must, since the writer's buffer is released when
    // this function returns.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// The file's image XObjects, soft masks left out.
std::vector<QPDFObjectHandle> imageObjects(QPDF &pdf)
{
    std::vector<QPDFObjectHandle> images;
    std::set<QPDFObjGen> masks;
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        if (object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Image")) {
            images.push_back(object);
            // An image without /SMask yields a null object here, whose id 0 0 matches no image,
            // because streams are always indirect objects.
            masks.insert(object.getDict().getKey("/SMask").getObjGen());
        }
    }
    // Masks are removed only after the loop, since a mask may be listed before the image that
    // refers to it.
    std::erase_if(images, [&](QPDFObjectHandle image) { return masks.count(image.getObjGen()) > 0; });
    return images;
}

// The matrix maps the unit square onto the frame: for QRectF(50, 50, 100, 80), the point (0, 0)
// goes to (50, 50) and (1, 1) to (150, 130).
std::shared_ptr<PDFComposerItem> picture(const QByteArray &bytes, const QImage &image, const QRectF &frame)
{
    return std::make_shared<PDFComposerImageItem>(
        bytes, image, QTransform(frame.width(), 0, 0, frame.height(), frame.x(), frame.y()));
}

} // namespace

TEST(ComposerImages, JPEGBytesGoIntoTheFileAsTheyAreOncePerFile)
{
    struct Case {
        const char *name;
        QImage image;
        bool progressive;
        const char *colorSpace;
    };
    const Case cases[] = {
        {"colour", filled(QImage::Format_RGB32, QColor(200, 40, 40)), false, "/DeviceRGB"},
        {"grey", filled(QImage::Format_Grayscale8, QColor(90, 90, 90)), false, "/DeviceGray"},
        {"progressive", filled(QImage::Format_RGB32, QColor(40, 40, 200)), true, "/DeviceRGB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = encoded(c.image, "jpeg", c.progressive);
        // The same bytes in another array, as a second shape holding them
        // would have.
        const QByteArray again(jpeg.constData(), jpeg.size());
        const QByteArray pdf = composed({{picture(jpeg, {}, QRectF(50, 50, 100, 80))},
                                         {picture(again, {}, QRectF(0, 0, 60, 60))}});
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);

        QPDF read;
        read.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
        auto images = imageObjects(read);
        // Stops the test here on a wrong count, as images[0] is read next.
        ASSERT_EQ(images.size(), 1u);
        QPDFObjectHandle dict = images[0].getDict();
        EXPECT_TRUE(dict.getKey("/Filter").isNameAndEquals("/DCTDecode"));
        EXPECT_TRUE(dict.getKey("/ColorSpace").isNameAndEquals(c.colorSpace));
        EXPECT_EQ(dict.getKey("/Width").getIntValue(), 40);
        EXPECT_EQ(dict.getKey("/Height").getIntValue(), 30);
        EXPECT_EQ(dict.getKey("/BitsPerComponent").getIntValue(), 8);
        // Raw data is the stream before any filter is undone, so it can be compared byte for byte
        // with the JPEG.
        const auto raw = images[0].getRawStreamData();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize())), jpeg);

        const QString list = ExternalPDFTools::run("pdfimages", {"-list", "%in"}, pdf).output;
        // pdfimages lists an image for each page that draws it, so the single stored object
        // appears twice.
        EXPECT_EQ(list.count(QStringLiteral(" jpeg ")), 2) << list.toStdString();
        // The point (100, 90) is the centre of the first page's frame, which spans 50 to 150
        // across and 50 to 130 up. The tolerance of 8 allows for JPEG loss.
        const QColor shown = ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf), 100, 90);
        const QColor expected = c.image.pixelColor(0, 0);
        EXPECT_NEAR(shown.red(), expected.red(), 8);
        EXPECT_NEAR(shown.blue(), expected.blue(), 8);
    }
}

TEST(ComposerImages, OtherPicturesAreLosslessWithTheirAlpha)
{
    // Left half opaque green, right half fully transparent.
    QImage image = filled(QImage::Format_ARGB32, Qt::transparent, QSize(20, 10));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            image.setPixelColor(x, y, QColor(0, 160, 0));
    }
    // copy() gives the second image its own pixel memory, so the two can only be recognised as the
    // same by their content.
    const QImage sameInAnotherImage = image.copy();
    const QByteArray png = encoded(image, "png");
    const QByteArray pdf = composed({{picture(QByteArray(), image, QRectF(0, 0, 200, 100))},
                                     {picture(QByteArray(), sameInAnotherImage, QRectF(0, 0, 200, 100))},
                                     {picture(png, {}, QRectF(0, 0, 200, 100))},
                                     {picture("not a picture", {}, QRectF(0, 0, 200, 100))}});
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
    QPDF read;
    read.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
    // The pixels once, the PNG file's bytes once; nothing for bytes that
    // hold no picture.
    auto images = imageObjects(read);
    // Pages 1 and 2 share one object, page 3 has its own, and page 4 adds none.
    ASSERT_EQ(images.size(), 2u);
    for (QPDFObjectHandle written : images) {
        EXPECT_TRUE(written.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
        EXPECT_TRUE(written.getDict().getKey("/SMask").isStream());
    }
    // Pages 1 and 3 cover both stored images. The 20 pixel wide picture is stretched to 200, so x
    // = 50 falls in column 5, which is opaque green, and x = 150 in column 15, which is
    // transparent and lets the white paper through.
    for (int page : {1, 3}) {
        const QImage rendered = ExternalPDFTools::render(pdf, page);
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 50, 50), QColor(0, 160, 0));
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 150, 50), QColor(Qt::white)) << "alpha lost";
    }
}

TEST(ComposerGroups, BlendModeAndOpacityReachOtherReaders)
{
    // A yellow ground, then a cyan square over its middle in the group.
    const auto ground = std::make_shared<PDFComposerContentLayer>("1 1 0 rg 0 0 200 200 re f");
    const auto square = std::make_shared<PDFComposerContentLayer>("0 1 1 rg 50 50 100 100 re f");
    // Both groups hold the same square item, so the two pages differ only in the group's style.
    auto group = [&](QByteArray blendMode, double opacity) {
        PDFComposerGroupItem::Style style;
        style.blendMode = blendMode;
        style.opacity = opacity;
        style.bounds = QRectF(0, 0, 200, 200);
        return std::make_shared<PDFComposerGroupItem>(PDFComposerGroupItem::Items{square}, style);
    };
    const QByteArray pdf = composed({{ground, group("Multiply", 1)}, {ground, group("", 0.5)}});
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
    // QDF form without object streams leaves the dictionaries as plain text, which the searches
    // below depend on.
    const QString uncompressed =
        ExternalPDFTools::run("qpdf", {"--qdf", "--object-streams=disable", "%in", "-"}, pdf).output;
    EXPECT_TRUE(uncompressed.contains("/BM /Multiply"));
    EXPECT_TRUE(uncompressed.contains("/ca 0.5"));

    // Yellow times cyan is green; half of cyan over yellow is a light green.
    EXPECT_EQ(ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 1), 100, 100), QColor(0, 255, 0));
    const QColor half = ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 2), 100, 100);
    // Red is 0.5 × 0 + 0.5 × 255 = 127.5, and blue likewise, so rounding needs some tolerance.
    // Green is 255 in both colours and stays exact.
    EXPECT_NEAR(half.red(), 128, 2);
    EXPECT_EQ(half.green(), 255);
    EXPECT_NEAR(half.blue(), 128, 2);
    // The point (20, 20) lies outside the square, which starts at 50: the group's bounds cover the
    // page, yet the ground must stay unchanged where the group paints nothing.
    EXPECT_EQ(ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 2), 20, 20), QColor(255, 255, 0));
}
