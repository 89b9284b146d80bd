#include "../pages/FakeDocumentServices.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVBlendMode.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFDocument.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

namespace {

// Two blank 200 × 200 pages whose objects are written by the kit's writer.
class ShapeOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::rawPDF({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        }));
        ASSERT_TRUE(document);
        document->setDelegate(&services);
        services.paper = Qt::white;
    }

    OVPDFPage &page(int index) { return *document->orvelPageAtIndex(index); }

    QByteArray written()
    {
        const QByteArray pdf = document->dataRepresentation();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
        return pdf;
    }

    FakeDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
};

QByteArray jpegOf(const QColor &color)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

OVImage imageOf(const QByteArray &data)
{
    OVImage image;
    image.addRepresentation(OVImage::representationWithData(data));
    return image;
}

std::shared_ptr<OVRectangle> filledRectangle(const QRectF &bounds, const QColor &fill, int blendMode = 0)
{
    auto rectangle = std::make_shared<OVRectangle>(nullptr, bounds);
    rectangle->setDrawsFill(true);
    rectangle->setFillColor(fill);
    rectangle->setFillBlendMode(blendMode);
    rectangle->setStrokeStyle(OVShape::NoStroke);
    return rectangle;
}

QString imageList(const QByteArray &pdf)
{
    return ExternalPDFTools::run("pdfimages", {"-list", "%in"}, pdf).output;
}

} // namespace

TEST_F(ShapeOutputTest, AJPEGImageIsWrittenOnceWithItsOwnBytes)
{
    const QByteArray jpeg = jpegOf(QColor(30, 90, 200));
    page(0).addShape(std::make_shared<OVImageShape>(nullptr, QRectF(20, 20, 120, 80), imageOf(jpeg)));
    // The same picture read again, and turned a quarter inside a group.
    auto turned = std::make_shared<OVImageShape>(nullptr, QRectF(60, 60, 80, 80), imageOf(QByteArray(jpeg)));
    turned->setRotation(90);
    auto group = std::make_shared<OVObjectGroup>();
    group->addObject(turned);
    page(1).addShape(group);
    const QByteArray pdf = written();

    const QStringList rows = imageList(pdf).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    // page num type width height color comp bpc enc interp object …
    const QStringList first = rows[0].simplified().split(' ');
    const QStringList second = rows[1].simplified().split(' ');
    EXPECT_EQ(first[8], "jpeg");
    EXPECT_EQ(first[10], second[10]) << "one object for both pages";

    QPDF read;
    read.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
    const auto raw = read.getObjectByID(first[10].toInt(), 0).getRawStreamData();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize())), jpeg);

    const QColor shown = ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 1), 80, 60);
    EXPECT_NEAR(shown.blue(), 200, 8);
    EXPECT_EQ(ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 1), 150, 60), QColor(Qt::white));
}

TEST_F(ShapeOutputTest, PlacedPagesAndPDFPicturesStayText)
{
    const QByteArray source = PDFFixtures::textPDF(2, QSizeF(200, 100));
    const auto placed = PDFDocument::makeWithData(source);
    page(0).addShape(std::make_shared<OVPDFPageShape>(nullptr, QRectF(0, 100, 200, 100), placed->pageAtIndex(1)));
    auto picture = std::make_shared<OVImageShape>(nullptr, QRectF(0, 0, 200, 100), imageOf(source));
    picture->setOpacity(0.5);
    page(1).addShape(picture);
    const QByteArray pdf = written();

    EXPECT_EQ(imageList(pdf).split('\n', Qt::SkipEmptyParts).size(), 2) << "only the list's header";
    const QString text = ExternalPDFTools::text(pdf);
    EXPECT_TRUE(text.contains("Page 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1")) << text.toStdString();
}

TEST_F(ShapeOutputTest, BlendedFillsBlendInOtherReaders)
{
    // Multiply and Darken of a cyan square over a yellow one, a red border
    // around the blended square painted normally.
    const struct {
        int mode;
        const char *name;
        QColor overlap;
    } cases[] = {{1, "Multiply", QColor(0, 255, 0)}, {4, "Darken", QColor(0, 255, 0)}, {2, "Screen", Qt::white}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        page(0).setPageObjects({});
        page(0).addShape(filledRectangle(QRectF(20, 20, 100, 100), Qt::yellow));
        auto blended = filledRectangle(QRectF(70, 70, 100, 100), Qt::cyan, c.mode);
        blended->setStrokeStyle(OVShape::SolidStroke);
        blended->setStrokeColor(Qt::red);
        blended->setLineWidth(4);
        page(0).addShape(blended);
        const QByteArray pdf = written();

        const QString uncompressed =
            ExternalPDFTools::run("qpdf", {"--qdf", "--object-streams=disable", "%in", "-"}, pdf).output;
        EXPECT_TRUE(uncompressed.contains(QStringLiteral("/BM /%1").arg(c.name)));
        const QImage rendered = ExternalPDFTools::render(pdf);
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 95, 95), c.overlap);
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 150, 150), QColor(Qt::cyan));
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 40, 40), QColor(Qt::yellow));
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 70, 100), QColor(Qt::red)) << "the border is not blended";
    }
}

TEST(ShapeBlendModes, PDFNamesTheBlendModesItHas)
{
    const std::pair<int, QByteArray> cases[] = {{0, ""},          {1, "Multiply"},   {8, "SoftLight"},
                                                {9, "HardLight"}, {11, "Exclusion"}, {12, "Hue"},
                                                {15, "Luminosity"}, {16, ""},        {27, ""},
                                                {-1, ""}};
    for (const auto &[mode, name] : cases)
        EXPECT_EQ(OVPDFBlendModeName(mode), name) << mode;
}
