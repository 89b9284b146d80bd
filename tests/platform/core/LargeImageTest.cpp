#include "platform/core/LargeImage.h"
#include "support/MemoryMappings.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

bool hugePagesAdvised(const QImage &image)
{
    return mappingFlags(image.constBits()).find(" hg ") != std::string::npos;
}

} // namespace

// Laid out as QImage lays the same image out itself: callers copy rows in
// by QImage's own stride (a rendering arrives as raw bytes of that stride).
TEST(LargeImage, LaysRowsOutAsQImageDoes)
{
    struct Case {
        QSize size;
        QImage::Format format;
    };
    const Case cases[] = {
        {{40, 30}, QImage::Format_ARGB32_Premultiplied}, // small: an ordinary image
        {{816, 745}, QImage::Format_ARGB32_Premultiplied}, // a page on screen
        {{2001, 1500}, QImage::Format_RGB888}, // rows padded to 32 bits
        {{20001, 1000}, QImage::Format_Mono}, // one bit a pixel, padded
        {{1500, 1400}, QImage::Format_Grayscale8},
    };
    for (const Case &c : cases) {
        const QImage image = LargeImage::make(c.size, c.format);
        const QImage reference(c.size, c.format);
        ASSERT_FALSE(image.isNull()) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.bytesPerLine(), reference.bytesPerLine()) << c.size.width() << " wide, format " << c.format;
        EXPECT_EQ(image.sizeInBytes(), reference.sizeInBytes());
    }
}

TEST(LargeImage, NullForNoSizeOrNoFormat)
{
    EXPECT_TRUE(LargeImage::make({0, 100}, QImage::Format_ARGB32).isNull());
    EXPECT_TRUE(LargeImage::make({100, -1}, QImage::Format_ARGB32).isNull());
    EXPECT_TRUE(LargeImage::make({2000, 2000}, QImage::Format_Invalid).isNull());
    EXPECT_TRUE(LargeImage::make({2000, 2000}, QImage::NImageFormats).isNull());
    // Rows times height beyond any address space.
    EXPECT_TRUE(LargeImage::make({1 << 30, 1 << 30}, QImage::Format_ARGB32).isNull());
}

// A page's image behaves as any other: written, copied on write, and its
// memory handed back once the last copy goes.
TEST(LargeImage, PageSizedImageIsAnOrdinaryImageInHugePages)
{
    if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    QImage image = LargeImage::make({1200, 1000}, QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(hugePagesAdvised(image)) << mappingFlags(image.constBits());
    image.fill(Qt::transparent);
    image.setPixel(1199, 999, qRgba(10, 20, 30, 255));

    QImage copy = image;
    copy.setPixel(0, 0, qRgba(1, 2, 3, 255));
    EXPECT_EQ(image.pixel(0, 0), 0u);
    EXPECT_EQ(image.pixel(1199, 999), qRgba(10, 20, 30, 255));
    EXPECT_EQ(copy.pixel(1199, 999), qRgba(10, 20, 30, 255));

    const uchar *pixels = image.constBits();
    image = QImage();
    EXPECT_EQ(mappingFlags(pixels), "") << "the image's memory is still mapped";
}
