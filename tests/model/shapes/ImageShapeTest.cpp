/*
 * Covers picture shapes in two halves: what their archives hold, and how they draw. Archive tests
 * write a shape, look at the stored bytes of each representation, then decode it and compare
 * pictures; bitmaps are encoded as the user's compression setting asks, while PDF, EPS and PICT
 * data pass through unchanged. Drawing tests render a shape and probe single points, with y
 * growing upwards. The compression setting is shared state in the user defaults, so tests set it
 * through a scoped helper.
 */
#include "ShapeArchiveSupport.h"
#include "ShapeDrawingSupport.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/shapes/OVImageShape.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A picture whose every pixel differs from its neighbours, red at the top.
QImage testPicture()
{
    // The colours vary along both axes, so a flip, a shift or swapped channels would show: pixel
    // (3, 2) is (203, 20, 0) and pixel (3, 8) is (0, 30, 158).
    QImage picture(16, 12, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, y < 6 ? QColor(200 + x, 10 * y, 0) : QColor(0, 10 * x, 150 + y));
    return picture;
}

// Archives with the user's compression setting at setting.
class ScopedCompression
{
public:
    explicit ScopedCompression(qint64 setting)
    {
        UserDefaults::standard().setObjectForKey(setting, OVDefaultsKeys::DefaultImageCompressionType);
    }
    // Runs also when an ASSERT leaves the test early. It leaves the key unset, whatever it held
    // before.
    ~ScopedCompression() { UserDefaults::standard().removeObjectForKey(OVDefaultsKeys::DefaultImageCompressionType); }
};

// Gives the worst difference in red, green or blue over all pixels; alpha is not compared. It
// walks the size of a, so the caller checks first that both sizes match.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    return largest;
}

// Returns the stored bytes of one representation, counted from 0, without decoding them as a
// picture.
QByteArray writtenData(const std::shared_ptr<OVShape> &shape, int index)
{
    QByteArray data;
    readAs(QStringLiteral("OVImageShape"), shape,
           [&](KeyedUnarchiver &coder) { data = coder.decodeDataForKey(QStringLiteral("imageData_%1").arg(index)); });
    return data;
}

} // namespace

TEST(ImageShapeArchive, EveryCompressionSettingGivesBackThePicture)
{
    struct Setting {
        qint64 value;
        QByteArray signature;
        int tolerance; // 0: lossless; JPEG blurs the colours of sharp edges
    };
    // The signatures are the opening bytes of TIFF, PNG and JPEG files. The value 7 has no format
    // of its own and gives TIFF, as 0 and 1 do. A tolerance of 255 accepts any colour, so setting
    // 4 is checked by signature and sizes alone.
    const Setting settings[] = {
        {0, "II*", 0}, {1, "II*", 0}, {2, "\x89PNG", 0}, {3, "\xff\xd8", 80}, {4, "\xff\xd8", 255}, {7, "II*", 0},
    };
    const QImage picture = testPicture();
    for (const Setting &setting : settings) {
        SCOPED_TRACE(setting.value);
        ScopedCompression compression(setting.value);
        // The frame is twice the 16 × 12 pixels of the picture, so the check on 32 × 24 below
        // shows that the decoded image takes its size from the frame and not from its pixels.
        const auto shape = std::make_shared<OVImageShape>(nullptr, QRectF(10, 20, 32, 24), OVImage(picture));
        EXPECT_TRUE(writtenData(shape, 0).startsWith(setting.signature));
        const auto decoded = roundTrip(shape);
        ASSERT_NE(decoded, nullptr);
        ASSERT_EQ(decoded->image().representations().size(), 1);
        // A decoder may return another pixel format, so the bitmap is converted to the format of
        // the test picture before the two are compared.
        const QImage back = decoded->image().representations().first().bitmap.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(back.size(), picture.size());
        if (setting.tolerance == 0)
            EXPECT_EQ(back, picture);
        else
            EXPECT_LE(largestChannelDifference(back, picture), setting.tolerance);
        EXPECT_EQ(decoded->image().size(), QSizeF(32, 24));
    }
    // A single colour packs well, so the compressed form must come to less than a quarter of the
    // plain one.
    QImage flat(200, 200, QImage::Format_ARGB32);
    flat.fill(Qt::blue);
    EXPECT_LT(OVImageShape::bitmapData(flat, 1).size(), OVImageShape::bitmapData(flat, 0).size() / 4)
        << "setting 1 compresses";
}

TEST(ImageShapeArchive, VectorAndForeignDataAreKeptByteForByteInOrder)
{
    // A PNG at index 0 is easy to tell from the data that follows it.
    ScopedCompression compression(2);
    // This is no valid PDF beyond its first bytes, so the kind has to be found from the header,
    // and the data stored without being parsed.
    const QByteArray pdf = "%PDF-1.4 not parsed";
    const QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n";
    const QByteArray pict = QByteArray(512, '\0') + "\x00\x0a pict opcodes";
    OVImage image(testPicture());
    for (const QByteArray &data : {pdf, eps, pict})
        image.addRepresentation(OVImage::representationWithData(data));
    const auto shape = std::make_shared<OVImageShape>(nullptr, QRectF(0, 0, 16, 12), image);
    EXPECT_TRUE(writtenData(shape, 0).startsWith("\x89PNG"));
    EXPECT_EQ(writtenData(shape, 1), pdf);
    const auto decoded = roundTrip(shape);
    ASSERT_NE(decoded, nullptr);
    const auto &representations = decoded->image().representations();
    ASSERT_EQ(representations.size(), 4);
    using Kind = OVImage::Representation::Kind;
    const std::pair<Kind, QByteArray> expected[] = {{Kind::PDF, pdf}, {Kind::EPS, eps}, {Kind::PICT, pict}};
    // Index 0 is the bitmap the image was made from, so the added representations start at 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(representations[i + 1].kind, expected[i].first);
        EXPECT_EQ(representations[i + 1].data, expected[i].second);
    }
}

TEST(ImageShapeArchive, OlderAndIncompleteArchivesOpen)
{
    const QImage picture = testPicture();
    const auto older = std::dynamic_pointer_cast<OVImageShape>(
        decodeWritten(QStringLiteral("OVImageShape"), [&](KeyedArchiver &coder) {
            // The older layout holds the whole picture under one key and its size as text, with no
            // count and no numbered data entries.
            coder.encodeObjectForKey(QVariant::fromValue(picture), QStringLiteral("image"));
            coder.encodeStringForKey(QStringLiteral("{16, 12}"), QStringLiteral("imageSize"));
        }));
    ASSERT_NE(older, nullptr);
    ASSERT_FALSE(older->image().isNull());
    EXPECT_EQ(older->image().representations().first().bitmap.convertToFormat(QImage::Format_ARGB32), picture);

    const auto bare = std::dynamic_pointer_cast<OVImageShape>(
        decodeWritten(QStringLiteral("OVImageShape"), [](KeyedArchiver &) {}));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->image().isNull());

    const auto overcounted = std::dynamic_pointer_cast<OVImageShape>(
        decodeWritten(QStringLiteral("OVImageShape"), [](KeyedArchiver &coder) {
            // The count promises five entries and none is stored. Decoding must give a null image
            // and not fail.
            coder.encodeInt64ForKey(5, QStringLiteral("imageDataCount"));
        }));
    ASSERT_NE(overcounted, nullptr);
    EXPECT_TRUE(overcounted->image().isNull());
}

TEST(ImageShapeArchive, KeepsTheBaseFieldsAndCopiesTheImage)
{
    const auto shape = std::make_shared<OVImageShape>(nullptr, QRectF(10, 20, 32, 24), OVImage(testPicture()));
    // Has to be checked before the next call changes the base fields.
    EXPECT_EQ(shape->strokeStyle(), unsigned(OVShape::NoStroke));
    giveDistinctFields(*shape);
    const auto decoded = roundTrip(shape);
    ASSERT_NE(decoded, nullptr);
    expectSameFields(*decoded, *shape);
    const auto copied = std::static_pointer_cast<OVImageShape>(shape->copy());
    EXPECT_EQ(copied->image().representations().first().bitmap, testPicture());
    // Resizing the copy resizes its image too. The original must stay at 32 × 24, so the two may
    // not share the image's size.
    copied->setBounds(QRectF(0, 0, 64, 48));
    EXPECT_EQ(copied->image().size(), QSizeF(64, 48));
    EXPECT_EQ(shape->image().size(), QSizeF(32, 24));
}

TEST(ImageShapeDrawing, DrawsUprightWithItsOpacityUnderItsFill)
{
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    for (int x = 0; x < 10; ++x)
        picture.setPixelColor(x, 0, Qt::red);
    // Ten pixels cover 100 units, so the red top row fills y from 110 to 120, and the probe at 115
    // lies in its middle.
    OVImageShape shape(nullptr, QRectF(20, 20, 100, 100), OVImage(picture));
    QImage image = drawn(shape);
    EXPECT_EQ(pixelAt(image, 50, 115), QColor(Qt::red)) << "the top row at the top";
    EXPECT_EQ(pixelAt(image, 50, 50), QColor(Qt::green));

    shape.setOpacity(0.5f);
    image = drawn(shape);
    // Pure green has no red. Half of the white behind it shows through, which gives 255 × 0.5,
    // about 128.
    EXPECT_NEAR(pixelAt(image, 50, 50).red(), 128, 2);

    shape.setDrawsFill(true);
    shape.setFillColor(Qt::blue);
    shape.refresh();
    image = drawn(shape);
    EXPECT_GT(pixelAt(image, 50, 50).blue(), 100) << "the fill is painted over the picture";
}

TEST(ImageShapeDrawing, PDFAndEPSPicturesAreStretchedToTheFrame)
{
    // The bounding box starts at (10, 10), so its corner has to be moved to the frame's corner as
    // well as scaled. Both sources are 100 × 50, red on the left and blue on the right.
    const QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 110 60\n"
                           "1 0 0 setrgbcolor 10 10 50 50 rectfill 0 0 1 setrgbcolor 60 10 50 50 rectfill\n";
    const QByteArray pdf = PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R >>",
        PDFFixtures::stream("1 0 0 rg 0 0 50 50 re f 0 0 1 rg 50 0 50 50 re f"),
    });
    for (const QByteArray &data : {eps, pdf}) {
        SCOPED_TRACE(data.left(4).toStdString());
        OVImage picture;
        picture.addRepresentation(OVImage::representationWithData(data));
        // A 2:1 picture goes into a square frame. Had its proportions been kept, it would be 80
        // high and, if centred, cover y from 60 to 140, and the probes at 160 and 40 would find
        // white.
        const OVImageShape shape(nullptr, QRectF(20, 20, 160, 160), picture);
        const QImage image = drawn(shape);
        EXPECT_EQ(pixelAt(image, 40, 160), QColor(Qt::red));
        EXPECT_EQ(pixelAt(image, 160, 40), QColor(Qt::blue));
        EXPECT_EQ(pixelAt(image, 10, 10), QColor(Qt::white));
    }
}

TEST(ImageShapeDrawing, APICTPictureShowsAFramedPlaceholder)
{
    OVImage image;
    // The bytes begin with neither a PDF nor an EPS header.
    image.addRepresentation(OVImage::representationWithData(QByteArray(600, '\1')));
    OVImageShape shape(nullptr, QRectF(20, 20, 150, 100), image);
    const QImage drawnImage = drawn(shape);
    // The point lies on the left edge of the shape's frame, where the placeholder's outline runs.
    EXPECT_NE(pixelAt(drawnImage, 20, 60), QColor(Qt::white)) << "the frame";
    EXPECT_EQ(pixelAt(drawnImage, 5, 5), QColor(Qt::white));
}
