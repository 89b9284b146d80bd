/*
 * Measures images in points from the resolution recorded in their encoded bytes, falling back to
 * one pixel a point when the bytes record none. Each case encodes the same 200 by 100 picture,
 * then measures it twice: decoded straight from the bytes, and loaded as content from a file
 * holding those bytes. Both routes are held to the same expected width.
 */
#include "foundation/OVContentHelpers.h"
#include "foundation/OVImageResolution.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray imageFileAt(const QImage &image, const char *format, double dotsPerInch)
{
    QImage stored = image;
    // Qt keeps resolution as whole dots a metre, so 144 dpi is 5669.29 and is stored as 5669,
    // which reads back as about 143.99 dpi.
    stored.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    stored.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(stored.save(&buffer, format));
    return bytes;
}

} // namespace

// An image file measures at the resolution it records, and at one pixel a
// point when it records none, whatever resolution Qt fills in.
TEST(OVImageResolution, ImagesMeasureAtTheirFilesResolutionOrOnePixelAPoint)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    struct Case {
        const char *name;
        const char *extension;
        QByteArray bytes;
        QSizeF points;
    };
    const Case cases[] = {
        {"PNG without resolution", "png", imageFileWithoutResolution(image, "PNG"), {200, 100}},
        {"JPEG without resolution", "jpg", imageFileWithoutResolution(image, "JPEG"), {200, 100}},
        {"BMP without resolution", "bmp", imageFileWithoutResolution(image, "BMP"), {200, 100}},
        {"PNG at 144 dpi", "png", imageFileAt(image, "PNG", 144), {100, 50}},
        {"PNG at 96 dpi", "png", imageFileAt(image, "PNG", 96), {150, 75}},
        {"JPEG at 300 dpi", "jpg", imageFileAt(image, "JPEG", 300), {48, 24}},
    };
    QTemporaryDir dir;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QImage read = OVImageAtRecordedResolution(QImage::fromData(test.bytes), test.bytes);
        const QSizeF size = OVImageSizeInPoints(read);
        // The tolerance absorbs that rounding: 200 pixels at 5669 dots a metre measure about
        // 100.005 points, not 100.
        EXPECT_NEAR(size.width(), test.points.width(), 0.05);
        EXPECT_NEAR(size.height(), test.points.height(), 0.05);
        // Content loaded from a file, as watermarks and stamps load theirs.
        const OVLoadedContent loaded =
            OVContentFromURL(QUrl::fromLocalFile(writeTestFile(dir, QStringLiteral("image.") + QLatin1String(test.extension), test.bytes)));
        // Stops here for content of another kind, since the next check reads its image.
        ASSERT_EQ(loaded.kind(), OVLoadedContent::Kind::Image);
        EXPECT_NEAR(OVImageSizeInPoints(loaded.image()).width(), test.points.width(), 0.05);
    }
}
