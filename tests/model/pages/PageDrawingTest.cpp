/*
 * Draws document pages into images, bitmaps and written PDF files and probes single pixels to see
 * which layers appear, where, and in what order. A fake services object acts as the document's
 * delegate: tests change its settings, draw the page again, and in some cases read the log it
 * shares with fake page objects. Files are written from the same page and rendered by external
 * tools, so that the written page can be compared with the drawn one. Coordinates are in page
 * space with y upwards, apart from the bitmap tests, which read rows from the top.
 */
#include "FakeDocumentServices.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageLabelPlacement.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Kind = OVPageLayerKind;

// Three 200 × 200 pages, each with a black square at (20, 20, 40, 40).
std::unique_ptr<OVPDFDocument> squaresDocument()
{
    // The objects refer to each other by their place in this list, counted from 1: the pages are 3
    // to 5 and the content stream they share is 6. Inserting an object means renumbering the
    // references.
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>"};
    for (int page = 0; page < 3; ++page)
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 6 0 R >>");
    objects.append(PDFFixtures::stream("0 0 0 rg 20 20 40 40 re f"));
    auto document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::rawPDF(objects));
    EXPECT_TRUE(document);
    return document;
}

// The page drawn at 72 dpi for target, as a view or a bitmap would.
QImage drawn(const OVPDFPage &page, OVPageDrawingTarget target)
{
    // The image takes its size from the effective display box, so changing the page's boxes also
    // changes the size of the picture.
    const QSizeF size = page.sizeForBox(page.effectiveDisplayBox());
    QImage image(size.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // QImage rows run downwards; the shift and flip put the origin at the lower left, as the page
    // expects.
    painter.translate(0, size.height());
    painter.scale(1, -1);
    page.drawAll(&painter, target);
    return image;
}

// The colour at a point of the page (y up).
QColor at(const QImage &image, double x, double y)
{
    // Image row 0 is the top, so y = 0 reads the last row, height - 1.
    return image.pixelColor(int(x), image.height() - 1 - int(y));
}

std::vector<Kind> kinds(const std::vector<OVPageLayer> &layers)
{
    std::vector<Kind> result;
    for (const OVPageLayer &layer : layers)
        result.push_back(layer.kind);
    return result;
}

class PageDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = squaresDocument();
        document->setDelegate(&services);
        // The middle page is used, so a test can tell it from its neighbours, and index 1 from
        // page number 2.
        page = document->orvelPageAtIndex(1);
        // Yellow paper stands out from the white the images are filled with, so a missing paper
        // layer shows.
        services.paper = QColor(255, 255, 0);
    }

    // Declared before the document because members are destroyed in reverse order: the delegate is
    // still alive when the document goes.
    FakeDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
    std::shared_ptr<OVPDFPage> page;
};

TEST_F(PageDrawingTest, LayersFollowTheSettings)
{
    const std::vector<Kind> content{Kind::Paper, Kind::WatermarksUnderContent, Kind::Content,
                                    Kind::WatermarksOverContent};
    // Puts the four basic layers in front of the expected extras, which are listed in drawing
    // order.
    auto with = [&](std::vector<Kind> more) {
        std::vector<Kind> all = content;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Screen)), with({}));
    services.marks.drawsTrimMarks = true;
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Screen)), with({Kind::PrintersMarks}));

    // The grid and the object are added together. The marks still have to come last, after both.
    services.grid.showGrid = true;
    page->addShape(std::make_shared<FakePageObject>("object", nullptr));
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Screen)),
              with({Kind::GridUnderObjects, Kind::Objects, Kind::PrintersMarks}));
    services.grid.gridOnTop = true;
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Screen)),
              with({Kind::Objects, Kind::GridOverObjects, Kind::PrintersMarks}));
    // No grid on paper or in files; no marks on the master pages of an
    // imposed document.
    services.imposition = 2;
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Output)), with({Kind::Objects}));

    // A transparent export drops the paper layer and keeps the rest. The grid and the marks are
    // still switched on but stay out, because of the output target and the imposition.
    services.exporting = true;
    services.transparent = true;
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Output)),
              (std::vector<Kind>{Kind::WatermarksUnderContent, Kind::Content, Kind::WatermarksOverContent,
                                 Kind::Objects}));

    // This switch overrides all the settings made above, and the object on the page as well: the
    // content is all that is left, even on screen.
    document->setDoNotDrawPDFOrvelObjects(true);
    EXPECT_EQ(kinds(page->drawingLayers(OVPageDrawingTarget::Screen)), std::vector<Kind>{Kind::Content});
}

TEST_F(PageDrawingTest, LayersAreDrawnInOrderWithThePagesOwnIndex)
{
    page->addShape(std::make_shared<FakePageObject>("object", &services.log));
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The callback stands in for drawing the PDF content and logs the box it is given. Watermarks
    // and the object write to the same log, so its order is the drawing order.
    page->drawAll(&painter, OVPageDrawingTarget::Screen,
                  [&](QPainter *, PDFDisplayBox box) { services.log << QStringLiteral("content %1").arg(int(box)); });
    EXPECT_EQ(services.log, QStringList({"watermarks under page 1 of 3", "content 1", "watermarks over page 1 of 3",
                                         "object"}));
    EXPECT_EQ(services.watermarkRect, QRectF(0, 0, 200, 200));
}

TEST_F(PageDrawingTest, PaperContentGridAndLabelAreWhereTheSettingsSay)
{
    services.grid.showGrid = true;
    // The half point centres the lines on pixels. With a size of 100 and two steps, major lines
    // fall at 50.5 and 150.5 and a minor one halfway, at 100.5.
    services.grid.gridOffset = QPointF(50.5, 50.5);
    services.grid.gridSize = QSizeF(100, 100);
    services.grid.gridSizeColor = Qt::blue;
    services.grid.gridStepColor = Qt::green;
    services.grid.gridStepsHorizontal = 2;
    services.grid.gridStepsVertical = 2;
    services.label.pageLabelMode = OVPageLabelSettings::Bottom;
    services.label.pageLabelOddPagesJustification = OVPageLabelSettings::Centered;
    services.label.pageLabelVerticalMargin = 10;
    page->setLabel("MMMM");

    const QImage screen = drawn(*page, OVPageDrawingTarget::Screen);
    EXPECT_EQ(at(screen, 180, 30), QColor(255, 255, 0)) << "paper";
    EXPECT_EQ(at(screen, 40, 40), QColor(Qt::black)) << "content";
    EXPECT_EQ(at(screen, 50, 180), QColor(Qt::blue)) << "major grid line";
    EXPECT_EQ(at(screen, 100, 180), QColor(Qt::green)) << "minor grid line";
    EXPECT_EQ(at(screen, 180, 150), QColor(Qt::blue)) << "major grid line across";
    // The label's white backing, centred at the bottom, and its dark text.
    int white = 0, dark = 0;
    // Pixels are counted over an area around the label because the glyph shapes depend on the
    // font. The thresholds ask for some white and some dark, not for an exact picture.
    for (int x = 60; x < 140; ++x) {
        for (int y = 9; y < 30; ++y) {
            const QColor color = at(screen, x, y);
            white += color == QColor(Qt::white);
            dark += qGray(color.rgb()) < 100;
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 20);
    // Below the content square, which starts at y = 20, so nothing but paper can be seen here.
    EXPECT_EQ(at(screen, 20, 15), QColor(255, 255, 0)) << "left of the label";

    const QImage output = drawn(*page, OVPageDrawingTarget::Output);
    EXPECT_EQ(at(output, 50, 180), QColor(255, 255, 0)) << "no grid off the screen";
}

TEST_F(PageDrawingTest, TheGridLiesUnderOrOverTheObjects)
{
    services.grid.showGrid = true;
    services.grid.gridOffset = QPointF(50.5, 50.5);
    services.grid.gridSize = QSizeF(100, 100);
    services.grid.gridSizeColor = Qt::blue;
    // The red square spans x from 40 to 60 and so crosses the major line at 50.5. The probe lies
    // on both, and its colour tells which was painted later.
    page->addShape(std::make_shared<FakePageObject>("object", nullptr, QRectF(40, 150, 20, 20)));
    EXPECT_EQ(at(drawn(*page, OVPageDrawingTarget::Screen), 50, 160), QColor(Qt::red));
    services.grid.gridOnTop = true;
    EXPECT_EQ(at(drawn(*page, OVPageDrawingTarget::Screen), 50, 160), QColor(Qt::blue));
}

TEST_F(PageDrawingTest, ScaledOldContentIsDrawnWithoutChangingThePage)
{
    // The boxes become half as wide while the content was made for 200 by 200. Keeping proportions
    // gives a scale of 0.5, and alignment 1 shares the 100 points left in height equally above and
    // below.
    page->setBoundsForBox(QRectF(0, 0, 100, 200), PDFDisplayBox::Media);
    page->setBoundsForBox(QRectF(0, 0, 100, 200), PDFDisplayBox::Crop);
    page->setScalesToCurrentMediaBox(true);
    page->setScalesProportionately(true);
    page->setProportionateScalingAlignment(1);
    // Cleared after the setters, so that a dirty document below can be blamed on the drawing
    // alone. The mask of boxes is recorded for the same comparison.
    document->setDirty(false);
    const int mask = page->nonZeroDisplayBoxes();

    // Scale 0.5 and 50 points up: the square is at (10, 60, 20, 20).
    const QImage image = drawn(*page, OVPageDrawingTarget::Screen);
    EXPECT_EQ(at(image, 20, 70), QColor(Qt::black));
    EXPECT_EQ(at(image, 40, 100), QColor(255, 255, 0));
    EXPECT_FALSE(document->isDirty());
    EXPECT_EQ(page->nonZeroDisplayBoxes(), mask);
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 100, 200));
}

TEST_F(PageDrawingTest, MirroredPagesDrawTheirContentMirrored)
{
    services.mirror = true;
    const QImage image = drawn(*page, OVPageDrawingTarget::Screen);
    // Mirroring across the width of 200 moves the square from 20..60 to 140..180, with its centre
    // at 160.
    EXPECT_EQ(at(image, 160, 40), QColor(Qt::black));
    EXPECT_EQ(at(image, 40, 40), QColor(255, 255, 0));
    page->setRotation(90);
    EXPECT_EQ(page->drawingTransformForBox(PDFDisplayBox::Crop).map(QPointF(0, 0)), QPointF(0, 200));
}

TEST_F(PageDrawingTest, WrittenPagesScaleAndMirrorTheirContentAsDrawn)
{
    // The black point is the centre of the content square after the transforms. Scaling moves (40,
    // 40) to (20, 70), and mirroring in the narrowed width of 100 then gives 100 - 20 = 80.
    const struct {
        const char *name;
        bool mirror;
        bool scale;
        QPointF black;
    } cases[] = {
        {"mirrored", true, false, QPointF(160, 40)},
        {"scaled", false, true, QPointF(20, 70)},
        {"scaled and mirrored", true, true, QPointF(80, 70)},
    };
    // White paper and no objects: nothing but the content's place tells
    // the written file from the one read.
    services.paper = Qt::white;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new document, so boxes and scaling do not carry over. The page
        // has to be fetched again, as the old one belongs to the former document.
        document = squaresDocument();
        document->setDelegate(&services);
        page = document->orvelPageAtIndex(1);
        services.mirror = c.mirror;
        if (c.scale) {
            page->setBoundsForBox(QRectF(0, 0, 100, 200), PDFDisplayBox::Media);
            page->setBoundsForBox(QRectF(0, 0, 100, 200), PDFDisplayBox::Crop);
            page->setScalesToCurrentMediaBox(true);
            page->setScalesProportionately(true);
            page->setProportionateScalingAlignment(1);
        }
        const QImage screen = drawn(*page, OVPageDrawingTarget::Output);
        const QByteArray written = document->dataRepresentation();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
        // The renderer counts pages from 1, so page 2 is the one at index 1.
        const QImage rendered = ExternalPDFTools::render(written, 2);
        ASSERT_EQ(rendered.size(), screen.size());
        EXPECT_EQ(at(screen, c.black.x(), c.black.y()), QColor(Qt::black));
        // Samples start at 5 and step by 10, while the square's edges lie on multiples of 10 in
        // all three cases. Smoothed edge pixels are therefore never compared.
        for (int y = 5; y < screen.height(); y += 10) {
            for (int x = 5; x < screen.width(); x += 10)
                EXPECT_EQ(at(rendered, x, y), at(screen, x, y)) << x << ", " << y;
        }
        // The other pages are mirrored too, never scaled.
        EXPECT_EQ(ExternalPDFTools::colorAt(ExternalPDFTools::render(written, 1), 160, 40),
                  c.mirror ? QColor(Qt::black) : QColor(Qt::white));
    }
}

TEST(PageDrawingLabels, LabelsSitInsideADisplayBoxOffTheOrigin)
{
    // A crop box of 400 × 500 at (50, 50) on a 500 × 600 media box; the
    // label is 40 × 12.
    const QRectF crop(50, 50, 400, 500), media(0, 0, 500, 600);
    // The crop box ends at 450 and 550. A right label starts at 450 - 10 - 40 = 400, a top one at
    // 550 - 5 - 12 = 533, and a centred one at 250 - 20 = 230. The unknown justification 9 falls
    // back to the left margin, x = 60.
    const QSizeF text(40, 12);
    const struct {
        unsigned mode, justification;
        QPointF origin;
    } cases[] = {
        {OVPageLabelSettings::Bottom, OVPageLabelSettings::Left, QPointF(60, 55)},
        {OVPageLabelSettings::Bottom, OVPageLabelSettings::Right, QPointF(400, 55)},
        {OVPageLabelSettings::Top, OVPageLabelSettings::Centered, QPointF(230, 533)},
        {OVPageLabelSettings::Top, 9, QPointF(60, 533)},
    };
    OVPageLabelSettings settings;
    settings.pageLabelHorizontalMargin = 10;
    settings.pageLabelVerticalMargin = 5;
    for (const auto &labelCase : cases) {
        settings.pageLabelMode = labelCase.mode;
        settings.pageLabelOddPagesJustification = labelCase.justification;
        // Kept different from most odd-page cases, so that choosing the wrong page side changes
        // the origin.
        settings.pageLabelEvenPagesJustification = OVPageLabelSettings::Centered;
        EXPECT_EQ(OVPageLabelOrigin(settings, text, crop, media, true), labelCase.origin) << labelCase.justification;
    }
    // False selects the setting for even pages, which is centred. The mode is still Top from the
    // last case, hence y = 533.
    EXPECT_EQ(OVPageLabelOrigin(settings, text, crop, media, false), QPointF(230, 533));
}

TEST_F(PageDrawingTest, TransparentBitmapsLeaveThePaperUnpainted)
{
    services.exporting = true;
    services.transparent = true;
    // White is the image's own fill showing through. With transparency off, the same export paints
    // the yellow paper again.
    EXPECT_EQ(at(drawn(*page, OVPageDrawingTarget::Output), 180, 30), QColor(Qt::white));
    services.transparent = false;
    EXPECT_EQ(at(drawn(*page, OVPageDrawingTarget::Output), 180, 30), QColor(255, 255, 0));
}

TEST_F(PageDrawingTest, WrittenPagesCarryTheLayersAsVectors)
{
    // White paper needs no painting in a file, so a page without objects, label or marks adds
    // nothing around its content.
    services.paper = Qt::white;
    EXPECT_TRUE(page->outputItemsBelowContent().empty());
    EXPECT_TRUE(page->outputItemsAboveContent().empty());

    page->addShape(std::make_shared<FakePageObject>("object", nullptr, QRectF(100, 100, 50, 50)));
    services.label.pageLabelMode = OVPageLabelSettings::Top;
    page->setLabel("Label $currentPageNumber");
    // Stays on while the items are gathered and the file is written, and is switched off before
    // the result is examined.
    services.external = true;
    // Object and label are both set, yet a single item is expected above the content.
    ASSERT_EQ(page->outputItemsAboveContent().size(), 1u);
    const QByteArray written = document->dataRepresentation();
    services.external = false;

    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    const QImage second = ExternalPDFTools::render(written, 2);
    EXPECT_EQ(ExternalPDFTools::colorAt(second, 125, 125), QColor(Qt::red));
    EXPECT_EQ(ExternalPDFTools::colorAt(second, 40, 40), QColor(Qt::black));
    // The first page has the same content but no object, so a red pixel here would mean that items
    // reached the wrong page.
    EXPECT_EQ(ExternalPDFTools::colorAt(ExternalPDFTools::render(written, 1), 125, 125), QColor(Qt::white));
    const QString text = ExternalPDFTools::text(written);
    // The placeholder becomes the page number, index 1 plus 1. The text of the whole file is
    // searched, so the count also shows that no other page received the label.
    EXPECT_EQ(text.count("Label 2"), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("Label 1"));
}

TEST_F(PageDrawingTest, WrittenMarksAreContentInTheColoursTheyPrintIn)
{
    services.paper = Qt::white;
    // The trim box starts at 40. With a gap of 5 and a length of 15, the lower left horizontal
    // mark spans x from 20 to 35 around y = 40, and the probe at (27, 40) hits it.
    page->setBoundsForBox(QRectF(40, 40, 120, 120), PDFDisplayBox::Trim);
    services.marks.drawsTrimMarks = true;
    services.marks.trimMarkHorizontalGap = 5;
    services.marks.trimMarkHorizontalLength = 15;
    services.marks.trimMarkVerticalLength = 15;
    services.marks.finishingMarksLineWidth = 2;
    services.marks.trimMarkColor = QColor::fromCmykF(1, 0, 0, 0);
    services.external = true;
    const auto above = page->outputItemsAboveContent();
    const QByteArray written = document->dataRepresentation();
    services.external = false;

    ASSERT_EQ(above.size(), 1u);
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    // The marks left of the trim box's corners, in cyan ink alone.
    const QString uncompressed =
        ExternalPDFTools::run(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", "%in", "-"}, written).output;
    // The file was rewritten without compression so that its operators can be searched as text.
    // Either case passes, since K sets the stroke colour and k the fill colour.
    EXPECT_TRUE(uncompressed.contains("1 0 0 0 K") || uncompressed.contains("1 0 0 0 k")) << "no device CMYK";
    const QColor mark = ExternalPDFTools::colorAt(ExternalPDFTools::render(written, 2), 27, 40);
    EXPECT_LT(mark.red(), 64);
    EXPECT_GT(mark.green(), 160);
    EXPECT_GT(mark.blue(), 160);
}

TEST_F(PageDrawingTest, BitmapsShowEveryLayerAtTheirResolution)
{
    services.grid.showGrid = false;
    // The factor 2 doubles the 200 points to 400 pixels, so the content at 40 points is read at
    // pixel 80, counted from the bottom row 399.
    const QImage image = page->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Media, 2);
    ASSERT_EQ(image.size(), QSize(400, 400));
    EXPECT_EQ(image.pixelColor(80, 399 - 80), QColor(Qt::black)); // content, 40 pt from the lower left
    EXPECT_EQ(image.pixelColor(300, 100), QColor(255, 255, 0));  // paper

    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(page->bitmapRepresentationForBoxDPIFactorBitmapType(PDFDisplayBox::Media, 1, 4)));
    EXPECT_EQ(decoded.size(), QSize(200, 200));
    EXPECT_EQ(decoded.pixelColor(150, 50), QColor(255, 255, 0));
    // An unsupported type gives empty data rather than bytes in some other format; type 4 above
    // can be decoded.
    EXPECT_TRUE(page->bitmapRepresentationForBoxDPIFactorBitmapType(PDFDisplayBox::Media, 1, 6).isEmpty());

    services.exporting = true;
    services.transparent = true;
    ASSERT_TRUE(decoded.loadFromData(page->bitmapRepresentationForBoxDPIFactorBitmapType(PDFDisplayBox::Media, 1, 4)));
    // The paper pixel must be fully transparent and not just white, so the encoded format has to
    // keep the alpha channel. The content stays black.
    EXPECT_EQ(decoded.pixelColor(150, 50).alpha(), 0);
    EXPECT_EQ(decoded.pixelColor(40, 159), QColor(Qt::black));
}

TEST_F(PageDrawingTest, WithoutObjectsDrawingDrawsTheContentInTheMediaBox)
{
    // The crop box ends at 110, but the media box is what gets drawn, so the image is still 200
    // wide and the probe at 180 lies inside it.
    page->setBoundsForBox(QRectF(10, 10, 100, 100), PDFDisplayBox::Crop);
    document->setDoNotDrawPDFOrvelObjects(true);
    page->addShape(std::make_shared<FakePageObject>("object", &services.log, QRectF(0, 0, 200, 200)));
    const QImage image = page->imageForBox(PDFDisplayBox::Media, 72);
    EXPECT_EQ(at(image, 40, 40), QColor(Qt::black));
    // Neither the yellow paper nor the red object, which would cover the whole page, was painted.
    // The empty log confirms that the object was never asked to draw.
    EXPECT_EQ(at(image, 180, 180), QColor(Qt::white));
    EXPECT_TRUE(services.log.isEmpty());
}

} // namespace

// The border is the display box's outline in the document's colour and
// width, whatever the page's layers say, drawn in the page's own frame.
TEST_F(PageDrawingTest, PageBordersOutlineTheDisplayBox)
{
    services.border.pageBorderColor = Qt::red;
    services.border.pageBorderWidth = 4;
    services.documentBox = PDFDisplayBox::Media;
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, 200);
    painter.scale(1, -1);
    page->drawPageBorders(&painter);
    painter.end();
    for (const QPointF &edge : {QPointF(1, 100), QPointF(198, 100), QPointF(100, 1), QPointF(100, 198)})
        EXPECT_EQ(at(image, edge.x(), edge.y()), QColor(Qt::red)) << edge.x() << "," << edge.y();
    EXPECT_EQ(at(image, 100, 100), QColor(Qt::white));
    // This point is inside the content square and would be black if the page content had been
    // drawn along with the border.
    EXPECT_EQ(at(image, 30, 30), QColor(Qt::white)) << "the border draws no content";
}
