/*
 * Draws watermarks on a small white page and looks at single pixels, to pin down layering,
 * clipping to the gutters and opacity. The last test goes further: it hangs a watermark on a real
 * four-page document through its delegate, writes the PDF and reads the text back page by page.
 * Points are given with y up throughout, and the helpers turn them into image rows.
 */
#include "../pages/FakeDocumentServices.h"
#include "WatermarkTestSupport.h"
#include "model/pages/OVPDFDocument.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarks.h"
#include "support/ExternalPDFTools.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// What watermarks draw on a white 200 × 100 page (y up), page 1 of 1.
QImage drawnPage(const std::vector<std::shared_ptr<OVWatermark>> &watermarks, OVWatermarkDrawOrder order)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, 100);
    painter.scale(1, -1);
    OVWatermarks::drawInRect(watermarks, &painter, QRectF(0, 0, 200, 100), 0, 1, order);
    return image;
}

// Reads the pixel at a point given with y up: on the 100-row page, y = 21 is row 78.
QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, image.height() - 1 - y);
}

// A small square of one colour. Left at its default centre alignment it covers the middle of the
// page, which is where the tests sample.
std::shared_ptr<OVWatermark> solidImage(const QColor &color, unsigned layer)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(color);
    auto watermark = std::make_shared<OVWatermark>("square", OVWatermarkSource::image(image), QString(), nullptr);
    watermark->setLayer(layer);
    return watermark;
}

TEST(WatermarkDrawing, LowestLayerLandsOnTopAndOrderSelectsThePass)
{
    const auto green = solidImage(Qt::green, 0);
    const auto blue = solidImage(Qt::blue, 5);
    // Green comes first in the list and has the lower layer, yet it covers blue, so drawing runs
    // from the highest layer down to the lowest.
    EXPECT_EQ(at(drawnPage({green, blue}, OVWatermarkDrawOrder::OverContent), 100, 50), QColor(Qt::green));
    // Neither watermark changed its draw order from the default, over the content, so the pass
    // below the content must leave the paper white.
    EXPECT_EQ(at(drawnPage({green, blue}, OVWatermarkDrawOrder::UnderContent), 100, 50), QColor(Qt::white));
}

TEST(WatermarkDrawing, GuttersPlaceAndClipTheWatermark)
{
    const auto square = solidImage(Qt::red, 0);
    square->setAlignment(OVWatermarkAlignment::BottomLeft);
    square->setGutters({20, 20, 20, 20});
    square->setSizingMode(OVWatermarkSizingMode::Manual);
    square->setWidth(300);
    square->setHeight(300);
    // The gutters leave the area from (20, 20) to (180, 80). The 300 × 300 square starts at its
    // lower left corner and would run off the page, so the samples one point either side of both
    // corners show placement and clipping.
    const QImage image = drawnPage({square}, OVWatermarkDrawOrder::OverContent);
    EXPECT_EQ(at(image, 21, 21), QColor(Qt::red));
    EXPECT_EQ(at(image, 19, 21), QColor(Qt::white));
    EXPECT_EQ(at(image, 179, 79), QColor(Qt::red));
    EXPECT_EQ(at(image, 181, 81), QColor(Qt::white));
}

TEST(WatermarkDrawing, OpacityAppliesToTextColours)
{
    // With an empty source the name is the text. Full block characters make the sampled centre
    // solid ink, not the gap between strokes.
    auto text = std::make_shared<OVWatermark>(QStringLiteral("█████"), OVWatermarkSource(), QString(), nullptr);
    text->setOpacity(0.5f);
    text->setFontAttributes({{"NSFont", QFont("DejaVu Sans", 40)}, {"NSColor", QColor(Qt::red)}});
    const QColor red = at(drawnPage({text}, OVWatermarkDrawOrder::OverContent), 100, 50);
    EXPECT_EQ(red.red(), 255);
    // Red at half opacity over white leaves green at 255 × 0.5 = 127.5. Without a colour attribute
    // the text falls back to black, which gives the same value in all channels.
    EXPECT_NEAR(red.green(), 127, 2);
    text->setFontAttributes({{"NSFont", QFont("DejaVu Sans", 40)}});
    const QColor grey = at(drawnPage({text}, OVWatermarkDrawOrder::OverContent), 100, 50);
    EXPECT_NEAR(grey.red(), 127, 2);
    EXPECT_EQ(grey.red(), grey.blue());
}

TEST(WatermarkDrawing, ATiledTurnedTextWatermarkIsWrittenAsTextOnItsPagesOnly)
{
    auto document = OVPDFDocument::makeWithURL<OVPDFDocument>(QStringLiteral(PDFORVEL_CORPUS_DIR)
                                                              + "/latex-pdftex-outline.pdf");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 4);
    WatermarkedDocumentServices services;
    services.external = true;
    document->setDelegate(&services);
    auto mark = std::make_shared<OVWatermark>(QStringLiteral("ORVELMARK $pageNumber"), OVWatermarkSource(),
                                              QString(), nullptr);
    mark->setPageDistribution(OVWatermarkPageDistribution::FromList);
    // The backward range "4-3" counts as 3 to 4. With "1" that selects pages 1, 3 and 4, so page 2
    // is the one that must stay without the text.
    mark->setPageRanges({"1", "4-3"});
    mark->setSizingMode(OVWatermarkSizingMode::ManualTiled);
    mark->setWidth(250);
    mark->setHeight(120);
    // pdftotext leaves out text at angles other than quarter turns.
    mark->setRotation(90);
    mark->setOpacity(0.4f);
    services.watermarks = {mark};

    const QByteArray written = document->dataRepresentation();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    for (int page = 1; page <= 4; ++page) {
        // The -f and -l options with the same number limit pdftotext to one page, so each page's
        // own number can be checked in its mark.
        const QString text =
            ExternalPDFTools::run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "%in", "-"},
                                  written)
                .output;
        EXPECT_EQ(text.contains(QStringLiteral("ORVELMARK %1").arg(page)), page != 2) << "page " << page;
        EXPECT_FALSE(text.contains(QStringLiteral("$pageNumber")));
    }
}

} // namespace
