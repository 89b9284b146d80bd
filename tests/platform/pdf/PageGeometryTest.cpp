/*
 * Checks a page's boxes and rotation, and that drawing, thumbnails, transforms and saved data
 * agree with them. Most tests open a small PDF in memory, change one page and compare what it
 * reports or draws with numbers worked out by hand. Drawn pages are recognised by a dark square in
 * one corner of the fixture, whose position in the image reveals the rotation. Changes are also
 * followed through writing and reopening, and into drawings rendered on worker threads.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageDrawing.h"
#include "support/PDFFixtures.h"

#include <QImage>
#include <QPainter>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace {

// Three pages under a pages node that passes on a media box, a crop box and a
// rotation.
QByteArray inheritedBoxesPDF()
{
    // The pages node's values apply where a page has none of its own. The first page inherits
    // everything, the second overrides its boxes with reversed and oversized ones, and the third
    // inherits media and crop only.
    return PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 600 800] /CropBox [10 20 590 780] "
        "/Rotate 90 >>",
        "<< /Type /Page /Parent 2 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [300 400 0 0] /CropBox [-10 -10 1000 1000] "
        "/TrimBox [20 20 280 380] /Rotate -90 >>",
        "<< /Type /Page /Parent 2 0 R /BleedBox [0 0 50 50] /ArtBox [700 700 900 900] /Rotate 450 >>",
    });
}

// The error text is shown only if opening fails. The check is non-fatal because a function that
// returns a value can't use a fatal one.
std::unique_ptr<PDFDocument> open(const QByteArray &data)
{
    QString error;
    auto document = PDFDocument::makeWithData(data, &error);
    EXPECT_TRUE(document) << error.toStdString();
    return document;
}

TEST(PageGeometry, BoxesFollowInheritanceAndAreClippedToTheMediaBox)
{
    auto document = open(inheritedBoxesPDF());
    ASSERT_EQ(document->pageCount(), 3);
    auto first = document->pageAtIndex(0);
    EXPECT_EQ(first->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 600, 800));
    EXPECT_EQ(first->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 20, 580, 760));
    // With no entries of their own, these three follow the crop box rather than the media box.
    for (auto box : {PDFDisplayBox::Bleed, PDFDisplayBox::Trim, PDFDisplayBox::Art})
        EXPECT_EQ(first->boundsForBox(box), QRectF(10, 20, 580, 760)) << int(box);
    EXPECT_EQ(first->rotation(), 90);

    auto second = document->pageAtIndex(1);
    EXPECT_EQ(second->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400)); // corners in either order
    EXPECT_EQ(second->boundsForBox(PDFDisplayBox::Crop), QRectF(0, 0, 300, 400));  // clipped to the media box
    EXPECT_EQ(second->boundsForBox(PDFDisplayBox::Trim), QRectF(20, 20, 260, 360));
    EXPECT_EQ(second->boundsForBox(PDFDisplayBox::Bleed), QRectF(0, 0, 300, 400));
    // -90 and 270 are the same turn; reading a file normalises just as setRotation does.
    EXPECT_EQ(second->rotation(), 270);

    auto third = document->pageAtIndex(2);
    // This box reaches below and left of the crop box, which starts at (10, 20), and is still
    // whole: only the media box clips it.
    EXPECT_EQ(third->boundsForBox(PDFDisplayBox::Bleed), QRectF(0, 0, 50, 50));
    // A box wholly outside the media box falls back to its parent.
    EXPECT_EQ(third->boundsForBox(PDFDisplayBox::Art), QRectF(10, 20, 580, 760));
    // 450 is one full turn and 90 more.
    EXPECT_EQ(third->rotation(), 90);
}

TEST(PageGeometry, SetBoxesAndRotationAreKeptAndWritten)
{
    auto document = open(inheritedBoxesPDF());
    auto page = document->pageAtIndex(0);
    // Shrinks the media box below the inherited crop box, which ends at (590, 780). The crop is
    // then cut at (500, 700), leaving 490 × 680 from (10, 20).
    page->setBoundsForBox(QRectF(0, 0, 500, 700), PDFDisplayBox::Media);
    page->setBoundsForBox(QRectF(50, 50, 100, 100), PDFDisplayBox::Trim);
    // Reaches to (900, 1100), so only the 100 × 100 corner inside the new media box is left.
    page->setBoundsForBox(QRectF(400, 600, 500, 500), PDFDisplayBox::Art);
    page->setRotation(-450);
    EXPECT_EQ(page->rotation(), 270);
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 20, 490, 680));
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Art), QRectF(400, 600, 100, 100));
    // An empty rectangle removes a box: it follows its parent again.
    page->setBoundsForBox(QRectF(), PDFDisplayBox::Crop);
    // The parent meant here is the media box. The crop box on the pages node does not come back;
    // it would give (10, 20, 490, 680).
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Crop), QRectF(0, 0, 500, 700));

    auto reopened = open(document->dataRepresentation());
    auto written = reopened->pageAtIndex(0);
    // Crop is the telling case. If the saved page just lacked the entry, a reader would inherit
    // the pages node's crop box again, and the two would differ.
    for (auto box : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed, PDFDisplayBox::Trim,
                     PDFDisplayBox::Art})
        EXPECT_EQ(written->boundsForBox(box), page->boundsForBox(box)) << int(box);
    EXPECT_EQ(written->rotation(), 270);
    // The other pages keep what they inherited.
    EXPECT_EQ(reopened->pageAtIndex(1)->boundsForBox(PDFDisplayBox::Trim), QRectF(20, 20, 260, 360));
    EXPECT_EQ(reopened->pageAtIndex(2)->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 20, 580, 760));
    EXPECT_EQ(reopened->pageAtIndex(2)->rotation(), 90);
}

TEST(PageGeometry, RotationIsNormalisedToQuarterTurns)
{
    auto document = open(PDFFixtures::textPDF(1));
    auto page = document->pageAtIndex(0);
    // Results always lie in 0 to 270, for negative angles and for more than one turn: 900 becomes
    // 180, and -270 becomes 90.
    const std::pair<int, int> cases[] = {{0, 0}, {90, 90}, {360, 0}, {-90, 270}, {720 + 180, 180}, {-270, 90}};
    for (const auto &[given, expected] : cases) {
        page->setRotation(given);
        EXPECT_EQ(page->rotation(), expected) << given;
    }
}

// The fixture page has a black square at the lower left of its media box.
QPoint squareCorner(const QImage &image)
{
    // Samples five pixels in from each edge, clear of smoothing at the border. The last pixel is
    // at width - 1, hence the 6.
    const QPoint corners[] = {{5, 5}, {image.width() - 6, 5}, {5, image.height() - 6},
                              {image.width() - 6, image.height() - 6}};
    // Stays (-1, -1) if no corner is dark, which equals none of the expected corners. A second
    // dark corner is reported as a failure.
    QPoint found(-1, -1);
    for (const QPoint &corner : corners) {
        if (qGray(image.pixel(corner)) < 64) {
            EXPECT_EQ(found, QPoint(-1, -1)) << "more than one dark corner";
            found = QPoint(corner.x() < image.width() / 2 ? 0 : 1, corner.y() < image.height() / 2 ? 0 : 1);
        }
    }
    return found;
}

TEST(PageGeometry, DrawingShowsTheBoxWithTheRotationApplied)
{
    auto document = open(PDFFixtures::textPDF(1, QSizeF(200, 300)));
    auto page = document->pageAtIndex(0);
    // Where the lower-left corner of the content appears: (0 left / 1 right, 0 top / 1 bottom).
    const std::pair<int, QPoint> cases[] = {{0, {0, 1}}, {90, {0, 0}}, {180, {1, 0}}, {270, {1, 1}}};
    for (const auto &[rotation, corner] : cases) {
        page->setRotation(rotation);
        const QImage image = page->imageForBox(PDFDisplayBox::Media, 72);
        const QSize expected = rotation % 180 ? QSize(300, 200) : QSize(200, 300);
        EXPECT_EQ(image.size(), expected) << rotation;
        EXPECT_EQ(squareCorner(image), corner) << rotation;
    }
    // The crop box frames what is drawn.
    page->setRotation(0);
    page->setBoundsForBox(QRectF(0, 0, 100, 50), PDFDisplayBox::Crop);
    // 144 dpi is two pixels to the point, so 100 × 50 points become 200 × 100 pixels.
    const QImage cropped = page->imageForBox(PDFDisplayBox::Crop, 144);
    EXPECT_EQ(cropped.size(), QSize(200, 100));
    EXPECT_EQ(squareCorner(cropped), QPoint(0, 1));
    // No trim box was set, so it follows the crop box just given.
    const QImage trim = page->imageForBox(PDFDisplayBox::Trim, 72);
    EXPECT_EQ(trim.size(), QSize(100, 50));
}

TEST(PageGeometry, AnyPainterTransformIsFollowed)
{
    auto document = open(PDFFixtures::textPDF(1, QSizeF(200, 300)));
    auto page = document->pageAtIndex(0);
    // Stretched twice as high: poppler cannot render this directly.
    QImage image(200, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Puts page y = 0 at the bottom row and turns the axis upwards, with two pixels to the point:
    // y = 300 lands on row 0, row 590 is y = 5 and row 540 is y = 30.
    painter.translate(0, 600);
    painter.scale(1, -2);
    page->drawWithBox(&painter, PDFDisplayBox::Media);
    // Drawing has to be complete before the pixels are read.
    painter.end();
    EXPECT_LT(qGray(image.pixel(10, 590)), 64);  // the square, lower left
    EXPECT_EQ(qGray(image.pixel(10, 540)), 255); // and no higher than 40 pixels
    EXPECT_EQ(qGray(image.pixel(190, 10)), 255);
}

TEST(PageGeometry, WorkersDrawWhatTheMainThreadDraws)
{
    auto document = open(PDFFixtures::textPDF(8));
    QList<PDFPageDrawing> drawings;
    for (int index = 0; index < document->pageCount(); ++index) {
        // Set before the drawing is taken, so that each drawing carries its page's rotation. Eight
        // pages go through the four quarter turns twice.
        document->pageAtIndex(index)->setRotation(index * 90);
        drawings.append(document->pageAtIndex(index)->drawing());
    }
    // Blocks until every worker is done and returns the images in the order of the drawings, so
    // index matches page number below. The workers get only the drawings, never the page objects.
    const QList<QImage> images = QtConcurrent::blockingMapped(
        drawings, [](const PDFPageDrawing &drawing) { return drawing.imageForBox(PDFDisplayBox::Crop, 30); });
    for (int index = 0; index < document->pageCount(); ++index)
        EXPECT_EQ(images[index], document->pageAtIndex(index)->imageForBox(PDFDisplayBox::Crop, 30)) << index;
}

TEST(PageGeometry, TransformForBoxMapsTheBoxOntoPageSpace)
{
    auto document = open(PDFFixtures::textPDF(1, QSizeF(200, 300)));
    auto page = document->pageAtIndex(0);
    page->setBoundsForBox(QRectF(10, 20, 100, 50), PDFDisplayBox::Crop);
    const QPointF lowerLeft(10, 20), upperLeft(10, 70);
    // The target space has its origin at the lower left of the box as shown, with y upwards. At 90
    // the 100 × 50 box is shown 50 × 100, so its lower-left corner goes to the upper left, (0,
    // 100), and its upper-left corner to the upper right, (50, 100).
    const std::tuple<int, QPointF, QPointF> cases[] = {
        {0, {0, 0}, {0, 50}}, {90, {0, 100}, {50, 100}}, {180, {100, 50}, {100, 0}}, {270, {50, 0}, {0, 0}}};
    for (const auto &[rotation, mappedLowerLeft, mappedUpperLeft] : cases) {
        page->setRotation(rotation);
        const QTransform transform = page->transformForBox(PDFDisplayBox::Crop);
        EXPECT_EQ(transform.map(lowerLeft), mappedLowerLeft) << rotation;
        EXPECT_EQ(transform.map(upperLeft), mappedUpperLeft) << rotation;
    }
}

TEST(PageGeometry, ThumbnailKeepsTheAspectWithinTheSize)
{
    auto document = open(PDFFixtures::textPDF(1, QSizeF(200, 400)));
    // The tighter side decides: 100 / 400 = 0.25 is less than 100 / 200, so the page becomes 50 ×
    // 100 and is not padded to the size asked for.
    const QImage thumbnail = document->pageAtIndex(0)->thumbnailOfSize(QSize(100, 100));
    EXPECT_EQ(thumbnail.size(), QSize(50, 100));
    // A size with no area gives a null image.
    EXPECT_TRUE(document->pageAtIndex(0)->thumbnailOfSize(QSize(0, 10)).isNull());
}

TEST(PageGeometry, DataRepresentationIsAOnePagePDFWithTheGeometry)
{
    auto document = open(PDFFixtures::textPDF(3));
    auto page = document->pageAtIndex(1);
    // Changed before exporting, so the single page must carry the current geometry and not what
    // was loaded.
    page->setRotation(180);
    page->setBoundsForBox(QRectF(0, 0, 300, 300), PDFDisplayBox::Crop);
    auto single = open(page->dataRepresentation());
    ASSERT_EQ(single->pageCount(), 1);
    EXPECT_EQ(single->pageAtIndex(0)->rotation(), 180);
    EXPECT_EQ(single->pageAtIndex(0)->boundsForBox(PDFDisplayBox::Crop), QRectF(0, 0, 300, 300));
    EXPECT_EQ(document->pageCount(), 3); // the page stays where it was
    // Exporting must not move the page into the new file; it still belongs to the document it came
    // from.
    EXPECT_EQ(page->document(), document.get());
}

} // namespace
