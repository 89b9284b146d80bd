#include "StampFixtures.h"
#include "support/ExternalPDFTools.h"

namespace {

// Images at 72 dots per inch are stored at a whole number of dots per metre,
// so their size in points is a little off.
void expectSizeNear(const QSizeF &actual, const QSizeF &expected)
{
    EXPECT_NEAR(actual.width(), expected.width(), 0.05);
    EXPECT_NEAR(actual.height(), expected.height(), 0.05);
}

void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_EQ(actual.topLeft(), expected.topLeft());
    expectSizeNear(actual.size(), expected.size());
}

std::shared_ptr<OVAnnotationStamp> onlyStamp(const PDFPage &page)
{
    const auto annotations = page.annotations();
    EXPECT_EQ(annotations.size(), 1);
    return annotations.isEmpty() ? nullptr : std::dynamic_pointer_cast<OVAnnotationStamp>(annotations.first());
}

void expectSameStamp(const OVAnnotationStamp &read, const OVAnnotationStamp &written)
{
    EXPECT_EQ(read.name(), written.name());
    ASSERT_TRUE(read.font());
    EXPECT_EQ(read.font()->family(), written.font()->family());
    EXPECT_DOUBLE_EQ(read.font()->pointSizeF(), written.font()->pointSizeF());
    expectSizeNear(read.originalSize(), written.originalSize());
    EXPECT_EQ(read.stampImage().convertToFormat(QImage::Format_ARGB32),
              written.stampImage().convertToFormat(QImage::Format_ARGB32));
}

TEST(OVAnnotationStampFile, ImageNameFontAndSizeSurviveSavingAndReopening)
{
    AnnotatedPage page;
    auto stamp = stampOn(*page.page, QRectF(50, 60, 100, 100));
    stamp->undoableSetStampImage(twoColourImage(QSize(200, 120), Qt::red, Qt::blue));
    stamp->undoableSetName(QStringLiteral("Approved by Ann"));
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(18.5);
    stamp->undoableSetStampTextFont(courier);

    const QByteArray written = page.document->dataRepresentation();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);

    // Another reader shows the image, at 0.76 over the white paper, where
    // the stamp lies; the name's line at the bottom is left out of the probes.
    const QImage shown = ExternalPDFTools::render(written);
    const QColor red = ExternalPDFTools::colorAt(shown, 100, 160);
    const QColor blue = ExternalPDFTools::colorAt(shown, 200, 160);
    EXPECT_GT(red.red(), 240);
    EXPECT_NEAR(red.green(), 61, 12);
    EXPECT_GT(blue.blue(), 240);
    EXPECT_NEAR(blue.red(), 61, 12);
    EXPECT_EQ(ExternalPDFTools::colorAt(shown, 260, 160), QColor(Qt::white));
    EXPECT_EQ(ExternalPDFTools::colorAt(shown, 100, 190), QColor(Qt::white));

    auto reopened = PDFDocument::makeWithData<OVPDFDocument>(written);
    ASSERT_TRUE(reopened);
    const auto read = onlyStamp(*reopened->pageAtIndex(0));
    ASSERT_TRUE(read);
    expectSameStamp(*read, *stamp);
    EXPECT_EQ(read->bounds(), stamp->bounds());

    // Written again unchanged, it still is the editor's stamp.
    auto again = PDFDocument::makeWithData<OVPDFDocument>(reopened->dataRepresentation());
    ASSERT_TRUE(again);
    const auto readAgain = onlyStamp(*again->pageAtIndex(0));
    ASSERT_TRUE(readAgain);
    expectSameStamp(*readAgain, *stamp);
}

TEST(OVAnnotationStampFile, OtherStampsStayTheKitsStamps)
{
    AnnotatedPage page;
    auto plain = std::make_shared<PDFAnnotationStamp>(QRectF(10, 10, 80, 40));
    plain->setName(QStringLiteral("Draft"));
    page.page->addAnnotation(plain);
    auto reopened = PDFDocument::makeWithData<OVPDFDocument>(page.document->dataRepresentation());
    ASSERT_TRUE(reopened);
    const auto annotations = reopened->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations.first()->kind(), PDFAnnotation::Kind::Stamp);
    EXPECT_FALSE(std::dynamic_pointer_cast<OVAnnotationStamp>(annotations.first()));
}

TEST(OVAnnotationStampUndo, SettingImagesIsUndoneWithBoundsAndOriginalSizeInOneStep)
{
    AnnotatedPage page;
    auto stamp = stampOn(*page.page, QRectF(50, 60, 100, 100));
    const QImage first = twoColourImage(QSize(300, 200), Qt::red, Qt::green);
    const QImage second = twoColourImage(QSize(40, 30), Qt::blue, Qt::yellow);
    page.step(QStringLiteral("Set annotation stamp image"), [&] { stamp->undoableSetStampImage(first); });
    expectRectNear(stamp->bounds(), QRectF(50, 60, 300, 200));
    expectSizeNear(stamp->originalSize(), QSizeF(300, 200));
    // The smaller image's redraw also clears where the larger one was.
    page.services.announced.clear();
    page.step(QStringLiteral("Set annotation stamp image"), [&] { stamp->undoableSetStampImage(second); });
    QRectF redrawn;
    for (const Announcement &told : page.services.announced)
        redrawn = told.kind == Announcement::Redisplay ? told.rect : redrawn;
    EXPECT_TRUE(redrawn.contains(QRectF(50, 60, 299, 199)));
    page.step(QStringLiteral("Remove annotation stamp image"), [&] { stamp->undoableSetStampImage(QImage()); });
    EXPECT_TRUE(stamp->stampImage().isNull());
    expectRectNear(stamp->bounds(), QRectF(50, 60, 40, 30));
    EXPECT_TRUE(page.document->isDirty());

    page.services.undo.undo();
    EXPECT_EQ(stamp->stampImage(), second);
    page.services.undo.undo();
    EXPECT_EQ(stamp->stampImage(), first);
    expectRectNear(stamp->bounds(), QRectF(50, 60, 300, 200));
    expectSizeNear(stamp->originalSize(), QSizeF(300, 200));
    page.services.undo.undo();
    EXPECT_TRUE(stamp->stampImage().isNull());
    EXPECT_EQ(stamp->bounds(), QRectF(50, 60, 100, 100));
    EXPECT_EQ(stamp->originalSize(), QSizeF(100, 100));
    EXPECT_FALSE(page.services.undo.canUndo());

    page.services.undo.redo();
    EXPECT_EQ(stamp->stampImage(), first);
    expectRectNear(stamp->bounds(), QRectF(50, 60, 300, 200));
}

TEST(OVAnnotationStampDrawing, FrameWithDiagonalWithoutImageAndNameAtTheLowerLeft)
{
    auto stamp = std::make_shared<OVAnnotationStamp>(QRectF(20, 20, 60, 60));
    stamp->setName(QStringLiteral("MMMM"));
    // At 72 dots per inch, so that a point of the font is a pixel.
    QImage image = twoColourImage(QSize(100, 100), Qt::white, Qt::white);
    {
        QPainter painter(&image);
        // User space, y up.
        painter.translate(0, 100);
        painter.scale(1, -1);
        stamp->paintAppearance(&painter);
    }
    // Whether any pixel of the area (user space, y up) is dark.
    const auto darkIn = [&image](const QRect &area) {
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (image.pixelColor(x, 99 - y).lightness() < 200)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(QRect(49, 49, 3, 3)));  // on the diagonal
    EXPECT_FALSE(darkIn(QRect(65, 35, 8, 8))); // beside it, above the name
    EXPECT_TRUE(darkIn(QRect(19, 69, 3, 3)));  // on the frame
    // The name's glyphs lie just above the lower-left corner, clear of the
    // frame and the diagonal.
    EXPECT_TRUE(darkIn(QRect(35, 22, 25, 10)));
}

} // namespace
