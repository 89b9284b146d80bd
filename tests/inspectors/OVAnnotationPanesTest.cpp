/*
 * Tests the free text pane and the stamp pane on their own, without the inspector panel. Each test
 * puts an annotation on an AnnotatedPage, hands it to the pane with setInspectedObject, works the
 * pane's controls or its image loading, and then reads the annotation, the pane and the page's
 * undo manager. There is no step() helper here, so tests that expect an undo step open and close
 * the undo group themselves.
 */
#include "model/annotations/StampFixtures.h"
#include "inspectors/OVAnnotationStampController.h"
#include "inspectors/OVFreeTextAnnotationInspectorController.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Pairs an alignment with its button's id. The two orders differ, so a pane that used the
// alignment's value as the id would check button 2, the right one, for Center.
struct AlignmentCase {
    PDFTextAlignment alignment;
    int segment;
};

// Segments from the left: left, centre, right; the alignment values number
// left 0, right 1, centre 2.
const AlignmentCase alignmentCases[] = {
    {PDFTextAlignment::Left, 0}, {PDFTextAlignment::Center, 1}, {PDFTextAlignment::Right, 2}};

TEST(OVFreeTextPane, SegmentsShowAndSetTheAlignmentUndoably)
{
    AnnotatedPage page;
    auto freeText = std::make_shared<PDFAnnotationFreeText>(QRectF(10, 10, 100, 40));
    page.page->addAnnotation(freeText);
    OVFreeTextAnnotationInspectorController pane;
    // Shown so that the segments are laid out before they are clicked.
    pane.show();
    for (const AlignmentCase &shown : alignmentCases) {
        SCOPED_TRACE(shown.segment);
        freeText->setAlignment(shown.alignment);
        // The same object is handed over three times, so the pane has to read the alignment again
        // even though the pointer has not changed.
        pane.setInspectedObject(freeText);
        EXPECT_EQ(pane.alignmentControl()->checkedId(), shown.segment);
    }
    for (const AlignmentCase &chosen : alignmentCases) {
        SCOPED_TRACE(chosen.segment);
        // Every round starts from Right, set behind the pane's back, hence the refresh. In the
        // last round the segment clicked is already the checked one, and the named step is still
        // expected.
        freeText->setAlignment(PDFTextAlignment::Right);
        pane.updateAttributes();
        page.services.undo.beginUndoGrouping();
        QTest::mouseClick(pane.alignmentControl()->button(chosen.segment), Qt::LeftButton);
        page.services.undo.endUndoGrouping();
        EXPECT_EQ(freeText->alignment(), chosen.alignment);
        EXPECT_EQ(page.services.undo.undoActionName(), QStringLiteral("Set annotation text alignment"));
        page.services.undo.undo();
        EXPECT_EQ(freeText->alignment(), PDFTextAlignment::Right);
    }
}

TEST(OVAnnotationStampPane, ControlsWorkForTheEditorsStampsOnly)
{
    AnnotatedPage page;
    // A plain PDFAnnotationStamp, in contrast to the one from stampOn, which the pane can edit.
    auto kitStamp = std::make_shared<PDFAnnotationStamp>(QRectF(10, 10, 50, 50));
    kitStamp->setName(QStringLiteral("Draft"));
    auto stamp = stampOn(*page.page, QRectF(10, 10, 50, 50));
    stamp->setName(QStringLiteral("Seen"));
    stamp->setStampImage(twoColourImage(QSize(20, 20), Qt::red, Qt::blue));
    OVAnnotationStampController pane;
    const QList<QWidget *> controls = {pane.stampImageWell(), pane.stampTextTextField(), pane.fontButton(),
                                       pane.openImageButton(), pane.removeImageButton()};

    pane.setInspectedObject(stamp);
    for (QWidget *control : controls)
        EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(pane.stampTextTextField()->text(), QStringLiteral("Seen"));
    EXPECT_FALSE(pane.stampImageWell()->pixmap().isNull());

    // The plain stamp comes second on purpose: the pane has to clear the text and picture left by
    // the first stamp, and must not show the name "Draft" in their place.
    pane.setInspectedObject(kitStamp);
    for (QWidget *control : controls)
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(pane.stampTextTextField()->text().isEmpty());
    EXPECT_TRUE(pane.stampImageWell()->pixmap().isNull());
}

TEST(OVAnnotationStampPane, TextAndRemovingTheImageAreNamedSteps)
{
    AnnotatedPage page;
    auto stamp = stampOn(*page.page, QRectF(10, 10, 50, 50));
    stamp->setStampImage(twoColourImage(QSize(20, 20), Qt::red, Qt::blue));
    OVAnnotationStampController pane;
    pane.show();
    pane.setInspectedObject(stamp);

    // The group covers typing and Return together, so the text change counts as one step however
    // many keys it takes.
    page.services.undo.beginUndoGrouping();
    pane.stampTextTextField()->setFocus();
    QTest::keyClicks(pane.stampTextTextField(), QStringLiteral("Paid"));
    QTest::keyClick(pane.stampTextTextField(), Qt::Key_Return);
    page.services.undo.endUndoGrouping();
    EXPECT_EQ(stamp->name(), QStringLiteral("Paid"));
    EXPECT_EQ(page.services.undo.undoActionName(), QStringLiteral("Set annotation stamp text"));

    // A second group keeps the removal apart from the text change, so the action name read below
    // belongs to the removal.
    page.services.undo.beginUndoGrouping();
    QTest::mouseClick(pane.removeImageButton(), Qt::LeftButton);
    page.services.undo.endUndoGrouping();
    EXPECT_TRUE(stamp->stampImage().isNull());
    // No refresh is called in between: the pane has to empty the well itself when the image goes.
    EXPECT_TRUE(pane.stampImageWell()->pixmap().isNull());
    EXPECT_EQ(page.services.undo.undoActionName(), QStringLiteral("Remove annotation stamp image"));
}

TEST(OVAnnotationStampPane, AFileThatIsNoImageKeepsTheImageAndSaysWhy)
{
    AnnotatedPage page;
    auto stamp = stampOn(*page.page, QRectF(10, 10, 50, 50));
    const QImage image = twoColourImage(QSize(20, 20), Qt::red, Qt::blue);
    stamp->setStampImage(image);
    QTemporaryDir dir;
    const QString textFile = writeTestFile(dir, QStringLiteral("notes.txt"), "Just some words.\n");
    OVAnnotationStampController pane;
    QStringList messages;
    // The message and the file chooser are replaced by functions, so no modal dialog can open and
    // block the test.
    pane.setMessageFunction([&messages](QWidget *, const QString &message) { messages.append(message); });
    pane.setFileChooser([&textFile](QWidget *) { return textFile; });
    pane.show();
    pane.setInspectedObject(stamp);

    QTest::mouseClick(pane.openImageButton(), Qt::LeftButton);
    EXPECT_EQ(stamp->stampImage(), image);
    // The bounds are checked because a successful load can resize the stamp, as the PDF test below
    // shows; a refused file must leave the size alone too.
    EXPECT_EQ(stamp->bounds(), QRectF(10, 10, 50, 50));
    EXPECT_FALSE(page.services.undo.canUndo());
    // An assertion rather than an expectation, since first() needs a message to be there.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("notes.txt")));
}

// A picture of one bit a pixel, red on the left and blue on the right, as
// a PNG file holds it: two colours in a palette.
QString twoColourPaletteFile(const QTemporaryDir &dir)
{
    QImage picture(320, 200, QImage::Format_Mono);
    picture.setColorTable({qRgb(200, 30, 30), qRgb(30, 30, 200)});
    // On a one-bit image setPixel takes a palette index, not a colour: columns 0 to 159 get index
    // 0, red, and columns 160 to 319 get index 1, blue.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x < picture.width() / 2 ? 0 : 1);
    return writeTestFile(dir, QStringLiteral("seal.png"), pngFileBytes(picture));
}

TEST(OVAnnotationStampPane, TheWellShowsAPaletteImageInItsColours)
{
    AnnotatedPage page;
    auto stamp = stampOn(*page.page, QRectF(10, 10, 50, 50));
    QTemporaryDir dir;
    OVAnnotationStampController pane;
    pane.setInspectedObject(stamp);
    pane.loadImageFromFile(twoColourPaletteFile(dir));
    ASSERT_FALSE(stamp->stampImage().isNull());

    const QImage shown = pane.stampImageWell()->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // One row is enough, as the picture is the same from top to bottom. The columns are judged by
    // the width of the pixmap, because the well need not show the picture at its 320 pixels.
    const int middle = shown.height() / 2;
    QList<int> wrongColumns;
    for (int x = 2; x < shown.width() - 2; ++x) {
        const QColor colour = shown.pixelColor(x, middle);
        // Columns near the middle and at the outer edges are left out, since scaling may blend
        // them. For a width of 100, columns 2 to 47 have to be red and 53 to 97 blue.
        const bool left = x < shown.width() / 2 - 2;
        const bool right = x > shown.width() / 2 + 2;
        // The limits leave room for small colour shifts from the source values of 200 and 30, but
        // still fail for black, for white and for a swapped palette.
        const bool inItsColour = colour.green() < 80 && (left ? colour.red() > 150 : colour.blue() > 150);
        if ((left || right) && !inItsColour)
            wrongColumns.append(x);
    }
    // Comparing whole lists makes a failure print the columns that are wrong.
    EXPECT_EQ(wrongColumns, QList<int>());
}

TEST(OVAnnotationStampPane, APDFFileGivesItsFirstPageAsTheImage)
{
    AnnotatedPage page;
    auto stamp = stampOn(*page.page, QRectF(10, 10, 50, 50));
    QTemporaryDir dir;
    // The page is 200 by 100 while the stamp is 50 by 50, so the bounds tell whether the stamp
    // took the size of the page.
    const QString pdfFile = writeTestFile(dir, QStringLiteral("seal.pdf"), PDFFixtures::textPDF(1, QSizeF(200, 100)));
    OVAnnotationStampController pane;
    pane.setInspectedObject(stamp);

    page.services.undo.beginUndoGrouping();
    pane.loadImageFromFile(pdfFile);
    page.services.undo.endUndoGrouping();
    ASSERT_FALSE(stamp->stampImage().isNull());
    // Both sides are checked, because a stamp that stayed square could match only one of them.
    EXPECT_NEAR(stamp->bounds().width(), 200, 0.5);
    EXPECT_NEAR(stamp->bounds().height(), 100, 0.5);
    EXPECT_EQ(page.services.undo.undoActionName(), QStringLiteral("Set annotation stamp image"));
}

} // namespace
