#include "WatermarkTestSupport.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarks.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Three 200 × 200 pages, each a grey square at (20, 20, 40, 40).
class WatermarkOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>"};
        for (int page = 0; page < 3; ++page)
            objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 6 0 R >>");
        objects.append(PDFFixtures::stream("0.5 g 20 20 40 40 re f"));
        document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::rawPDF(objects));
        ASSERT_TRUE(document);
        document->setDelegate(&services);
        services.paper = Qt::white;
    }

    std::shared_ptr<OVWatermark> add(const OVWatermarkSource &source)
    {
        auto watermark = std::make_shared<OVWatermark>("mark", source, QString(), nullptr);
        watermark->setDrawOrder(OVWatermarkDrawOrder::OverContent);
        services.watermarks.push_back(watermark);
        return watermark;
    }

    WatermarkedDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
};

// Red over blue, so that a picture turned or flipped shows it.
QImage twoColourPicture()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

QImage onScreen(const OVPDFPage &page)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, 200);
    painter.scale(1, -1);
    page.drawAll(&painter, OVPageDrawingTarget::Output);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 60 || std::abs(p.green() - q.green()) > 60
                || std::abs(p.blue() - q.blue()) > 60)
                ++count;
        }
    }
    return count;
}

int colouredPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).saturation() > 100;
    }
    return count;
}

} // namespace

TEST_F(WatermarkOutputTest, WrittenPagesPlaceThePictureAsTheScreenDoes)
{
    const struct {
        const char *name;
        OVWatermarkSizingMode mode;
        OVWatermarkAlignment alignment;
        float rotation;
        bool tilesTurn;
        OVWatermarkGutters gutters;
        float opacity;
    } cases[] = {
        {"fitted", OVWatermarkSizingMode::FitProportionally, OVWatermarkAlignment::Center, 0, false, {}, 1},
        {"turned and clipped", OVWatermarkSizingMode::Manual, OVWatermarkAlignment::BottomLeft, 30, false,
         {30, 30, 30, 30}, 1},
        {"tiles turned each", OVWatermarkSizingMode::ManualTiled, OVWatermarkAlignment::TopRight, 45, true, {}, 1},
        {"grid turned whole", OVWatermarkSizingMode::ManualTiled, OVWatermarkAlignment::Center, 20, false,
         {10, 0, 0, 10}, 1},
        {"half seen", OVWatermarkSizingMode::Manual, OVWatermarkAlignment::TopCenter, 0, false, {}, 0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        services.watermarks.clear();
        const auto watermark = add(OVWatermarkSource::image(twoColourPicture()));
        watermark->setSizingMode(c.mode);
        watermark->setAlignment(c.alignment);
        watermark->setRotation(c.rotation);
        watermark->setIsTilingRotation(c.tilesTurn);
        watermark->setGutters(c.gutters);
        watermark->setOpacity(c.opacity);
        watermark->setWidth(c.mode == OVWatermarkSizingMode::ManualTiled ? 50 : 160);
        watermark->setHeight(c.mode == OVWatermarkSizingMode::ManualTiled ? 30 : 80);

        const QByteArray pdf = document->dataRepresentation();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
        const QImage screen = onScreen(*document->orvelPageAtIndex(1));
        const QImage rendered = ExternalPDFTools::render(pdf, 2).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(rendered.size(), screen.size());
        EXPECT_GT(colouredPixels(screen), 2000);
        // Smoothed edges, and the seams readers show between tiles, may
        // differ (a tenth of the page at most); a picture misplaced, turned
        // the wrong way or unclipped changes far more.
        EXPECT_LT(differingPixels(screen, rendered), 4000);
    }
}

TEST_F(WatermarkOutputTest, PDFSourcesStayTextAndImagesAreWrittenOnce)
{
    const auto pdfMark = add(OVWatermarkSource::pdf(PDFFixtures::textPDF(1, QSizeF(200, 100))));
    pdfMark->setSizingMode(OVWatermarkSizingMode::Original);
    pdfMark->setAlignment(OVWatermarkAlignment::TopLeft);
    pdfMark->setOpacity(0.4f);
    const auto imageMark = add(OVWatermarkSource::image(twoColourPicture()));
    imageMark->setSizingMode(OVWatermarkSizingMode::Original);
    imageMark->setAlignment(OVWatermarkAlignment::BottomRight);
    const QByteArray pdf = document->dataRepresentation();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);

    EXPECT_EQ(ExternalPDFTools::text(pdf).count("Page 1"), 3);
    const QStringList rows = ExternalPDFTools::run("pdfimages", {"-list", "%in"}, pdf)
                                 .output.split('\n', Qt::SkipEmptyParts)
                                 .mid(2)
                                 .filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image ")));
    ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();
    for (const QString &row : rows)
        EXPECT_EQ(row.simplified().split(' ')[10], rows[0].simplified().split(' ')[10]);
    const QString uncompressed =
        ExternalPDFTools::run("qpdf", {"--qdf", "--object-streams=disable", "%in", "-"}, pdf).output;
    EXPECT_TRUE(uncompressed.contains("/ca 0.4"));
}
