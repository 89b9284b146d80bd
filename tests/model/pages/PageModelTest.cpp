/*
 * Exercises the page and document model on small PDFs built in memory: label expansion, display
 * boxes under rotation, scaling to a changed media box, page copies, and the document's dirty
 * flag, signal and undo. The document tests share one path: build a document, take a shared page
 * from it, change that page step by step and compare with numbers worked out by hand. The table
 * rows run in order on a single page, so in some tables a row's result depends on what the rows
 * before it left behind.
 */
#include "FakeDocumentServices.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageLabelTemplate.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// The default of 600 × 800 is the size from which the box and scaling tests derive their expected
// numbers. EXPECT is used because the ASSERT macros return without a value, which this return type
// does not allow; a failed load is reported and then returned as null.
std::unique_ptr<OVPDFDocument> documentOfPages(int count, QSizeF size = QSizeF(600, 800))
{
    auto document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(count, size));
    EXPECT_TRUE(document);
    return document;
}

// The page number and page count are not part of a row, because they come from the page's place in
// the document.
struct LabelCase {
    const char *labelTemplate;
    QVariantMap attributes;
    QString sourceName;
    const char *expected;
};

TEST(PageModelLabels, VariablesAreReplacedOnceAndMissingValuesAreEmpty)
{
    const QVariantMap titled{{PDFDocumentTitleAttribute, "$author"}, {PDFDocumentAuthorAttribute, "Ann"}};
    // The page used is the third of ten, hence 3 and 10. Text that matches no variable is kept: in
    // $$title the first dollar sign stays and $title becomes T, and $5 is left whole. A name needs
    // no word end after it, so $totalPagesX gives 10 followed by X.
    const LabelCase cases[] = {
        {"Page $currentPageNumber of $totalPages", {}, {}, "Page 3 of 10"},
        {"$title/$author/$subject/$sourceName", {}, {}, "///"},
        // What a value brings in is not read as a variable.
        {"$title by $author", titled, {}, "$author by Ann"},
        {"$sourceName:$sourceName", {}, "scan $title.pdf", "scan $title.pdf:scan $title.pdf"},
        {"$$title costs $5", {{PDFDocumentTitleAttribute, "T"}}, {}, "$T costs $5"},
        {"$totalPagesX", {}, {}, "10X"},
        {"", {}, {}, ""},
    };
    auto document = documentOfPages(10);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(2);
    for (const LabelCase &labelCase : cases) {
        SCOPED_TRACE(labelCase.labelTemplate);
        // The document and page are reused, so every row sets all three inputs, the empty ones
        // included. Otherwise a title or source name from an earlier row would leak into the next.
        document->setDocumentAttributes(labelCase.attributes);
        page->setSourceName(labelCase.sourceName);
        page->setLabel(QString::fromUtf8(labelCase.labelTemplate));
        EXPECT_EQ(page->label(), QString::fromUtf8(labelCase.expected));
    }
}

TEST(PageModelLabels, APageOutsideADocumentHasNoNumber)
{
    auto document = documentOfPages(2);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(1);
    // The shared pointer keeps the page alive once the document has let go of it. Both position
    // variables then expand to nothing, and the index calls return OVNotFound rather than the old
    // index 1.
    document->removePageAtIndex(1);
    page->setLabel("[$currentPageNumber/$totalPages]");
    EXPECT_EQ(page->label(), "[/]");
    EXPECT_EQ(page->rawIndexInDocument(), OVNotFound);
    EXPECT_EQ(page->userIndexInDocument(), OVNotFound);
}

TEST(PageModelLabels, LongestVariableNameWins)
{
    // If the shorter $a were matched first, the text would come out as 1b1.
    EXPECT_EQ(OVExpandPageLabel("$ab$a", {{"$a", "1"}, {"$ab", "2"}}), "21");
}

TEST(PageModelLabels, PagesWithoutFileLabelsFollowTheirPosition)
{
    auto document = documentOfPages(3);
    // The same page object is asked twice: its label drops from 3 to 2 when a page ahead of it
    // goes, so a position label must not be stored at the first call.
    const std::shared_ptr<PDFPage> last = document->pageAtIndex(2);
    EXPECT_EQ(last->label(), "3");
    document->removePageAtIndex(0);
    EXPECT_EQ(last->label(), "2");
}

struct MaskStep {
    PDFDisplayBox box;
    QRectF bounds;
    int expectedMask;
};

// From the lowest bit up, the mask stands for crop, bleed, trim and art. The steps pile up on one
// page: crop gives 0b0001, and trim then adds 0b0100 to make 0b0101. Changing one box can
// therefore flip the bit of another, as when the crop box is reset.
TEST(PageModelBoxes, SecondaryBoxMaskFollowsEachBoxAsItStands)
{
    // The media box is 600 × 800 at the origin.
    const MaskStep steps[] = {
        {PDFDisplayBox::Crop, QRectF(10, 10, 500, 700), 0b0001},
        {PDFDisplayBox::Trim, QRectF(20, 20, 400, 600), 0b0101},
        // Equal to its parent: its own bit stays clear, the others stay.
        {PDFDisplayBox::Bleed, QRectF(10, 10, 500, 700), 0b0101},
        {PDFDisplayBox::Art, QRectF(0, 0, 600, 800), 0b0101},
        {PDFDisplayBox::Art, QRectF(30, 30, 100, 100), 0b1101},
        // The crop box back to the media box: the bleed box now differs from it.
        {PDFDisplayBox::Crop, QRectF(0, 0, 600, 800), 0b1110},
        // An empty rectangle removes the box: it falls back to its parent.
        {PDFDisplayBox::Trim, QRectF(), 0b1010},
        {PDFDisplayBox::Media, QRectF(0, 0, 600, 800), 0b1010},
    };
    auto document = documentOfPages(1);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    EXPECT_FALSE(page->hasSecondaryDisplayBoxes());
    for (const MaskStep &step : steps) {
        page->setBoundsForBox(step.bounds, step.box);
        EXPECT_EQ(page->nonZeroDisplayBoxes(), step.expectedMask) << int(step.box);
    }
    // The last mask is 0b1010, so the bleed and art boxes still count.
    EXPECT_TRUE(page->hasSecondaryDisplayBoxes());
}

TEST(PageModelBoxes, EffectiveBoundsLieInTheRotatedMediaBoxFrame)
{
    // The media box starts away from the origin so that a forgotten offset shows. Unrotated, the
    // crop box lies at 50 - 10 = 40 and 70 - 20 = 50. At 90 degrees the sides swap, x takes the
    // old bottom gap of 50, and y takes the old right gap, 600 - 40 - 400 = 160.
    const QRectF media(10, 20, 600, 800);
    const QRectF crop(50, 70, 400, 500);
    const struct {
        int rotation;
        QRectF crop;
        QRectF media;
    } cases[] = {
        {0, QRectF(40, 50, 400, 500), QRectF(0, 0, 600, 800)},
        {90, QRectF(50, 160, 500, 400), QRectF(0, 0, 800, 600)},
        {180, QRectF(160, 250, 400, 500), QRectF(0, 0, 600, 800)},
        {270, QRectF(250, 40, 500, 400), QRectF(0, 0, 800, 600)},
    };
    auto document = documentOfPages(1);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    page->setBoundsForBox(media, PDFDisplayBox::Media);
    page->setBoundsForBox(crop, PDFDisplayBox::Crop);
    for (const auto &rotated : cases) {
        SCOPED_TRACE(rotated.rotation);
        page->setRotation(rotated.rotation);
        EXPECT_EQ(page->effectiveBoundsForBox(PDFDisplayBox::Crop), rotated.crop);
        EXPECT_EQ(page->effectiveBoundsForBox(PDFDisplayBox::Media), rotated.media);
        // Where the kit draws the crop box of the page shown in its media box.
        EXPECT_EQ(page->transformForBox(PDFDisplayBox::Media).mapRect(crop), rotated.crop);
    }
}

TEST(PageModelBoxes, ScaleFromTheOriginalMediaBox)
{
    auto document = documentOfPages(1);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    page->setBoundsForBox(QRectF(0, 0, 300, 400), PDFDisplayBox::Media);
    page->setRotation(90);
    // Both sides are halved here, so a swap of axes would go unseen. The 300 × 800 box below
    // halves the width alone: it gives 0.5 by 1.0 upright and 1.0 by 0.5 at 270 degrees.
    EXPECT_EQ(page->rawScale(), QSizeF(0.5, 0.5));
    page->setRotation(0);
    page->setBoundsForBox(QRectF(0, 0, 300, 800), PDFDisplayBox::Media);
    EXPECT_EQ(page->rawScale(), QSizeF(0.5, 1.0));
    page->setRotation(270);
    EXPECT_EQ(page->rawScale(), QSizeF(1.0, 0.5));
    page->setRotation(0);
    page->setScalesProportionately(true);
    // Proportionate scaling applies the smaller factor, 0.5 out of 0.5 and 1.0, to both sides. The
    // raw scale keeps the two factors apart even with this setting on.
    EXPECT_EQ(page->scale(), QSizeF(0.5, 0.5));
    // A side the original box lacks scales by 1, not to infinity.
    page->setOriginalBoundsForBox(QRectF(0, 0, 0, 1600), PDFDisplayBox::Media);
    EXPECT_EQ(page->rawScale(), QSizeF(1.0, 0.5));
}

TEST(PageModelBoxes, ProportionateScalingCentresTheOldContent)
{
    auto document = documentOfPages(1);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    // The width halves and the height stays, so the proportionate scale is 0.5 and the old content
    // becomes 300 × 400. That leaves 800 - 400 = 400 of free height: alignment 1 puts half of it,
    // 200, below the content, and alignment 2 all of it.
    page->setBoundsForBox(QRectF(0, 0, 300, 800), PDFDisplayBox::Media);
    page->setScalesToCurrentMediaBox(true);
    page->setScalesProportionately(true);
    page->setProportionateScalingAlignment(1);
    EXPECT_EQ(page->proportionateScalingOffsetForBox(PDFDisplayBox::Media), QPointF(0, 200));
    const QTransform transform = page->drawingTransformForBox(PDFDisplayBox::Media);
    EXPECT_EQ(transform.mapRect(QRectF(0, 0, 600, 800)), QRectF(0, 200, 300, 400));
    page->setProportionateScalingAlignment(2);
    EXPECT_EQ(page->proportionateScalingOffsetForBox(PDFDisplayBox::Media), QPointF(0, 400));
    // A value with no alignment of its own gives a zero offset instead of an error.
    page->setProportionateScalingAlignment(7);
    EXPECT_EQ(page->proportionateScalingOffsetForBox(PDFDisplayBox::Media), QPointF(0, 0));
    // This setting governs the whole transform: with it off nothing is scaled or moved, though
    // proportionate scaling is still on.
    page->setScalesToCurrentMediaBox(false);
    EXPECT_TRUE(page->drawingTransformForBox(PDFDisplayBox::Media).isIdentity());
}

TEST(PageModelBoxes, OriginalsStayAsFirstReadAndComeBackForWriting)
{
    auto document = documentOfPages(1);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    page->setBoundsForBox(QRectF(0, 0, 300, 400), PDFDisplayBox::Media);
    page->setBoundsForBox(QRectF(10, 10, 200, 200), PDFDisplayBox::Trim);
    page->setRotation(90);
    EXPECT_EQ(page->originalBoundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 600, 800));
    EXPECT_EQ(page->originalRotation(), 0);
    EXPECT_TRUE(page->hasModifiedSecondaryDisplayBoxes());

    // The geometry for writing is a separate value. Taking it must leave the page's edited boxes
    // and rotation alone, which the last three checks confirm. The trim box goes back to the full
    // 600 × 800, not to the 200 × 200 set above.
    const PDFPageGeometry written = page->geometryForWritingToDisk();
    EXPECT_EQ(written.rotation(), 0);
    EXPECT_EQ(written.boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 600, 800));
    EXPECT_EQ(written.boundsForBox(PDFDisplayBox::Trim), QRectF(0, 0, 600, 800));
    EXPECT_EQ(page->rotation(), 90);
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 400));
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Trim), QRectF(10, 10, 200, 200));
}

TEST(PageModelCopies, ACopyCarriesEveryFieldAndItsOwnObjects)
{
    auto document = documentOfPages(1);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    page->setSourceName("scan.pdf");
    page->setForcedDisplayBox(3);
    page->setLabel("p$currentPageNumber");
    page->setScalesToCurrentMediaBox(true);
    page->setScalesProportionately(true);
    page->setProportionateScalingAlignment(2);
    page->setDetached(true);
    page->setBoundsForBox(QRectF(0, 0, 300, 300), PDFDisplayBox::Media);
    auto first = std::make_shared<FakePageObject>("a", nullptr);
    auto second = std::make_shared<FakePageObject>("b", nullptr);
    for (const auto &object : {first, second}) {
        page->addShape(object);
        // The back pointer is set by hand so that the last check can tell whether copying moved
        // the originals over to the new page.
        object->setPage(page.get());
    }

    const auto copy = std::dynamic_pointer_cast<OVPDFPage>(page->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->sourceName(), "scan.pdf");
    EXPECT_EQ(copy->forcedDisplayBox(), 3);
    EXPECT_EQ(copy->privateLabel(), "p$currentPageNumber");
    EXPECT_TRUE(copy->scalesToCurrentMediaBox());
    EXPECT_TRUE(copy->scalesProportionately());
    EXPECT_EQ(copy->proportionateScalingAlignment(), 2);
    EXPECT_TRUE(copy->isDetached());
    // The copy inherits the size first read, not the current 300 × 300. Taking the current size as
    // its original would lose the scale of 0.5 by 0.375.
    EXPECT_EQ(copy->originalBoundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 600, 800));
    EXPECT_EQ(copy->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 300));
    ASSERT_EQ(copy->pageObjects().size(), 2);
    for (int index = 0; index < 2; ++index) {
        const auto copied = std::static_pointer_cast<FakePageObject>(copy->pageObjects()[index]);
        // Objects are duplicated in the same order, and each duplicate points to the copied page.
        EXPECT_NE(copied, page->pageObjects()[index]);
        EXPECT_EQ(copied->name, index == 0 ? "a" : "b");
        EXPECT_EQ(copied->page(), copy.get());
    }
    EXPECT_EQ(first->page(), page.get());
}

TEST(PageModelDocument, PageCountChangesArePostedAndEveryChangeMakesItDirty)
{
    auto document = documentOfPages(3);
    const QSignalSpy posted(document.get(), &OVPDFDocument::pageCountChanged);
    EXPECT_FALSE(document->isDirty());

    // Swapping two pages leaves the count at 3, so the document turns dirty without a signal.
    document->exchangePageAtIndexWithPageAtIndex(0, 2);
    EXPECT_EQ(posted.size(), 0);
    EXPECT_TRUE(document->isDirty());

    // The flag is cleared before each change, so that a later check cannot pass on an earlier
    // change.
    document->setDirty(false);
    document->removePageAtIndex(1);
    EXPECT_EQ(posted.size(), 1);
    EXPECT_TRUE(document->isDirty());
    // Nothing removed, nothing posted.
    document->removePageAtIndex(7);
    EXPECT_EQ(posted.size(), 1);

    document->setDirty(false);
    // The change is made on the page alone, yet it has to reach the document's dirty flag.
    document->orvelPageAtIndex(0)->setRotation(180);
    EXPECT_TRUE(document->isDirty());
    EXPECT_EQ(document->numberOfRotatedPages(), 1);
}

TEST(PageModelDocument, ScalingSettingsAreUndoable)
{
    auto document = documentOfPages(1);
    FakeDocumentServices services;
    // With grouping by event off, the two changes are undone one at a time, latest first: the
    // alignment, then the scaling.
    services.undo.setGroupsByEvent(false);
    document->setDelegate(&services);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    page->undoableSetScalesToCurrentMediaBox(true);
    page->undoableSetProportionateScalingAlignment(2);
    EXPECT_EQ(services.redisplays, 2);
    services.undo.undo();
    EXPECT_EQ(page->proportionateScalingAlignment(), 0);
    services.undo.undo();
    EXPECT_FALSE(page->scalesToCurrentMediaBox());
    services.undo.redo();
    EXPECT_TRUE(page->scalesToCurrentMediaBox());
}

} // namespace
