/*
 * Draws annotations before and after a background step and compares the pictures. A first drawing
 * through drawnWith only notes which appearances are wanted, renderNoted has them made on the
 * shared pool and counts the arrivals, and a second drawing shows them. The order matters, since
 * renderNoted has nothing to start before something was drawn. The counts tell what is shared, by
 * object, by look or by tile in view, and the pictures are held against the page's own imageForBox
 * or against poppler's rendering.
 */
#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAppearanceRenderings.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <algorithm>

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
    // Pure red and blue have saturation 255 and white has 0, so the squares' pixels are counted
    // and the paper is not.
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
    // The scope has to stand while draw is called; made after the painter, it also ends before it.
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
    // Starting at -1 makes the loop wait at least once even if nothing arrives. It ends after a
    // whole wait of 300 ms in which the count stood still; qWait processes events meanwhile, so
    // results posted to this thread can be delivered.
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
    // PDF space has y pointing up and the image has it pointing down, so y becomes 400 - y.
    const QTransform pageToImage(1, 0, 0, -1, 0, size.height());
    EXPECT_EQ(coloredPixels(drawnWith(renderings, *page, size, pageToImage)), 0);
    EXPECT_EQ(renderNoted(renderings), 2) << "the square listed twice is made once";
    const QImage drawn = drawnWith(renderings, *page, size, pageToImage);
    // One square is 260 × 160 = 41600 pixels, so more than 60000 takes both.
    EXPECT_GT(coloredPixels(drawn), 60000);
    // At 72 dpi a point is a pixel, which gives both images 300 by 400. The format has to be made
    // the same too, since QImage compares it.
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
    // Page x = 20 lands at 20 × 20 + 150 - 400 = 150 and y = 20 at 550 - 400 = 150, so the square
    // fills the image's upper right quarter.
    const QTransform pageToImage(scale, 0, 0, -scale, 150 - 20 * scale, 150 + 20 * scale);
    drawnWith(renderings, *page, size, pageToImage);
    // Four is two tiles across and two down, as where a view lies over a tile corner.
    EXPECT_LE(renderNoted(renderings), 4) << "the tiles in view, not the square's many";
    const QImage drawn = drawnWith(renderings, *page, size, pageToImage);
    // The points lie around the corner at (150, 150): two in the square, two just past its left
    // and lower edges, one far outside. The first entry spells out std::pair to give the list its
    // element type.
    for (const auto &[point, color] : {std::pair{QPoint(299, 0), QColor(Qt::red)},
                                       {QPoint(151, 148), QColor(Qt::red)},
                                       {QPoint(148, 100), QColor(Qt::white)},
                                       {QPoint(200, 152), QColor(Qt::white)},
                                       {QPoint(0, 299), QColor(Qt::white)}}) {
        SCOPED_TRACE(testing::Message() << point.x() << ", " << point.y());
        EXPECT_EQ(drawn.pixelColor(point), color);
    }
}

namespace {

// A page of rows × columns yellow notes 24 points apart, each with a text,
// name and date of its own, a quarter point into a pixel at 72 dpi.
QByteArray notesPDF(int rows, int columns)
{
    QByteArray annotations;
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", {}};
    for (int index = 0; index < rows * columns; ++index) {
        // Steps of 24 whole points keep the fraction .25 in each coordinate, so the notes all lie
        // alike on the pixel grid and one rendering can fit them.
        const double x = 4.25 + index % columns * 24, y = 4.25 + index / columns * 24;
        objects.append("<< /Type /Annot /Subtype /Text /Rect [" + QByteArray::number(x) + ' ' + QByteArray::number(y)
                       + ' ' + QByteArray::number(x + 20) + ' ' + QByteArray::number(y + 20)
                       + "] /C [1 0.8 0] /F 4 /Contents (Note " + QByteArray::number(index) + ") /NM (n"
                       + QByteArray::number(index) + ") /M (D:2024010112" + QByteArray::number(index % 60) + "00Z) >>");
        // Objects 1 to 3 are the catalog, the page tree and the page, so note 0 is object 4.
        annotations += QByteArray::number(index + 4) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(columns * 24 + 8) + ' '
                 + QByteArray::number(rows * 24 + 8) + "] /Annots [" + annotations + "] >>";
    return PDFFixtures::rawPDF(objects);
}

// The page drawn by poppler itself, annotations and all, on white.
QImage popplerDrawing(const QByteArray &pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    return document->page(0)->renderToImage(72, 72).convertToFormat(QImage::Format_RGB32);
}

int largestDifference(const QImage &one, const QImage &other)
{
    // The loops run over the size of one, so the caller has to make sure first that both sizes
    // agree.
    int largest = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    return largest;
}

} // namespace

TEST(AppearanceRenderings, NotesDrawnAlikeShareOneRendering)
{
    const QByteArray pdf = notesPDF(25, 40);
    auto document = PDFDocument::makeWithData(pdf);
    const auto page = document->pageAtIndex(0);
    ASSERT_EQ(page->annotations().size(), 1000);
    PDFAppearanceRenderings renderings;
    const QSize size(40 * 24 + 8, 25 * 24 + 8);
    const QTransform pageToImage(1, 0, 0, -1, 0, size.height());
    drawnWith(renderings, *page, size, pageToImage);
    EXPECT_EQ(renderNoted(renderings), 1) << "1000 notes of one look";
    const QImage drawn = drawnWith(renderings, *page, size, pageToImage).convertToFormat(QImage::Format_RGB32);
    const QImage theirs = popplerDrawing(pdf);
    ASSERT_EQ(drawn.size(), theirs.size());
    // Laid onto the page from a transparent ground, the edges differ a
    // little; a note misplaced by part of a pixel differs more.
    EXPECT_LE(largestDifference(drawn, theirs), 16) << "each note where poppler draws it";

    // A note changed draws its own look, the others stay as read.
    page->annotations().at(0)->setColor(Qt::blue);
    // This drawing follows the change with no renderNoted between, so the blue has to show at
    // once. The change reaches it because annotations() gives drawnWith the same object that was
    // edited.
    const QImage changed = drawnWith(renderings, *page, size, pageToImage);
    // The first note begins at 4.25 points, so page point (16, 16) is near its middle; in the
    // image, 608 pixels high, that is (16, 592). The second note is one step of 24 to the right.
    const QPoint first(4 + 12, size.height() - 4 - 12), second(first.x() + 24, first.y());
    EXPECT_EQ(changed.pixelColor(second), drawn.pixelColor(second));
    EXPECT_NE(changed.pixelColor(first), drawn.pixelColor(first));
    EXPECT_GT(changed.pixelColor(first).blue(), 200);
}

TEST(AppearanceRenderings, OnlyNotesDrawnAlikeShare)
{
    const QByteArray note = "/Type /Annot /Subtype /Text /C [1 0.8 0] /Contents (One) ";
    // The second dictionary may repeat a key that note already holds, as with /C; the colour case
    // counts on the later entry being the one read.
    const struct {
        const char *difference;
        QByteArray first, second;
        int renderings;
    } cases[] = {
        {"their places, texts, names and authors", note + "/NM (a) /T (Ann)",
         note + "/NM (b) /T (Bob) /Contents (Two) /M (D:20240101)", 1},
        {"their colours", note, note + "/C [0 0 1]", 2},
        {"their icons", note, note + "/Name /Comment", 2},
        {"their opacities", note, note + "/CA 0.5", 2},
        {"their sizes", note, note + "/Rect [120 20 150 50]", 2},
        {"the texts of free text boxes", "/Type /Annot /Subtype /FreeText /DA (0 g /Helv 10 Tf) /Contents (One)",
         "/Type /Annot /Subtype /FreeText /DA (0 g /Helv 10 Tf) /Contents (Two)", 2},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.difference);
        // Without a /Rect of its own the second annotation gets 20 by 20 points, as large as the
        // first and 100 points to its right. The sizes case brings 30 by 30.
        const QByteArray second =
            testCase.second.contains("/Rect") ? testCase.second : "/Rect [120 20 140 40] " + testCase.second;
        auto document = PDFDocument::makeWithData(PDFFixtures::rawPDF({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Annots [4 0 R 5 0 R] >>",
            "<< /Rect [20 20 40 40] " + testCase.first + " >>",
            "<< " + second + " >>",
        }));
        const auto page = document->pageAtIndex(0);
        PDFAppearanceRenderings renderings;
        drawnWith(renderings, *page, QSize(300, 100), QTransform(1, 0, 0, -1, 0, 100));
        EXPECT_EQ(renderNoted(renderings), testCase.renderings);
    }
}
