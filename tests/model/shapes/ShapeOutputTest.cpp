/*
 * Writes pages with shapes to PDF and checks the result with tools outside the program, so that a
 * mistake shared by its own writer and reader still shows. The fixture makes a blank two-page
 * document; a test adds shapes to its pages, calls written() once they are complete, and examines
 * the returned bytes through image and font lists, extracted text, raw streams or rendered
 * colours. Points passed to colorAt() are page coordinates with y pointing up. The last test needs
 * no document and checks the table of blend mode names alone.
 */
#include "../pages/FakeDocumentServices.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVBlendMode.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFDocument.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

namespace {

// Two blank 200 × 200 pages whose objects are written by the kit's writer.
class ShapeOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The strings become objects 1, 2, 3 and so on in this order, and the references inside
        // them rely on it: 2 0 R is the page tree, 3 0 R and 4 0 R the pages. A new object belongs
        // at the end.
        document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::rawPDF({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        }));
        // A fatal failure in SetUp() keeps the test body from running, so page() is not reached
        // with a null document.
        ASSERT_TRUE(document);
        document->setDelegate(&services);
        services.paper = Qt::white;
    }

    OVPDFPage &page(int index) { return *document->orvelPageAtIndex(index); }

    // Serialises the document as it stands, so later changes to shapes need another call. The
    // check uses EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failed check the bytes are still returned and the test goes on.
    QByteArray written()
    {
        const QByteArray pdf = document->dataRepresentation();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
        return pdf;
    }

    // Declared before the document, which holds it as its delegate, so that it is destroyed after
    // it.
    FakeDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
};

// JPEG is lossy even at quality 95, so colours read back from such a picture need a tolerance.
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

// The data may be a JPEG or a whole PDF; the tests below use both.
OVImage imageOf(const QByteArray &data)
{
    OVImage image;
    image.addRepresentation(OVImage::representationWithData(data));
    return image;
}

// The stroke is off, so that the fill alone decides the colours; a test that wants a border has to
// turn it on again. Blend mode 0 is the normal one, for which no PDF name is written in the table
// at the end.
std::shared_ptr<OVRectangle> filledRectangle(const QRectF &bounds, const QColor &fill, int blendMode = 0)
{
    auto rectangle = std::make_shared<OVRectangle>(nullptr, bounds);
    rectangle->setDrawsFill(true);
    rectangle->setFillColor(fill);
    rectangle->setFillBlendMode(blendMode);
    rectangle->setStrokeStyle(OVShape::NoStroke);
    return rectangle;
}

// Whether two colours differ by at most tolerance in each channel.
bool isNear(const QColor &shown, const QColor &expected, int tolerance = 3)
{
    return std::abs(shown.red() - expected.red()) <= tolerance
           && std::abs(shown.green() - expected.green()) <= tolerance
           && std::abs(shown.blue() - expected.blue()) <= tolerance;
}

// pdfimages prints two header lines and then a row for each image use. Callers skip the two lines,
// or expect exactly two when there should be no image.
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
    // The turn and the group change how the picture is placed, not its data, so both pages can
    // still refer to one image object.
    turned->setRotation(90);
    auto group = std::make_shared<OVObjectGroup>();
    group->addObject(turned);
    page(1).addShape(group);
    const QByteArray pdf = written();

    const QStringList rows = imageList(pdf).split('\n', Qt::SkipEmptyParts).mid(2);
    // Stops here on a wrong count, since both rows are indexed below.
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    // page num type width height color comp bpc enc interp object …
    const QStringList first = rows[0].simplified().split(' ');
    const QStringList second = rows[1].simplified().split(' ');
    EXPECT_EQ(first[8], "jpeg");
    EXPECT_EQ(first[10], second[10]) << "one object for both pages";

    QPDF read;
    // QPDF reads from this memory without taking it over, so pdf has to outlive the reader.
    read.processMemoryFile("written", pdf.constData(), size_t(pdf.size()));
    // Raw data is the stream before any filter is undone, so equality with the source shows that
    // the JPEG was passed through and not encoded again.
    const auto raw = read.getObjectByID(first[10].toInt(), 0).getRawStreamData();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize())), jpeg);

    const QColor shown = ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 1), 80, 60);
    EXPECT_NEAR(shown.blue(), 200, 8);
    // The picture ends at x = 20 + 120 = 140, so 150 is bare paper.
    EXPECT_EQ(ExternalPDFTools::colorAt(ExternalPDFTools::render(pdf, 1), 150, 60), QColor(Qt::white));
}

TEST_F(ShapeOutputTest, PlacedPagesAndPDFPicturesStayText)
{
    const QByteArray source = PDFFixtures::textPDF(2, QSizeF(200, 100));
    const auto placed = PDFDocument::makeWithData(source);
    // The source's second page goes on page one, and the whole source as a picture on page two,
    // where it shows its first page. Finding both "Page 2" and "Page 1" thus proves that each
    // route kept its text, the second one even at half opacity.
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
        // The cases share one document, so the shapes of the previous case have to go first.
        page(0).setPageObjects({});
        page(0).addShape(filledRectangle(QRectF(20, 20, 100, 100), Qt::yellow));
        auto blended = filledRectangle(QRectF(70, 70, 100, 100), Qt::cyan, c.mode);
        blended->setStrokeStyle(OVShape::SolidStroke);
        blended->setStrokeColor(Qt::red);
        blended->setLineWidth(4);
        page(0).addShape(blended);
        const QByteArray pdf = written();

        // The QDF form without object streams leaves the dictionaries as plain text, where the
        // blend mode can be searched for.
        const QString uncompressed =
            ExternalPDFTools::run("qpdf", {"--qdf", "--object-streams=disable", "%in", "-"}, pdf).output;
        EXPECT_TRUE(uncompressed.contains(QStringLiteral("/BM /%1").arg(c.name)));
        const QImage rendered = ExternalPDFTools::render(pdf);
        // Yellow is (255, 255, 0) and cyan (0, 255, 255). Multiply and Darken both leave (0, 255,
        // 0), while Screen brightens each channel to 255 and gives white.
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 95, 95), c.overlap);
        // No yellow lies here. For Screen this also shows that bare paper takes no part in the
        // blending: over a painted white the result would be white, not cyan.
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 150, 150), QColor(Qt::cyan));
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 40, 40), QColor(Qt::yellow));
        // The border is 4 wide and centred on x = 70, above the yellow square. Screen would turn
        // red into yellow or white here, so that case tells a blended border from a normal one.
        EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 70, 100), QColor(Qt::red)) << "the border is not blended";
    }
}

TEST_F(ShapeOutputTest, BlendedFillsOfLinesTextBoxesAndCalloutsBlendInOtherReaders)
{
    // Each multiplies a cyan fill over a yellow square (giving green) and
    // stays cyan over the white page.
    struct Case {
        const char *name;
        std::function<std::shared_ptr<OVShape>()> make;
        QPointF overYellow;
        QColor overYellowColor;
        QPointF overPage;
        QColor overPageColor;
    };
    const Case cases[] = {
        {"line without stroke",
         [] {
             auto line = std::make_shared<OVLine>(nullptr, OVLine::boundsForPoints({70, 95}, {180, 95}));
             line->setLineWidth(20);
             // An invalid colour means no stroke, which leaves the fill as the one thing painted
             // along the line, from y = 85 to 105.
             line->setStrokeColor(QColor());
             return line;
         },
         {95, 95}, QColor(0, 255, 0), {150, 95}, Qt::cyan},
        // The half-transparent paper backing lies under the fill.
        {"text box with a backing",
         [] {
             QTextDocument text;
             text.setPlainText(QStringLiteral("Blended"));
             auto box = std::make_shared<OVTextBox>(nullptr, QRectF(70, 70, 100, 100), text);
             // Half-transparent white paper over yellow gives about (255, 255, 128), and
             // multiplying by cyan leaves (0, 255, 128). Over the page full cyan is expected, so
             // this opacity must not thin the fill.
             box->setOpacity(0.5);
             box->setStrokeStyle(OVShape::NoStroke);
             return box;
         },
         {95, 80}, QColor(0, 255, 128), {150, 80}, Qt::cyan},
        // Only the leader crosses the square, the fill of its rectangle not.
        {"callout leader",
         [] {
             // The rectangle starts at 150 and the yellow square ends at 120, so a green point at
             // (60, 40) can come from the leader alone, which is 20 wide and covers y from 30 to
             // 50.
             auto rectangle = filledRectangle(QRectF(150, 150, 30, 30), Qt::cyan, 1);
             rectangle->setStrokeColor(QColor());
             rectangle->setLineWidth(20);
             rectangle->setHasCallout(true);
             rectangle->setCalloutStart({150, 40});
             rectangle->setCalloutEnd({0, 40});
             return rectangle;
         },
         {60, 40}, QColor(0, 255, 0), {140, 40}, Qt::cyan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page(0).setPageObjects({});
        page(0).addShape(filledRectangle(QRectF(20, 20, 100, 100), Qt::yellow));
        const std::shared_ptr<OVShape> blended = c.make();
        // Set here for each kind alike, after make(), so that the rows hold just what differs.
        blended->setDrawsFill(true);
        blended->setFillColor(Qt::cyan);
        blended->setFillBlendMode(1);
        page(0).addShape(blended);
        const QByteArray pdf = written();

        const QImage rendered = ExternalPDFTools::render(pdf);
        const QColor overYellow = ExternalPDFTools::colorAt(rendered, c.overYellow.x(), c.overYellow.y());
        EXPECT_TRUE(isNear(overYellow, c.overYellowColor)) << overYellow.name().toStdString();
        const QColor overPage = ExternalPDFTools::colorAt(rendered, c.overPage.x(), c.overPage.y());
        EXPECT_TRUE(isNear(overPage, c.overPageColor)) << overPage.name().toStdString();
    }
}

namespace {

// The fonts pdffonts lists as embedded, by their names without a subset tag.
QStringList embeddedFonts(const QByteArray &pdf)
{
    QStringList fonts;
    const QStringList rows =
        ExternalPDFTools::run("pdffonts", {"%in"}, pdf).output.split('\n', Qt::SkipEmptyParts).mid(2);
    for (const QString &row : rows) {
        // name type… encoding emb sub uni object ID
        const QStringList fields = row.simplified().split(' ');
        // Counted from the end, because a type such as "CID TrueType" splits into several fields.
        // The last five are emb, sub, uni and the two numbers of the object ID, so emb is at size
        // - 5. A subset name such as "ABCDEF+DejaVuSans" is cut after the plus sign; a name
        // without one stays whole.
        if (fields.size() >= 7 && fields[fields.size() - 5] == "yes")
            fonts.append(fields[0].section('+', -1));
    }
    return fonts;
}

void appendText(QTextCursor &cursor, const QString &text, const QString &family)
{
    QTextCharFormat format;
    format.setFont(QFont(family, 14));
    cursor.insertText(text, format);
}

} // namespace

TEST_F(ShapeOutputTest, APageOfEveryKindOfContentReadsBackInOtherTools)
{
    QTextDocument rich;
    QTextCursor cursor(&rich);
    // Two families in one text box have to give two embedded fonts. Both must be installed where
    // the test runs, or Qt substitutes another font and the names below are not found.
    appendText(cursor, QStringLiteral("Orvel "), QStringLiteral("DejaVu Sans"));
    appendText(cursor, QStringLiteral("Serifed"), QStringLiteral("DejaVu Serif"));
    page(0).addShape(std::make_shared<OVTextBox>(nullptr, QRectF(10, 150, 180, 40), rich));
    page(0).addShape(
        std::make_shared<OVImageShape>(nullptr, QRectF(10, 10, 80, 60), imageOf(jpegOf(QColor(200, 30, 30)))));
    const auto placed = PDFDocument::makeWithData(PDFFixtures::textPDF(1, QSizeF(200, 100)));
    page(0).addShape(std::make_shared<OVPDFPageShape>(nullptr, QRectF(100, 10, 90, 45), placed->pageAtIndex(0)));
    QPainterPath stroke({20, 90});
    stroke.lineTo(100, 120);
    stroke.lineTo(180, 90);
    auto sketch = std::make_shared<OVFreehandSketch>(nullptr, stroke.boundingRect(), stroke);
    sketch->setStrokeColor(Qt::green);
    sketch->setLineWidth(6);
    page(0).addShape(sketch);
    const QByteArray pdf = written();

    const QString text = ExternalPDFTools::text(pdf);
    for (const char *expected : {"Orvel", "Serifed", "Page 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in " << text.toStdString();
    const QStringList fonts = embeddedFonts(pdf);
    for (const char *expected : {"DejaVuSans", "DejaVuSerif"})
        EXPECT_TRUE(fonts.contains(QLatin1String(expected))) << expected << " in " << fonts.join(' ').toStdString();

    const QStringList images = imageList(pdf).split('\n', Qt::SkipEmptyParts).mid(2);
    // The JPEG is the one image: text, placed page and sketch must not have been turned into
    // pixels.
    ASSERT_EQ(images.size(), 1) << images.join('\n').toStdString();
    EXPECT_EQ(images[0].simplified().split(' ')[8], "jpeg");

    const QImage rendered = ExternalPDFTools::render(pdf);
    // The middle of the sketch's first segment, from (20, 90) to (100, 120).
    const QColor onSketch = ExternalPDFTools::colorAt(rendered, 60, 105);
    EXPECT_TRUE(isNear(onSketch, Qt::green)) << onSketch.name().toStdString();
    const QColor onImage = ExternalPDFTools::colorAt(rendered, 50, 40);
    EXPECT_TRUE(isNear(onImage, QColor(200, 30, 30), 8)) << onImage.name().toStdString();
    EXPECT_EQ(ExternalPDFTools::colorAt(rendered, 50, 135), QColor(Qt::white)) << "nothing drawn between them";
}

TEST(ShapeBlendModes, PDFNamesTheBlendModesItHas)
{
    // Mode 0 and numbers outside 1 to 15 give an empty name, negative ones included, so a caller
    // has to treat an empty name as no blend mode to write.
    const std::pair<int, QByteArray> cases[] = {{0, ""},          {1, "Multiply"},   {8, "SoftLight"},
                                                {9, "HardLight"}, {11, "Exclusion"}, {12, "Hue"},
                                                {15, "Luminosity"}, {16, ""},        {27, ""},
                                                {-1, ""}};
    for (const auto &[mode, name] : cases)
        EXPECT_EQ(OVPDFBlendModeName(mode), name) << mode;
}
