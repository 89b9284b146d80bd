/*
 * Compares what a watermarked document shows on screen with what it writes to PDF, and both with
 * positions worked out by hand. Each test attaches watermarks through a delegate, asks the
 * document for its PDF data, renders or parses that with external tools and measures the result.
 * The helpers bring the measurements into one system, points with y up at one pixel a point, so
 * that rectangles from different sources can be compared directly. Tolerances allow for smoothed
 * edges and for the room around text.
 */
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
#include <QTransform>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <cmath>

namespace {

// Three 200 × 200 pages, each a grey square at (20, 20, 40, 40).
class WatermarkOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The references rely on list order: the first entry is object 1, the pages are 3 to 5,
        // and the content stream appended last is object 6, shared by all three pages.
        QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>"};
        for (int page = 0; page < 3; ++page)
            objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 6 0 R >>");
        objects.append(PDFFixtures::stream("0.5 g 20 20 40 40 re f"));
        document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::rawPDF(objects));
        // A fatal failure in SetUp keeps the test body from running, so the tests use the document
        // without checking it again.
        ASSERT_TRUE(document);
        document->setDelegate(&services);
        services.paper = Qt::white;
    }

    // The services keep the same object that is returned, so settings a test makes afterwards
    // still apply when the document is drawn or written.
    std::shared_ptr<OVWatermark> add(const OVWatermarkSource &source)
    {
        auto watermark = std::make_shared<OVWatermark>("mark", source, QString(), nullptr);
        watermark->setDrawOrder(OVWatermarkDrawOrder::OverContent);
        services.watermarks.push_back(watermark);
        return watermark;
    }

    // Declared before the document, which holds a pointer to it as its delegate. Members are
    // destroyed in reverse order, so the document goes first.
    WatermarkedDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
};

// Red over blue, so that a picture turned or flipped shows it.
QImage twoColourPicture()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // Rows 0 to 9 are the upper half of the picture, so red is on top when it stands upright.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

// Draws a page as the window would, on white and without any PDF in between. The image is 200
// pixels square to match the fixture's pages.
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

// Counts pixels where some channel differs by more than 60, which ignores light smoothing. It
// walks the size of a and reads b at the same places, so the caller must first make sure that the
// sizes are equal.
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

// What poppler reads as the text of the first page of pdf: the union of its
// words' boxes, y up.
QRectF textBounds(const QByteArray &pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    const std::unique_ptr<Poppler::Page> page = document ? document->page(0) : nullptr;
    // Data that cannot be loaded, or a document without pages, gives an empty rectangle, which
    // then fails the position checks.
    if (!page)
        return {};
    QRectF bounds;
    for (const auto &word : page->textList())
        bounds |= word->boundingBox();
    // Poppler measures down from the top of the page. On a page 792 high, a union whose bottom is
    // at 400 starts at y = 392.
    return QRectF(bounds.x(), page->pageSizeF().height() - bounds.bottom(), bounds.width(), bounds.height());
}

// The bounds of what is not white in image, in points with y up (one pixel
// a point).
QRectF inkBounds(const QImage &image)
{
    // The limits start out crossed, so the first inked pixel sets all four. If right is still -1
    // at the end, no ink was found.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Nearly white pixels count as paper, so the faint outer edge of smoothed shapes does
            // not widen the bounds.
            if (image.pixelColor(x, y).lightness() > 235)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // The limits include their last pixel, hence the added ones. Ink in rows 0 to 9 of a 100-row
    // image gives y = 100 - 9 - 1 = 90 and a height of 10.
    return QRectF(left, image.height() - bottom - 1, right - left + 1, bottom - top + 1);
}

// The tolerance holds for each axis separately, not for the distance between the points.
bool near(const QPointF &a, const QPointF &b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// One empty letter page on white paper, with mark drawn over its content.
struct LetterPageMarked {
    explicit LetterPageMarked(std::shared_ptr<OVWatermark> mark)
        : document(PDFDocument::makeWithData<OVPDFDocument>(
              PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"})))
    {
        services.paper = Qt::white;
        // The document keeps the address of this object's own member, so the struct has to stay
        // where it was built.
        document->setDelegate(&services);
        mark->setDrawOrder(OVWatermarkDrawOrder::OverContent);
        services.watermarks = {std::move(mark)};
    }

    WatermarkedDocumentServices services;
    std::unique_ptr<OVPDFDocument> document;
};

// Grey and white have no saturation, so the page's square and its paper do not count. Red at half
// opacity over white, about (255, 127, 127), has a saturation of 128 and still does.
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
        // The loop reuses the fixture's one document, so the previous case's watermark has to go
        // first.
        services.watermarks.clear();
        const auto watermark = add(OVWatermarkSource::image(twoColourPicture()));
        watermark->setSizingMode(c.mode);
        watermark->setAlignment(c.alignment);
        watermark->setRotation(c.rotation);
        watermark->setIsTilingRotation(c.tilesTurn);
        watermark->setGutters(c.gutters);
        watermark->setOpacity(c.opacity);
        // Tiles are made small enough to repeat across the 200 point page. The other modes get 160
        // × 80, which keeps the picture's proportions of two to one.
        watermark->setWidth(c.mode == OVWatermarkSizingMode::ManualTiled ? 50 : 160);
        watermark->setHeight(c.mode == OVWatermarkSizingMode::ManualTiled ? 30 : 80);

        const QByteArray pdf = document->dataRepresentation();
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(pdf).exitCode, 0);
        const QImage screen = onScreen(*document->orvelPageAtIndex(1));
        const QImage rendered = ExternalPDFTools::render(pdf, 2).convertToFormat(QImage::Format_RGB32);
        // Needed before the pixel comparison, which reads both images at the same coordinates.
        ASSERT_EQ(rendered.size(), screen.size());
        // Guards against an empty success: two pages without any watermark would match perfectly.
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

    // The source page's words are found once on each of the three pages, so the PDF watermark was
    // kept as text and not turned into a picture.
    EXPECT_EQ(ExternalPDFTools::text(pdf).count("Page 1"), 3);
    // Two header lines are dropped and rows of type "image" are kept, which leaves out the soft
    // masks that pdfimages lists separately.
    const QStringList rows = ExternalPDFTools::run("pdfimages", {"-list", "%in"}, pdf)
                                 .output.split('\n', Qt::SkipEmptyParts)
                                 .mid(2)
                                 .filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image ")));
    ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();
    for (const QString &row : rows)
        EXPECT_EQ(row.simplified().split(' ')[10], rows[0].simplified().split(' ')[10]);
    // The qdf form has its streams and objects uncompressed, so the fill opacity entry /ca can be
    // looked for as plain text.
    const QString uncompressed =
        ExternalPDFTools::run("qpdf", {"--qdf", "--object-streams=disable", "%in", "-"}, pdf).output;
    EXPECT_TRUE(uncompressed.contains("/ca 0.4"));
}

TEST(WatermarkPlacedOutput, TextKeepsItsSizeWhereTheFittedRectangleIsAndTurnsInPlace)
{
    using M = OVWatermarkSizingMode;
    using Al = OVWatermarkAlignment;
    const QSizeF page(612, 792);
    // Where the text's centre goes, from its own size.
    using Centre = QPointF (*)(QSizeF own);
    const auto pageCentre = [](QSizeF) { return QPointF(306, 396); };
    struct Case {
        M mode;
        Al alignment;
        float rotation;
        Centre centre;
    };
    const Case cases[] = {
        {M::Original, Al::Center, 0, pageCentre},
        {M::Original, Al::Center, 45, pageCentre},
        {M::Fit, Al::Center, 0, pageCentre},
        {M::Fit, Al::Center, 90, pageCentre},
        {M::FitProportionally, Al::Center, 0, pageCentre},
        {M::FitProportionally, Al::Center, 45, pageCentre},
        {M::FitProportionally, Al::Center, 90, pageCentre},
        {M::FitWidth, Al::Center, 45, pageCentre},
        {M::FitHeight, Al::Center, 90, pageCentre},
        {M::Original, Al::TopCenter, 0, [](QSizeF own) { return QPointF(306, 792 - own.height() / 2); }},
        // The fitted rectangle spans the page's width; the text sits at the
        // middle of it, at the top or the bottom as aligned.
        {M::FitWidth, Al::TopCenter, 90,
         [](QSizeF own) { return QPointF(306, 792 - own.height() * 612 / own.width() / 2); }},
        {M::FitProportionally, Al::BottomCenter, 0,
         [](QSizeF own) { return QPointF(306, own.height() * 612 / own.width() / 2); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " alignment " << int(c.alignment) << " at "
                                        << c.rotation);
        auto mark = std::make_shared<OVWatermark>(QStringLiteral("DRAFT"), OVWatermarkSource(), QString(), nullptr);
        mark->setFontAttributes({{"NSFont", QFont("DejaVu Sans", 48)}});
        mark->setSizingMode(c.mode);
        mark->setAlignment(c.alignment);
        mark->setRotation(c.rotation);
        const LetterPageMarked marked(mark);
        const auto &document = marked.document;
        ASSERT_TRUE(document);

        const QByteArray pdf = document->dataRepresentation();
        // In the fitted modes too these are the text's own measures; the fitted rectangle is
        // derived from them. Text of 150 × 60 fitted to the width would be 60 × 612 / 150 = 244.8
        // high, so aligned to the top its centre lies at 792 - 122.4 = 669.6.
        const QSizeF own(mark->width(), mark->height());
        const QPointF centre = c.centre(own);
        // What is written: its ink centred where the alignment placed the
        // fitted rectangle (give or take the room the text leaves after and
        // below its letters), wholly on the page, at the text's own size.
        const QRectF written = inkBounds(ExternalPDFTools::render(pdf));
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(near(written.center(), centre, 12)) << written.center().x() << ", " << written.center().y();
        EXPECT_TRUE(QRectF(QPointF(0, 0), page).contains(written));
        const double turned = c.rotation * M_PI / 180;
        // The width of the upright rectangle around the turned text: its width at 0 degrees, its
        // height at 90, and for 150 × 60 at 45 degrees about 148.5.
        const double across = own.width() * std::abs(std::cos(turned)) + own.height() * std::abs(std::sin(turned));
        // Letters scaled up to the fitted rectangle would break this upper limit, and letters
        // shrunk to less than half would break the lower one.
        EXPECT_LT(written.width(), across);
        EXPECT_GT(written.width(), across / 2);
        // Poppler reads the text there, unturned as it leaves out text at
        // other angles.
        if (c.rotation == 0 || c.rotation == 90) {
            // At a quarter turn the word boxes are turned as well, but the centre of their union
            // stays the same, so one comparison serves both angles.
            const QRectF text = textBounds(pdf);
            EXPECT_TRUE(near(text.center(), centre, 12)) << text.center().x() << ", " << text.center().y();
        }
        // The window draws it where the file has it.
        QImage screen(page.toSize(), QImage::Format_RGB32);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        painter.translate(0, page.height());
        painter.scale(1, -1);
        document->orvelPageAtIndex(0)->drawAll(&painter, OVPageDrawingTarget::Output);
        painter.end();
        // Comparing two opposite corners covers size as well as position, with a narrower
        // tolerance because both sides draw the same letters.
        EXPECT_TRUE(near(inkBounds(screen).topLeft(), written.topLeft(), 3));
        EXPECT_TRUE(near(inkBounds(screen).bottomRight(), written.bottomRight(), 3));
    }
}

TEST(WatermarkPlacedOutput, PicturesFillTheirFittedRectangleTurnedAboutItsCentre)
{
    using M = OVWatermarkSizingMode;
    using Al = OVWatermarkAlignment;
    const QRectF page(0, 0, 612, 792);
    struct Case {
        M mode;
        Al alignment;
        float rotation;
        // Worked out from 30 × 15 points on a 612 × 792 page. Fitting the width scales by 612 / 30
        // = 20.4 to a height of 306, which centred starts at (792 - 306) / 2 = 243 and at the top
        // at 486. Fitting the height scales by 792 / 15 = 52.8 to a width of 1584, which centred
        // starts at (612 - 1584) / 2 = -486.
        QRectF fitted;
    };
    // A picture of 40 × 20 pixels at 96 dpi: 30 × 15 points.
    const Case cases[] = {
        {M::Original, Al::BottomLeft, 0, QRectF(0, 0, 30, 15)},
        {M::Fit, Al::Center, 0, page},
        {M::FitProportionally, Al::Center, 0, QRectF(0, 243, 612, 306)},
        {M::FitProportionally, Al::Center, 90, QRectF(0, 243, 612, 306)},
        {M::FitProportionally, Al::Center, 45, QRectF(0, 243, 612, 306)},
        {M::FitWidth, Al::TopCenter, 0, QRectF(0, 486, 612, 306)},
        {M::FitHeight, Al::CenterLeft, 0, QRectF(0, 0, 1584, 792)},
        {M::FitHeight, Al::Center, 30, QRectF(-486, 0, 1584, 792)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " alignment " << int(c.alignment) << " at "
                                        << c.rotation);
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        auto mark = std::make_shared<OVWatermark>("mark", OVWatermarkSource::image(picture), QString(), nullptr);
        mark->setSizingMode(c.mode);
        mark->setAlignment(c.alignment);
        mark->setRotation(c.rotation);
        const LetterPageMarked marked(mark);
        const auto &document = marked.document;
        ASSERT_TRUE(document);

        // The turn keeps this point fixed: it is moved to the origin, the rotation applied, and
        // moved back. QTransform applies the calls in reverse order of writing.
        const QPointF centre = c.fitted.center();
        // Clockwise as seen, with y up.
        const QTransform turn =
            QTransform::fromTranslate(centre.x(), centre.y()).rotate(-c.rotation).translate(-centre.x(), -centre.y());
        // mapRect gives the upright bounds of the turned rectangle, the same thing inkBounds
        // measures. At 90 degrees QRectF(0, 243, 612, 306) becomes (153, 90, 306, 612). The
        // intersection cuts off what falls outside the page, as with the 1584 point wide cases.
        const QRectF expected = turn.mapRect(c.fitted) & page;
        const QRectF written = inkBounds(ExternalPDFTools::render(document->dataRepresentation()));
        EXPECT_TRUE(near(written.topLeft(), expected.topLeft(), 2))
            << written.x() << ", " << written.y() << " " << written.width() << " × " << written.height();
        EXPECT_TRUE(near(written.bottomRight(), expected.bottomRight(), 2))
            << written.x() << ", " << written.y() << " " << written.width() << " × " << written.height();
    }
}
