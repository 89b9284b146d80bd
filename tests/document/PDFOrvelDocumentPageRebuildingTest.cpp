/*
 * Runs the merge, split and detach page commands on a loaded document and checks the pages that
 * result, what they show, where outline items and links then lead, and that undo restores the
 * former state. The tests share one path: load a PDF into a HeldOrvelDocument, call PageCommands,
 * compare the page list and destinations with expected values, then usually undo and compare with
 * the page objects remembered beforehand. The fixture tests build their document in memory. The
 * link tests mostly load corpus files and read the written bytes back with qpdf, so that the
 * result is judged from the file and not from the objects in memory. Coordinates are PDF ones,
 * with y growing upwards.
 */
#include "DocumentTestFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "document/PageCommands.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"
#include "support/RenderProcesses.h"
#include "support/TestEnvironment.h"

#include "document/OVPagesCollection.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFRenderProcessPool.h"
#include "platform/pdf/PDFSource.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <map>
#include <numeric>

namespace {

using Pages = QList<std::shared_ptr<PDFPage>>;

// The cast is to a reference, so a page object that is no OVShape throws std::bad_cast and fails
// the test instead of yielding an empty frame.
QRectF frameOf(const OVPageObject &object) { return dynamic_cast<const OVShape &>(object).bounds(); }

// Six letter pages; the second is 300 × 400. An item under a collapsed
// parent and a link on the first page lead to the second page, a go-to item
// to the fifth.
class PageRebuilding : public ::testing::Test
{
protected:
    // Nothing done here may leave an undo step behind: several tests expect canUndo() to be false
    // once their own command is undone or has refused to run.
    void SetUp() override
    {
        // The fixture asks for ASSERT here because the lines below use the pages by index, which
        // needs the six pages to be there.
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(6, QSizeF(612, 792))));
        // The tests call undo() straight after a command, without an event loop turning in
        // between, and expect each call to take back one whole command.
        held.undo().undoManager().setGroupsByEvent(false);
        // Media and crop box change together, so the second page measures 300 × 400 whichever of
        // the two is read. The odd size makes centring and offsets visible in the expected
        // numbers.
        for (const PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop})
            page(1)->setBoundsForBox(QRectF(0, 0, 300, 400), box);
        // Labels are one-based while indexes are zero-based: the page at index 2 is L3, which the
        // split and detach tests look for on the replacements.
        for (int index = 0; index < 6; ++index)
            page(index)->setLabel(QStringLiteral("L%1").arg(index + 1));

        auto root = std::make_shared<PDFOutline>();
        auto parent = std::make_shared<PDFOutline>();
        parent->setLabel(QStringLiteral("Part"));
        // The item on the second page sits beneath a closed parent, so the commands have to reach
        // into collapsed branches to retarget it.
        parent->setIsOpen(false);
        onSecond = std::make_shared<PDFOutline>();
        onSecond->setDestination(std::make_shared<PDFDestination>(page(1), QPointF(100, 100)));
        parent->insertChildAtIndex(onSecond, 0);
        onFifth = std::make_shared<PDFOutline>();
        // This item reaches its page through an action while onSecond holds a destination
        // directly, so that both ways of pointing to a page are covered.
        onFifth->setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page(4), QPointF(50, 600))));
        root->insertChildAtIndex(parent, 0);
        root->insertChildAtIndex(onFifth, 1);
        held.pages().masterPDFDocument().setOutlineRoot(root);
        link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 20));
        link->setDestination(std::make_shared<PDFDestination>(page(1), QPointF(100, 100)));
        page(0)->addAnnotation(link);
        // Taken last, when the set-up is complete. The shared pointers keep the original page
        // objects alive, and comparing with this list tests identity: an undo must bring back the
        // very same pages, not equal copies.
        before = pages();
    }

    // Looks the page up anew at each call, so after a command page(1) may be a different object
    // from the one it gave before.
    std::shared_ptr<OVPDFPage> page(int index) { return held.pages().masterPDFDocument().orvelPageAtIndex(index); }
    Pages pages()
    {
        Pages list;
        for (const auto &each : held.pages().pages().pages())
            list.append(each);
        return list;
    }
    // Used for both kinds of item, the one with a direct destination and the one with a go-to
    // action, so the tests can compare page and point in the same way.
    static std::shared_ptr<PDFDestination> whereItGoes(const PDFOutline &item) { return destinationOfOutline(item); }
    UndoManager &undo() { return held.undo().undoManager(); }

    // The order of these members matters: held is built from test.defaults and imposer, so both
    // must be declared before it to be constructed earlier and destroyed later.
    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    // Kept as members so that a test can follow the same item or link object through command, undo
    // and redo, and not merely one that looks alike at its place.
    std::shared_ptr<PDFOutline> onSecond;
    std::shared_ptr<PDFOutline> onFifth;
    std::shared_ptr<PDFAnnotationLink> link;
    Pages before;
};

} // namespace

TEST_F(PageRebuilding, mergingPlacesEachPageInItsFrameOfTheMergedPage)
{
    struct Case {
        PageCommands::MergeLayout layout;
        QSizeF size;
        // Expected frames on the merged page, in document order of the pages merged.
        QList<QRectF> frames;
    };
    // Stacked, the page is as wide as the wider one and 792 + 400 = 1192 high; the first page is
    // on top at y = 400 and the narrower second is centred at x = (612 - 300) / 2 = 156. Side by
    // side, the width is 612 + 300 = 912 and the second page is centred at y = (792 - 400) / 2 =
    // 196.
    const QList<Case> cases = {
        {PageCommands::MergeLayout::Vertical, {612, 1192}, {{0, 400, 612, 792}, {156, 0, 300, 400}}},
        {PageCommands::MergeLayout::Horizontal, {912, 792}, {{0, 0, 612, 792}, {612, 196, 300, 400}}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(int(each.layout));
        held.families().pageCommands().mergePagesWithIndexes({0, 1}, each.layout);
        const auto merged = page(0);
        EXPECT_EQ(merged->boundsForBox(PDFDisplayBox::Media), QRectF(QPointF(), each.size));
        EXPECT_EQ(merged->sourceName(), QStringLiteral("Merged Pages"));
        ASSERT_EQ(merged->pageObjects().size(), 2);
        for (int shape = 0; shape < 2; ++shape) {
            EXPECT_EQ(frameOf(*merged->pageObjects().at(shape)), each.frames.at(shape));
            const auto placed = std::dynamic_pointer_cast<OVPDFPageShape>(merged->pageObjects().at(shape));
            ASSERT_TRUE(placed && placed->pdfPage());
            // The source page has the size of its frame, which means that it is placed at full
            // scale and not stretched to fit.
            EXPECT_EQ(placed->pdfPage()->boundsForBox(PDFDisplayBox::Media).size(), each.frames.at(shape).size());
        }
        // Besides checking the undo, this gives the next layout the same six pages to start from.
        undo().undo();
        EXPECT_EQ(pages(), before);
    }
}

TEST_F(PageRebuilding, mergingLeadsItemsAndLinksToTheSameSpotAndOneUndoTakesAllBack)
{
    // The rows are given out of order on purpose. The merged page still takes the place of the
    // earlier page, index 1, and lays the pages out in document order, the second above the fifth.
    held.families().pageCommands().mergePagesWithIndexes({4, 1}, PageCommands::MergeLayout::Vertical);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Merge pages"));
    ASSERT_EQ(pages().size(), 5);
    const auto merged = page(1);
    EXPECT_EQ(pages(), Pages({before[0], merged, before[2], before[3], before[5]}));
    // The fifth page stands below the second: 792 high, the second 400 over it.
    const auto second = whereItGoes(*onSecond);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page(), merged);
    // The second page is 300 wide on a page 612 wide, so it moves right by 156, and up by the 792
    // of the page below: (100, 100) becomes (256, 892).
    EXPECT_EQ(second->point(), QPointF(256, 100 + 792));
    EXPECT_EQ(link->destination()->page(), merged);
    EXPECT_EQ(link->destination()->point(), QPointF(256, 100 + 792));
    // A go-to item still goes through a go-to action.
    ASSERT_TRUE(std::dynamic_pointer_cast<PDFActionGoTo>(onFifth->action()));
    // The fifth page lies at the bottom left of the merged page with its origin at (0, 0), so its
    // point keeps its numbers and just the page changes.
    EXPECT_EQ(whereItGoes(*onFifth)->point(), QPointF(50, 600));
    EXPECT_EQ(whereItGoes(*onFifth)->page(), merged);
    // The outline keeps its items where they were; the command changes what an item leads to and
    // does not replace the item.
    EXPECT_EQ(held.pages().masterPDFDocument().outlineRoot()->childAtIndex(0)->childAtIndex(0), onSecond);

    undo().undo();
    EXPECT_EQ(pages(), before);
    EXPECT_EQ(whereItGoes(*onSecond)->page(), before[1]);
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(100, 100));
    EXPECT_EQ(whereItGoes(*onFifth)->page(), before[4]);
    EXPECT_EQ(link->destination()->page(), before[1]);
    EXPECT_EQ(page(0)->annotations(), QList<std::shared_ptr<PDFAnnotation>>({link}));
    EXPECT_EQ(held.pages().masterPDFDocument().outlineRoot()->numberOfChildren(), 2);
    // One undo has emptied the stack, so pages, outline and links were changed within a single
    // step.
    EXPECT_FALSE(undo().canUndo());

    // Redo has to move the destinations again as well as the pages, not just swap the page list.
    undo().redo();
    EXPECT_EQ(pages().size(), 5);
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(256, 100 + 792));
}

TEST_F(PageRebuilding, aMergedPageStillShowsItsObjectsAndNotesOnScreenAndInAnExport)
{
    auto square = std::make_shared<OVRectangle>(page(0).get(), QRectF(300, 300, 100, 100));
    square->setDrawsFill(true);
    square->setFillColor(Qt::red);
    page(0)->addShape(square);
    page(0)->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(100, 500, 20, 20)));
    // The first page is the left one of two pages of equal height, so its frame starts at (0, 0)
    // and the square keeps its coordinates on the merged page.
    held.families().pageCommands().mergePagesWithIndexes({0, 2}, PageCommands::MergeLayout::Horizontal);

    const auto annotations = page(0)->annotations();
    EXPECT_TRUE(std::any_of(annotations.begin(), annotations.end(), [](const auto &annotation) {
        return annotation->kind() == PDFAnnotation::Kind::Text;
    }));

    const QImage screen = page(0)->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Media, 1);
    // At factor 1 a point is a pixel, but image rows count downwards from the top. The middle of
    // the square, (350, 350) on the page, is therefore pixel (350, 442).
    EXPECT_EQ(screen.pixelColor(350, 792 - 350).rgb(), QColor(Qt::red).rgb());
    // Reading the written bytes back into a new document shows that the square is in the file
    // itself and not just drawn by the objects in memory.
    auto exported = PDFDocument::makeWithData<OVPDFDocument>(held.pages().masterPDFDocument().dataRepresentation());
    ASSERT_TRUE(exported);
    const QImage written = exported->orvelPageAtIndex(0)->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Media, 1);
    EXPECT_EQ(written.pixelColor(350, 792 - 350).rgb(), QColor(Qt::red).rgb());
}

TEST(PageRebuildingRenderProcesses, aPageMergedFromManyKeepsAFewDrawingProcesses)
{
    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(30, QSizeF(200, 100))));
    QList<int> all(30);
    std::iota(all.begin(), all.end(), 0);
    // Every file opened starts its drawing process at once, as in the
    // application; each merged page is placed from a file of its own.
    PDFSource::setPreparesRenderingOnOpening(true);
    held.families().pageCommands().mergePagesWithIndexes(all, PageCommands::MergeLayout::Vertical);
    // The setting is static and would stay on for tests that run later in the same process. No
    // ASSERT stands between the two calls, so a failed check cannot skip this one.
    PDFSource::setPreparesRenderingOnOpening(false);
    const auto merged = held.pages().masterPDFDocument().orvelPageAtIndex(0);
    ASSERT_EQ(merged->pageObjects().size(), 30);
    // Drawing the merged page comes before the count, because it needs the content of the thirty
    // placed pages and so puts the pool to use.
    EXPECT_FALSE(merged->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Media, 0.5).isNull());
    // Thirty files were opened, but the processes left over must not exceed what the pool keeps
    // idle in total.
    EXPECT_LE(size_t(ownRenderProcesses().size()), PDFRenderProcessPool::keptIdleInAll);
}

TEST_F(PageRebuilding, splittingCutsEachPageInTwoFromItsMediaBox)
{
    struct Case {
        const char *name;
        QRectF media;
        // The coordinate set to FLT_MAX picks the direction: in x it means a cut across the page
        // at height y, in y a cut down the page at x.
        QPointF point;
        // The upper or left half comes first. An empty list means that the command must leave the
        // document alone.
        QList<QRectF> halves;
    };
    // The cut is given in page coordinates, not measured from the corner of the box. A box at (50,
    // 50) reaches up to 842, so a cut at y = 300 leaves 842 - 300 = 542 above and 300 - 50 = 250
    // below. Its right edge is 662, so a cut at x = 300 gives widths of 250 and 362.
    const QList<Case> cases = {
        {"across", {0, 0, 612, 792}, {FLT_MAX, 300}, {{0, 300, 612, 492}, {0, 0, 612, 300}}},
        {"down", {0, 0, 612, 792}, {200, FLT_MAX}, {{0, 0, 200, 792}, {200, 0, 412, 792}}},
        {"across a moved box", {50, 50, 612, 792}, {FLT_MAX, 300}, {{50, 300, 612, 542}, {50, 50, 612, 250}}},
        {"down a moved box", {50, 50, 612, 792}, {300, FLT_MAX}, {{50, 50, 250, 792}, {300, 50, 362, 792}}},
        {"no direction", {0, 0, 612, 792}, {200, 300}, {}},
        {"outside the page", {0, 0, 612, 792}, {FLT_MAX, 900}, {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The undo at the end of a round puts the original third page back, so each case sets its
        // box on the same page object.
        page(2)->setBoundsForBox(each.media, PDFDisplayBox::Media);
        held.families().pageCommands().splitPagesAtPoint({page(2)}, each.point);
        // With neither coordinate at FLT_MAX there is no direction, and 900 lies above a page 792
        // high. In both cases no page changes and no undo step is recorded.
        if (each.halves.isEmpty()) {
            EXPECT_EQ(pages(), before);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        ASSERT_EQ(pages().size(), 7);
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Split page"));
        // Six pages less the one split plus its two halves make seven; the halves stand at indexes
        // 2 and 3 and both carry the label of the page they came from.
        for (int half = 0; half < 2; ++half) {
            EXPECT_EQ(page(2 + half)->boundsForBox(PDFDisplayBox::Media), each.halves.at(half));
            EXPECT_EQ(page(2 + half)->label(), QStringLiteral("L3"));
            EXPECT_EQ(page(2 + half)->sourceName(), QStringLiteral("Split Page"));
        }
        undo().undo();
        EXPECT_EQ(pages(), before);
    }
}

TEST_F(PageRebuilding, splittingKeepsObjectsItemsAndLinksWithTheHalfTheyMeet)
{
    // The set-up made this page 400 high. It needs its full height again for the note at y = 700
    // to lie on the page and above the cut.
    page(1)->setBoundsForBox(QRectF(0, 0, 612, 792), PDFDisplayBox::Media);
    page(1)->addShape(std::make_shared<OVRectangle>(page(1).get(), QRectF(10, 10, 50, 50)));
    page(1)->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(10, 700, 20, 20)));
    // The square spans y = 10 to 60 and the destination has y = 100, both below the cut at 300;
    // the note begins at 700, above it.
    held.families().pageCommands().splitPagesAtPoint({page(1)}, QPointF(FLT_MAX, 300));
    const auto upper = page(1);
    const auto lower = page(2);
    EXPECT_TRUE(upper->pageObjects().isEmpty());
    EXPECT_EQ(lower->pageObjects().size(), 1);
    EXPECT_EQ(upper->annotations().size(), 1);
    EXPECT_TRUE(lower->annotations().isEmpty());
    EXPECT_EQ(whereItGoes(*onSecond)->page(), lower);
    // The lower half keeps the page's coordinate system, so the point needs no shift, unlike in a
    // merge.
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(100, 100));
    EXPECT_EQ(link->destination()->page(), lower);
    undo().undo();
    EXPECT_EQ(whereItGoes(*onSecond)->page(), before[1]);
    EXPECT_EQ(link->destination()->page(), before[1]);
}

TEST_F(PageRebuilding, splittingSeveralPagesTellsItsProgressFromTheLastPage)
{
    // The spy records signals from its creation on, so it has to exist before the command runs.
    QSignalSpy progress(&held.notices().documentSignals(), &DocumentSignals::progressTextChanged);
    held.families().pageCommands().splitPagesAtPoint({page(0), page(2), page(4)}, QPointF(FLT_MAX, 300));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Split pages"));
    QStringList texts;
    for (const auto &signal : progress)
        texts.append(signal.first().toString());
    // The empty text at the end clears the progress message once the last page is done.
    EXPECT_EQ(texts, QStringList({"Splitting page: 1 of 3", "Splitting page: 2 of 3", "Splitting page: 3 of 3", ""}));
    ASSERT_EQ(pages().size(), 9);
    // Each split page moves those behind it on by one: page 0 becomes 0 and 1, page 1 moves to 2,
    // page 2 becomes 3 and 4, page 3 moves to 5, and page 4 becomes 6 and 7.
    const QList<int> halves = {0, 1, 3, 4, 6, 7};
    for (const int index : halves)
        EXPECT_EQ(page(index)->sourceName(), QStringLiteral("Split Page")) << index;
    undo().undo();
    EXPECT_EQ(pages(), before);
}

TEST_F(PageRebuilding, detachingReplacesEachPageOnceAndUndoes)
{
    // An object of its own on one of the pages shows whether detaching takes it into the single
    // placed page or leaves it beside that.
    page(1)->addShape(std::make_shared<OVRectangle>(page(1).get(), QRectF(10, 10, 50, 50)));
    held.pages().setSelectedPageIndexes({1, 3});
    held.families().pageCommands().detachSelectedPagesFromBase();
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Detach page(s)"));
    const Pages detached = pages();
    ASSERT_EQ(detached.size(), 6);
    for (const int index : {1, 3}) {
        SCOPED_TRACE(index);
        const auto replaced = page(index);
        EXPECT_NE(replaced, before[index]);
        EXPECT_TRUE(replaced->isDetached());
        EXPECT_EQ(replaced->label(), QStringLiteral("L%1").arg(index + 1));
        EXPECT_EQ(replaced->sourceName(), std::static_pointer_cast<OVPDFPage>(before[index])->sourceName());
        EXPECT_EQ(replaced->boundsForBox(PDFDisplayBox::Media), before[index]->boundsForBox(PDFDisplayBox::Media));
        // One object even for the page that had a rectangle: the former page, with what was on it,
        // is now a single page shape.
        ASSERT_EQ(replaced->pageObjects().size(), 1);
        EXPECT_TRUE(std::dynamic_pointer_cast<OVPDFPageShape>(replaced->pageObjects().first()));
    }
    EXPECT_EQ(whereItGoes(*onSecond)->page(), page(1));
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(100, 100));
    EXPECT_EQ(link->destination()->page(), page(1));

    // Emptied so that canUndo() below speaks for the second detach alone, which must neither
    // change the pages nor record a step.
    undo().removeAllActions();
    held.families().pageCommands().detachSelectedPagesFromBase();
    EXPECT_EQ(pages(), detached);
    EXPECT_FALSE(undo().canUndo());

    held.pages().setSelectedPageIndexes({0});
    held.families().pageCommands().detachSelectedPagesFromBase();
    undo().undo();
    // Goes back to the state with pages 1 and 3 detached, not to the original pages: the steps for
    // those were removed above.
    EXPECT_EQ(pages(), detached);
}

namespace {

// Finds the destination array of a link, whichever form the file uses: a /Dest entry, a go-to
// action, or a name for either. The result is null when the link has neither entry or runs another
// action.
QPDFObjectHandle linkTarget(QPDF &pdf, QPDFObjectHandle link)
{
    QPDFObjectHandle target = link.getKey("/Dest");
    if (target.isNull()) {
        QPDFObjectHandle action = link.getKey("/A");
        if (!action.isDictionary() || action.getKey("/S").unparse() != "/GoTo")
            return QPDFObjectHandle::newNull();
        target = action.getKey("/D");
    }
    // A string is a named destination, looked up in the document's name tree. If the name is
    // missing, target stays a string, which linkTargets then counts as leading nowhere because it
    // is no array.
    if (target.isString()) {
        QPDFNameTreeObjectHelper names(pdf.getRoot().getKey("/Names").getKey("/Dests"), pdf);
        names.findObject(target.getUTF8Value(), target);
    }
    // A named destination may be stored as a dictionary with the array under /D instead of as the
    // array itself.
    return target.isDictionary() ? target.getKey("/D") : target;
}

// The page index each in-file link of pdf leads to, -1 for one that leads
// nowhere, sorted; links that open a URL or run another action are left out.
std::vector<int> linkTargets(const QByteArray &bytes)
{
    QPDF pdf;
    // qpdf reads from this buffer without copying it, so bytes must outlive pdf, which the
    // reference parameter ensures.
    pdf.processMemoryFile("links", bytes.constData(), size_t(bytes.size()));
    // Pages are recognised by object number and generation, since separate handles to the same
    // page share these.
    std::map<QPDFObjGen, int> pageIndex;
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t index = 0; index < pages.size(); ++index)
        pageIndex[pages[index].getObjectHandle().getObjGen()] = int(index);
    std::vector<int> targets;
    for (QPDFPageObjectHelper &page : pages) {
        for (QPDFAnnotationObjectHelper &annotation : page.getAnnotations("/Link")) {
            QPDFObjectHandle link = annotation.getObjectHandle();
            QPDFObjectHandle action = link.getKey("/A");
            // A link without an action passes this check, as it may have a /Dest entry instead.
            if (action.isDictionary() && action.getKey("/S").unparse() != "/GoTo")
                continue;
            QPDFObjectHandle target = linkTarget(pdf, link);
            // The first item of a destination array refers to the page. A page that has been taken
            // out of the page tree is not in the map, so a link still pointing to it gives -1.
            const auto found = target.isArray() ? pageIndex.find(target.getArrayItem(0).getObjGen()) : pageIndex.end();
            targets.push_back(found == pageIndex.end() ? -1 : found->second);
        }
    }
    // Sorting makes two results comparable even if the links are found in another order, as can
    // happen when a command moves pages and the links on them.
    std::sort(targets.begin(), targets.end());
    return targets;
}

// The file with its links' go-to actions written as /Dest arrays.
QByteArray withDestinationArrays(const QByteArray &bytes)
{
    QPDF pdf;
    pdf.processMemoryFile("links", bytes.constData(), size_t(bytes.size()));
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (QPDFAnnotationObjectHelper &annotation : page.getAnnotations("/Link")) {
            QPDFObjectHandle link = annotation.getObjectHandle();
            QPDFObjectHandle action = link.getKey("/A");
            if (action.isDictionary() && action.getKey("/S").unparse() == "/GoTo") {
                // The action is removed after its target is copied, so that a reader has nothing
                // but the /Dest entry to go by.
                link.replaceKey("/Dest", action.getKey("/D"));
                link.removeKey("/A");
            }
        }
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> buffer(writer.getBufferSharedPointer());
    // QByteArray copies the bytes here, so the result stays valid after the writer and its buffer
    // are gone.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// A file that cannot be opened gives an empty array and no error; the failure shows when the
// caller loads or parses the bytes.
QByteArray corpusBytes(const char *name)
{
    QFile file(TestEnvironment::corpusFile(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Links read from files go to their pages through go-to actions (explicit
// or named) or /Dest arrays; each still leads to the same page after the
// surgery, written where that page went.
TEST(PageRebuildingLinksFromFiles, EveryLinkToAReplacedPageLeadsToItsReplacement)
{
    using Surgery = std::function<void(HeldOrvelDocument &)>;
    const auto merge = [](QList<int> rows) {
        // The rows are captured by value because the returned function runs long after this call
        // has ended.
        return [rows](HeldOrvelDocument &document) {
            document.families().pageCommands().mergePagesWithIndexes(rows, PageCommands::MergeLayout::Vertical);
        };
    };
    const auto detach = [](int row) {
        return [row](HeldOrvelDocument &document) {
            document.pages().setSelectedPageIndexes({row});
            document.families().pageCommands().detachSelectedPagesFromBase();
        };
    };
    // Old page index to new, for the surgeries that leave one page per page.
    const auto mergedInto = [](int first, int second) {
        // With 5 and 7 merged, 5 and 6 stay, 7 becomes 5 and 8 becomes 7: the later page joins the
        // earlier one and the pages behind it move up by one.
        return [first, second](int index) { return index == second ? first : index > second ? index - 1 : index; };
    };
    struct Case {
        const char *name;
        QByteArray pdf;
        Surgery surgery;
        std::function<int(int)> newIndex;
    };
    const QByteArray fop = corpusBytes("fop-43-pages-links-page-labels.pdf");
    // The names count rows from one, the calls from zero. Rows 6 and 8 are not neighbours, so the
    // page between them must keep its place and its links.
    const QList<Case> cases = {
        {"merging rows 6 and 8, go-to actions", fop, merge({5, 7}), mergedInto(5, 7)},
        {"merging rows 2 and 3, named destinations", corpusBytes("latex-pdftex-outline.pdf"), merge({1, 2}),
         mergedInto(1, 2)},
        {"detaching row 10, go-to actions", fop, detach(9), [](int index) { return index; }},
        {"merging rows 6 and 8, /Dest arrays", withDestinationArrays(fop), merge({5, 7}), mergedInto(5, 7)},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        TestDefaults test;
        FakeImposer imposer;
        HeldOrvelDocument held{test.defaults, &imposer};
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(each.pdf));
        const std::vector<int> before = linkTargets(each.pdf);
        ASSERT_FALSE(before.empty());
        // A link that led nowhere from the start would stay -1 in newIndex and so match a broken
        // link afterwards. The file must therefore begin without any.
        ASSERT_EQ(std::count(before.begin(), before.end(), -1), 0);
        each.surgery(held);
        std::vector<int> expected;
        for (const int index : before)
            expected.push_back(each.newIndex(index));
        // The mapping can upset the order: with 5 and 7 merged, targets 6 and 7 become 6 and 5,
        // while linkTargets returns sorted values.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(linkTargets(held.pages().masterPDFDocument().dataRepresentation()), expected);

        held.undo().undoManager().undo();
        EXPECT_EQ(linkTargets(held.pages().masterPDFDocument().dataRepresentation()), before);
    }
}

TEST(PageRebuildingLinksFromFiles, LinksToASplitPageLeadToTheHalfTheirSpotIsOn)
{
    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    const QByteArray pdf = corpusBytes("fop-43-pages-links-page-labels.pdf");
    ASSERT_TRUE(held.pages().masterPDFDocument().loadData(pdf));
    const std::vector<int> before = linkTargets(pdf);
    const auto toTwelfth = std::count(before.begin(), before.end(), 11);
    ASSERT_GT(toTwelfth, 0);
    // Read before the split, which takes this page out of the document. Cutting at the centre of
    // the box holds even if the box does not start at the origin.
    const QRectF media = held.pages().masterPDFDocument().pageAtIndex(11)->boundsForBox(PDFDisplayBox::Media);
    held.families().pageCommands().splitPagesAtPoint({held.pages().masterPDFDocument().orvelPageAtIndex(11)},
                                                     QPointF(FLT_MAX, media.center().y()));
    const std::vector<int> after = linkTargets(held.pages().masterPDFDocument().dataRepresentation());
    EXPECT_EQ(std::count(after.begin(), after.end(), -1), 0);
    // The halves stand at 11 and 12, and the former page 12 has moved on to 13, so these two
    // counts cover the split page's links and no others. How they divide depends on their points
    // in the file.
    EXPECT_EQ(std::count(after.begin(), after.end(), 11) + std::count(after.begin(), after.end(), 12), toTwelfth);
}

// Drawn into the placed page, a note that does not print would be lost to
// the file; on the merged page it is a note still, over the spot it was on.
TEST_F(PageRebuilding, aMergedPageKeepsTheNotesOfItsPagesAsNotes)
{
    auto note = std::make_shared<PDFAnnotationText>(QRectF(100, 200, 20, 20));
    note->setShouldPrint(false);
    page(1)->addAnnotation(note);
    held.families().pageCommands().mergePagesWithIndexes({0, 1}, PageCommands::MergeLayout::Vertical);
    const auto merged = page(0);
    std::shared_ptr<PDFAnnotation> kept;
    for (const auto &annotation : merged->annotations()) {
        if (annotation->kind() == PDFAnnotation::Kind::Text)
            kept = annotation;
    }
    ASSERT_TRUE(kept);
    // The second page lies below the first, centred at x = 156, so the note moves from x = 100 to
    // 256 and keeps y = 200.
    EXPECT_EQ(kept->bounds(), QRectF(256, 200, 20, 20));
    auto written = PDFDocument::makeWithData(held.pages().masterPDFDocument().dataRepresentation());
    ASSERT_TRUE(written);
    const auto annotations = written->pageAtIndex(0)->annotations();
    // Exactly one: the note must be neither lost in the written file nor present a second time.
    EXPECT_EQ(std::count_if(annotations.begin(), annotations.end(),
                            [](const auto &annotation) { return annotation->kind() == PDFAnnotation::Kind::Text; }),
              1);
    // The command also leaves the merged page selected.
    EXPECT_EQ(held.pages().selectedPageIndexes(), QList<int>{0});
}

namespace {

// The first link of a page other than the ones the command replaces that
// leads to target, as the file has it: its page, its place among the page's
// annotations and the point it leads to.
struct LinkToPage {
    // The defaults of -1 mean that no such link was found; the caller asserts on page before using
    // the rest.
    int page = -1;
    qsizetype annotation = -1;
    QPointF point;
};

LinkToPage firstLinkTo(const QByteArray &pdf, int target, const QList<int> &replaced)
{
    // The file is read into a document of its own, as searching reads the annotations of the pages
    // visited. In the document under test, that would spoil the check for unread pages.
    auto read = PDFDocument::makeWithData(pdf);
    for (int index = 0; read && index < read->pageCount(); ++index) {
        // Links on the replaced pages are passed over, because those pages go away and the link
        // could not be found again by page and place.
        if (replaced.contains(index))
            continue;
        const auto annotations = read->pageAtIndex(index)->annotations();
        for (qsizetype each = 0; each < annotations.size(); ++each) {
            const auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(annotations.at(each));
            const auto destination = link ? link->destination() : nullptr;
            if (destination && read->indexForPage(destination->page().get()) == target)
                return {index, each, destination->point()};
        }
    }
    return {};
}

} // namespace

// A long document's pages read their annotations only when shown: replacing
// pages reads the annotations of those pages only, and a link read later
// from another page leads to the replacement, at the spot it led to, until
// the command is undone.
TEST(PageRebuildingLinksFromFiles, ReplacingPagesReadsNoOtherPageAndLinksReadLaterFollow)
{
    struct Case {
        const char *name;
        QByteArray pdf;
        QList<int> replaced;
        std::function<void(HeldOrvelDocument &)> command;
        // Where a link to the first replaced page leads after the command:
        // the index of the new page and the point on it.
        std::function<std::pair<int, QPointF>(const QPointF &)> leadsTo;
    };
    const QByteArray fop = corpusBytes("fop-43-pages-links-page-labels.pdf");
    const auto mergeRows = [](QList<int> rows) {
        return [rows](HeldOrvelDocument &document) {
            document.families().pageCommands().mergePagesWithIndexes(rows, PageCommands::MergeLayout::Vertical);
        };
    };
    // The first page is placed over the second: the letter pages are 792
    // high, the A4 pages 841.89.
    const auto mergedOnTop = [](int row, double below) {
        // Pages merged here are equally wide neighbours, so a point moves just upwards and the row
        // stays that of the first page: (72, 700) over a letter page becomes (72, 1492).
        return [row, below](const QPointF &point) { return std::pair(row, point + QPointF(0, below)); };
    };
    const QList<Case> cases = {
        {"merging, go-to actions", fop, {8, 9}, mergeRows({8, 9}), mergedOnTop(8, 792)},
        {"merging, /Dest arrays", withDestinationArrays(fop), {8, 9}, mergeRows({8, 9}), mergedOnTop(8, 792)},
        {"merging, named destinations",
         corpusBytes("latex-pdftex-outline.pdf"),
         {2, 3},
         mergeRows({2, 3}),
         mergedOnTop(2, 841.89)},
        {"splitting across the middle",
         fop,
         {9},
         [](HeldOrvelDocument &document) {
             // 396 is half of 792. A point at or above it belongs to the upper half, which stays
             // at row 9, and a lower one to row 10; the point itself does not change.
             document.families().pageCommands().splitPagesAtPoint(
                 {document.pages().masterPDFDocument().orvelPageAtIndex(9)}, QPointF(FLT_MAX, 396));
         },
         [](const QPointF &point) { return std::pair(point.y() >= 396 ? 9 : 10, point); }},
        {"detaching",
         fop,
         {11},
         [](HeldOrvelDocument &document) {
             document.pages().setSelectedPageIndexes({11});
             document.families().pageCommands().detachSelectedPagesFromBase();
         },
         [](const QPointF &point) { return std::pair(11, point); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const LinkToPage read = firstLinkTo(each.pdf, each.replaced.first(), each.replaced);
        ASSERT_GE(read.page, 0);
        // The link has to stand before the replaced pages: merging and splitting shift the rows
        // behind them, and read.page is used below as an index into the changed document.
        ASSERT_LT(read.page, each.replaced.first());
        TestDefaults test;
        FakeImposer imposer;
        HeldOrvelDocument held{test.defaults, &imposer};
        OVPDFDocument &master = held.pages().masterPDFDocument();
        ASSERT_TRUE(master.loadData(each.pdf));
        held.undo().undoManager().setGroupsByEvent(false);
        // Holding the pages here lets the checks tell surviving pages from new ones by identity,
        // also after the command has taken some out of the document.
        Pages before;
        for (int index = 0; index < master.pageCount(); ++index)
            before.append(master.pageAtIndex(index));

        each.command(held);
        // This check has to come before the link is fetched below, because asking a page for its
        // annotations is what makes it read them.
        for (int index = 0; index < master.pageCount(); ++index) {
            if (before.contains(master.pageAtIndex(index)))
                EXPECT_FALSE(master.pageAtIndex(index)->hasReadAnnotations()) << index;
        }
        // Written, the file's links lead to the new pages as well.
        const auto [row, point] = each.leadsTo(read.point);
        const std::vector<int> written = linkTargets(master.dataRepresentation());
        EXPECT_NE(std::find(written.begin(), written.end(), row), written.end());
        EXPECT_EQ(std::count(written.begin(), written.end(), -1), 0);
        // The place found in the separate copy is valid here because both documents read the same
        // bytes. value() gives a null pointer when the place is out of range, so the ASSERT
        // catches it.
        const auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(
            master.pageAtIndex(read.page)->annotations().value(read.annotation));
        ASSERT_TRUE(link && link->destination());
        const std::shared_ptr<PDFPage> replacement = master.pageAtIndex(row);
        // The page at the expected row must be a new object; otherwise the link could seem right
        // while still leading to a page from before.
        EXPECT_FALSE(before.contains(replacement));
        EXPECT_EQ(link->destination()->page(), replacement);
        EXPECT_EQ(link->destination()->point(), point);

        // Written after the undo, every other page reads its links, which
        // lead where the file says.
        held.undo().undoManager().undo();
        // The link was read after the command ran and so never held the old page in this document
        // before, yet undo has to lead it there.
        EXPECT_EQ(link->destination()->page(), before[each.replaced.first()]);
        EXPECT_EQ(link->destination()->point(), read.point);
        EXPECT_EQ(linkTargets(master.dataRepresentation()), linkTargets(each.pdf));

        // Redone, the links read in between leave the pages taken away too.
        held.undo().undoManager().redo();
        EXPECT_EQ(link->destination()->page(), replacement);
        EXPECT_EQ(link->destination()->point(), point);
        // The earlier checks follow a single link; this one goes through the links of every page.
        // A destination on a page no longer in the document has no index of 0 or above.
        for (int index = 0; index < master.pageCount(); ++index) {
            for (const auto &annotation : master.pageAtIndex(index)->annotations()) {
                const auto other = std::dynamic_pointer_cast<PDFAnnotationLink>(annotation);
                const auto destination = other ? other->destination() : nullptr;
                if (destination)
                    EXPECT_GE(master.indexForPage(destination->page().get()), 0) << index;
            }
        }
    }
}
