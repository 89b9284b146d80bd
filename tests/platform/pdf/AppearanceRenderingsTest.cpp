#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAppearanceRenderings.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A page whose /Annots lists one red square twice and a blue one once.
std::unique_ptr<PDFDocument> squaresPDF()
{
    return PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Annots [4 0 R 5 0 R 4 0 R] >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 20 280 180] /C [1 0 0] /IC [1 0 0] >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 220 280 380] /C [0 0 1] /IC [0 0 1] >>",
    }));
}

int coloredPixels(const QImage &image)
{
    int colored = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colored += image.pixelColor(x, y).saturation() > 200;
    return colored;
}

// The page's annotations drawn onto a white image of size, placed by
// pageToImage, with renderings current.
QImage drawnWith(PDFAppearanceRenderings &renderings, const PDFPage &page, const QSize &size,
                 const QTransform &pageToImage)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(pageToImage);
    const PDFAppearanceRenderings::Scope later(renderings);
    for (const auto &annotation : page.annotations())
        annotation->draw(&painter);
    return image;
}

// Starts what renderings noted; the number of renderings made once no more
// arrive.
int renderNoted(PDFAppearanceRenderings &renderings)
{
    int arrived = 0;
    renderings.start(
        BackgroundJob::sharedPool(), [&arrived] { ++arrived; }, true);
    for (int seen = -1; seen != arrived;) {
        seen = arrived;
        QTest::qWait(300);
    }
    return arrived;
}

} // namespace

TEST(AppearanceRenderings, DrawingLeavesAppearancesToBeMadeOffThreadOncePerObject)
{
    auto document = squaresPDF();
    const auto page = document->pageAtIndex(0);
    PDFAppearanceRenderings renderings;
    const QSize size(300, 400);
    const QTransform pageToImage(1, 0, 0, -1, 0, size.height());
    EXPECT_EQ(coloredPixels(drawnWith(renderings, *page, size, pageToImage)), 0);
    EXPECT_EQ(renderNoted(renderings), 2) << "the square listed twice is made once";
    const QImage drawn = drawnWith(renderings, *page, size, pageToImage);
    EXPECT_GT(coloredPixels(drawn), 60000);
    EXPECT_EQ(drawn, page->imageForBox(PDFDisplayBox::Media, 72).convertToFormat(drawn.format()))
        << "as drawn without deferring";
    EXPECT_EQ(renderNoted(renderings), 0) << "nothing is made again";
}

TEST(AppearanceRenderings, ZoomedInOnlyThePartInViewIsMade)
{
    auto document = squaresPDF();
    const auto page = document->pageAtIndex(0);
    PDFAppearanceRenderings renderings;
    // At 20 times the red square is 5200 pixels wide; the image shows 300
    // pixels around its lower left corner, at (150, 150).
    constexpr double scale = 20;
    const QSize size(300, 300);
    const QTransform pageToImage(scale, 0, 0, -scale, 150 - 20 * scale, 150 + 20 * scale);
    drawnWith(renderings, *page, size, pageToImage);
    EXPECT_LE(renderNoted(renderings), 4) << "the tiles in view, not the square's many";
    const QImage drawn = drawnWith(renderings, *page, size, pageToImage);
    for (const auto &[point, color] : {std::pair{QPoint(299, 0), QColor(Qt::red)},
                                       {QPoint(151, 148), QColor(Qt::red)},
                                       {QPoint(148, 100), QColor(Qt::white)},
                                       {QPoint(200, 152), QColor(Qt::white)},
                                       {QPoint(0, 299), QColor(Qt::white)}}) {
        SCOPED_TRACE(testing::Message() << point.x() << ", " << point.y());
        EXPECT_EQ(drawn.pixelColor(point), color);
    }
}
