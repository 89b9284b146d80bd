/*
 * Checks two ways of bringing another file into an open document: merging its annotations page by
 * page, and laying its pages over the document's own as shapes. Each test writes a source file
 * into the test's folder, runs the import and then compares the counts per page, the result and
 * the undo manager. Successful imports must come undone in a single step, and those that bring in
 * nothing must report the document as unchanged.
 */
#include "storage/import/OVAnnotationMerge.h"
#include "storage/import/OVFileOverlay.h"

#include "ImportTestSupport.h"

#include "foundation/OVDefaultsKeys.h"
#include "model/shapes/OVPDFPageShape.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "support/ExternalPDFTools.h"
#include "support/TestFiles.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A reviewer's copy of three pages: on page 2 a note, and a link to page 3.
QString writeReviewedCopy(const QTemporaryDir &dir)
{
    const auto pdf = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(3));
    const auto page = pdf->pageAtIndex(1);
    auto note = std::make_shared<PDFAnnotationText>(QRectF(100, 100, 20, 20));
    note->setContents(QStringLiteral("Please check"));
    page->addAnnotation(note);
    auto link = std::make_shared<PDFAnnotationLink>(QRectF(100, 200, 80, 20));
    // The link points at a page object of this PDF, so a copy of it in another document has to be
    // led to that document's matching page.
    link->setDestination(std::make_shared<PDFDestination>(pdf->pageAtIndex(2), QPointF(0, 500)));
    page->addAnnotation(link);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("review.pdf"));
    EXPECT_TRUE(pdf->writeToFile(path));
    return path;
}

TEST(ImportAnnotationMerge, CopiesGoToTheSamePagesAndOweNothingToTheirFile)
{
    ImportTestDocument test(5);
    const QString review = writeReviewedCopy(test.dir);

    const OVImportResult result =
        OVAnnotationMerge::mergeAnnotations(test.document, test.defaults.defaults, {review}, quietly())->run();

    // Both annotations count, and both land on index 1, the page they had in the reviewed copy.
    EXPECT_EQ(result.insertedCount, 2);
    EXPECT_EQ(test.annotationCounts(), QList<int>({0, 2, 0, 0, 0}));
    EXPECT_EQ(test.held.undo().undoManager().undoActionName(), QStringLiteral("Merge annotations"));
    // With the source gone before the document is written, anything still read from it on demand
    // would be missing from the output.
    ASSERT_TRUE(QFile::remove(review));

    // Written and read back, the link leads to the document's own third page.
    const QByteArray written = test.held.pages().masterPDFDocument().dataRepresentation();
    const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(written);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    const auto reread = PDFDocument::makeWithData<PDFDocument>(written);
    ASSERT_TRUE(reread);
    const auto annotations = reread->pageAtIndex(1)->annotations();
    ASSERT_EQ(annotations.size(), 2);
    int links = 0;
    for (const auto &annotation : annotations) {
        if (annotation->kind() == PDFAnnotation::Kind::Text) {
            EXPECT_EQ(annotation->contents(), QStringLiteral("Please check"));
        }
        if (annotation->kind() != PDFAnnotation::Kind::Link)
            continue;
        ++links;
        // The page is checked before it is used, because a link whose target was lost on the way
        // could have no destination or one without a page.
        const auto destination = std::static_pointer_cast<PDFAnnotationLink>(annotation)->destination();
        ASSERT_TRUE(destination && destination->page());
        EXPECT_EQ(reread->indexForPage(destination->page().get()), 2);
    }
    // Without this count the loop would also pass if no link had survived, since its checks run
    // only for links that are found.
    EXPECT_EQ(links, 1);

    // One undo has to take away the note and the link together.
    test.held.undo().undoManager().undo();
    EXPECT_EQ(test.annotationCounts(), QList<int>({0, 0, 0, 0, 0}));
}

// The annotations sit on the second page of the copy and this document has only one, so nothing
// matches: no annotation is added and no undo step is left behind.
TEST(ImportAnnotationMerge, ShorterDocumentTakesWhatItsPagesMatch)
{
    ImportTestDocument test(1);
    const QString review = writeReviewedCopy(test.dir);
    const OVImportResult result =
        OVAnnotationMerge::mergeAnnotations(test.document, test.defaults.defaults, {review}, quietly())->run();
    EXPECT_FALSE(result.changedDocument());
    EXPECT_EQ(test.annotationCounts(), QList<int>({0}));
    EXPECT_FALSE(test.held.undo().undoManager().canUndo());
}

TEST(ImportOverlay, PackageOverlaidByItsPagesUprightAndUndoneInOneStep)
{
    ImportTestDocument test(3);
    test.defaults.defaults.setObjectForKey(true, OVDefaultsKeys::UnrotateObjectsWhenAdded);
    PackageTestDocument saved(2);
    // Only the second page is turned, so the two overlaid pages show the case with rotation and
    // the one without.
    saved.held.pages().masterPDFDocument().pageAtIndex(1)->setRotation(90);
    const QString package = QDir(test.dir.path()).filePath(QStringLiteral("Layer.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.held.whole(), package, OVSaveOperation::Save));

    const OVImportResult result =
        OVFileOverlay::overlayFile(test.document, test.defaults.defaults, package, quietly())->run();

    EXPECT_EQ(result.insertedCount, 2);
    // The package has two pages and the document three, so the last page gets nothing.
    EXPECT_EQ(test.objectCounts(), QList<int>({1, 1, 0}));
    for (const int index : {0, 1}) {
        const auto shape = std::dynamic_pointer_cast<OVPDFPageShape>(
            test.held.pages().masterPDFDocument().orvelPageAtIndex(index)->pageObjects().first());
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->bounds(), QRectF(0, 0, 595, 842));
        // The page turned by 90 gets a shape turned by -90, which cancels it out with
        // UnrotateObjectsWhenAdded set. The bounds checked above are the same for both pages, so
        // width and height are not swapped for the turned one.
        EXPECT_EQ(shape->rotation(), index == 0 ? 0.0f : -90.0f);
    }
    EXPECT_EQ(test.held.undo().undoManager().undoActionName(), QStringLiteral("Overlay document"));
    test.held.undo().undoManager().undo();
    EXPECT_EQ(test.objectCounts(), QList<int>({0, 0, 0}));
}

TEST(ImportOverlay, ImageIsRefusedWithAReason)
{
    ImportTestDocument test(2);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image is really written to disk, so the refusal is not down to a missing file.
    const QString path = writeTestFile(test.dir, QStringLiteral("red.png"), pngFileBytes(image));
    const OVImportResult result =
        OVFileOverlay::overlayFile(test.document, test.defaults.defaults, path, quietly())->run();
    EXPECT_FALSE(result.changedDocument());
    EXPECT_FALSE(result.errorMessage.isEmpty());
    EXPECT_EQ(test.objectCounts(), QList<int>({0, 0}));
}

} // namespace
