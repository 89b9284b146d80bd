#include "DocumentTestFixtures.h"
#include "document/PDFOrvelDocument.h"
#include "support/PDFFixtures.h"

#include "document/OVPagesCollection.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using Pages = QList<std::shared_ptr<PDFPage>>;

QRectF frameOf(const OVPageObject &object) { return dynamic_cast<const OVShape &>(object).bounds(); }

// Six letter pages; the second is 300 × 400. An item under a collapsed
// parent and a link on the first page lead to the second page, a go-to item
// to the fifth.
class PageRebuilding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(6, QSizeF(612, 792))));
        document.undoManager().setGroupsByEvent(false);
        for (const PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop})
            page(1)->setBoundsForBox(QRectF(0, 0, 300, 400), box);
        for (int index = 0; index < 6; ++index)
            page(index)->setLabel(QStringLiteral("L%1").arg(index + 1));

        auto root = std::make_shared<PDFOutline>();
        auto parent = std::make_shared<PDFOutline>();
        parent->setLabel(QStringLiteral("Part"));
        parent->setIsOpen(false);
        onSecond = std::make_shared<PDFOutline>();
        onSecond->setDestination(std::make_shared<PDFDestination>(page(1), QPointF(100, 100)));
        parent->insertChildAtIndex(onSecond, 0);
        onFifth = std::make_shared<PDFOutline>();
        onFifth->setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page(4), QPointF(50, 600))));
        root->insertChildAtIndex(parent, 0);
        root->insertChildAtIndex(onFifth, 1);
        document.masterPDFDocument().setOutlineRoot(root);
        link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 20));
        link->setDestination(std::make_shared<PDFDestination>(page(1), QPointF(100, 100)));
        page(0)->addAnnotation(link);
        before = pages();
    }

    std::shared_ptr<OVPDFPage> page(int index) { return document.masterPDFDocument().orvelPageAtIndex(index); }
    Pages pages()
    {
        Pages list;
        for (const auto &each : document.pages().pages())
            list.append(each);
        return list;
    }
    static std::shared_ptr<PDFDestination> whereItGoes(const PDFOutline &item) { return destinationOfOutline(item); }
    UndoManager &undo() { return document.undoManager(); }

    TestDefaults test;
    FakeImposer imposer;
    PDFOrvelDocument document{test.defaults, &imposer};
    std::shared_ptr<PDFOutline> onSecond;
    std::shared_ptr<PDFOutline> onFifth;
    std::shared_ptr<PDFAnnotationLink> link;
    Pages before;
};

} // namespace

TEST_F(PageRebuilding, mergingPlacesEachPageInItsFrameOfTheMergedPage)
{
    struct Case {
        PDFOrvelDocument::MergeLayout layout;
        QSizeF size;
        QList<QRectF> frames;
    };
    const QList<Case> cases = {
        {PDFOrvelDocument::MergeLayout::Vertical, {612, 1192}, {{0, 400, 612, 792}, {156, 0, 300, 400}}},
        {PDFOrvelDocument::MergeLayout::Horizontal, {912, 792}, {{0, 0, 612, 792}, {612, 196, 300, 400}}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(int(each.layout));
        document.mergePagesWithIndexes({0, 1}, each.layout);
        const auto merged = page(0);
        EXPECT_EQ(merged->boundsForBox(PDFDisplayBox::Media), QRectF(QPointF(), each.size));
        EXPECT_EQ(merged->sourceName(), QStringLiteral("Merged Pages"));
        ASSERT_EQ(merged->pageObjects().size(), 2);
        for (int shape = 0; shape < 2; ++shape) {
            EXPECT_EQ(frameOf(*merged->pageObjects().at(shape)), each.frames.at(shape));
            const auto placed = std::dynamic_pointer_cast<OVPDFPageShape>(merged->pageObjects().at(shape));
            ASSERT_TRUE(placed && placed->pdfPage());
            EXPECT_EQ(placed->pdfPage()->boundsForBox(PDFDisplayBox::Media).size(), each.frames.at(shape).size());
        }
        undo().undo();
        EXPECT_EQ(pages(), before);
    }
}

TEST_F(PageRebuilding, mergingLeadsItemsAndLinksToTheSameSpotAndOneUndoTakesAllBack)
{
    document.mergePagesWithIndexes({4, 1}, PDFOrvelDocument::MergeLayout::Vertical);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Merge pages"));
    ASSERT_EQ(pages().size(), 5);
    const auto merged = page(1);
    EXPECT_EQ(pages(), Pages({before[0], merged, before[2], before[3], before[5]}));
    // The fifth page stands below the second: 792 high, the second 400 over it.
    const auto second = whereItGoes(*onSecond);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page(), merged);
    EXPECT_EQ(second->point(), QPointF(256, 100 + 792));
    EXPECT_EQ(link->destination()->page(), merged);
    EXPECT_EQ(link->destination()->point(), QPointF(256, 100 + 792));
    // A go-to item still goes through a go-to action.
    ASSERT_TRUE(std::dynamic_pointer_cast<PDFActionGoTo>(onFifth->action()));
    EXPECT_EQ(whereItGoes(*onFifth)->point(), QPointF(50, 600));
    EXPECT_EQ(whereItGoes(*onFifth)->page(), merged);
    EXPECT_EQ(document.masterPDFDocument().outlineRoot()->childAtIndex(0)->childAtIndex(0), onSecond);

    undo().undo();
    EXPECT_EQ(pages(), before);
    EXPECT_EQ(whereItGoes(*onSecond)->page(), before[1]);
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(100, 100));
    EXPECT_EQ(whereItGoes(*onFifth)->page(), before[4]);
    EXPECT_EQ(link->destination()->page(), before[1]);
    EXPECT_EQ(page(0)->annotations(), QList<std::shared_ptr<PDFAnnotation>>({link}));
    EXPECT_EQ(document.masterPDFDocument().outlineRoot()->numberOfChildren(), 2);
    EXPECT_FALSE(undo().canUndo());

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
    document.mergePagesWithIndexes({0, 2}, PDFOrvelDocument::MergeLayout::Horizontal);

    const auto placed = std::dynamic_pointer_cast<OVPDFPageShape>(page(0)->pageObjects().first());
    ASSERT_TRUE(placed && placed->pdfPage());
    const auto annotations = placed->pdfPage()->annotations();
    EXPECT_TRUE(std::any_of(annotations.begin(), annotations.end(), [](const auto &annotation) {
        return annotation->kind() == PDFAnnotation::Kind::Text;
    }));

    const QImage screen = page(0)->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Media, 1);
    EXPECT_EQ(screen.pixelColor(350, 792 - 350).rgb(), QColor(Qt::red).rgb());
    auto exported = PDFDocument::makeWithData<OVPDFDocument>(document.masterPDFDocument().dataRepresentation());
    ASSERT_TRUE(exported);
    const QImage written = exported->orvelPageAtIndex(0)->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Media, 1);
    EXPECT_EQ(written.pixelColor(350, 792 - 350).rgb(), QColor(Qt::red).rgb());
}

TEST_F(PageRebuilding, splittingCutsEachPageInTwoFromItsMediaBox)
{
    struct Case {
        const char *name;
        QRectF media;
        QPointF point;
        QList<QRectF> halves;
    };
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
        page(2)->setBoundsForBox(each.media, PDFDisplayBox::Media);
        document.splitPagesAtPoint({page(2)}, each.point);
        if (each.halves.isEmpty()) {
            EXPECT_EQ(pages(), before);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        ASSERT_EQ(pages().size(), 7);
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Split page"));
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
    page(1)->setBoundsForBox(QRectF(0, 0, 612, 792), PDFDisplayBox::Media);
    page(1)->addShape(std::make_shared<OVRectangle>(page(1).get(), QRectF(10, 10, 50, 50)));
    page(1)->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(10, 700, 20, 20)));
    document.splitPagesAtPoint({page(1)}, QPointF(FLT_MAX, 300));
    const auto upper = page(1);
    const auto lower = page(2);
    EXPECT_TRUE(upper->pageObjects().isEmpty());
    EXPECT_EQ(lower->pageObjects().size(), 1);
    EXPECT_EQ(upper->annotations().size(), 1);
    EXPECT_TRUE(lower->annotations().isEmpty());
    EXPECT_EQ(whereItGoes(*onSecond)->page(), lower);
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(100, 100));
    EXPECT_EQ(link->destination()->page(), lower);
    undo().undo();
    EXPECT_EQ(whereItGoes(*onSecond)->page(), before[1]);
    EXPECT_EQ(link->destination()->page(), before[1]);
}

TEST_F(PageRebuilding, splittingSeveralPagesTellsItsProgressFromTheLastPage)
{
    QSignalSpy progress(&document, &PDFOrvelDocument::progressTextChanged);
    document.splitPagesAtPoint({page(0), page(2), page(4)}, QPointF(FLT_MAX, 300));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Split pages"));
    QStringList texts;
    for (const auto &signal : progress)
        texts.append(signal.first().toString());
    EXPECT_EQ(texts, QStringList({"Splitting page: 1 of 3", "Splitting page: 2 of 3", "Splitting page: 3 of 3", ""}));
    ASSERT_EQ(pages().size(), 9);
    const QList<int> halves = {0, 1, 3, 4, 6, 7};
    for (const int index : halves)
        EXPECT_EQ(page(index)->sourceName(), QStringLiteral("Split Page")) << index;
    undo().undo();
    EXPECT_EQ(pages(), before);
}

TEST_F(PageRebuilding, detachingReplacesEachPageOnceAndUndoes)
{
    page(1)->addShape(std::make_shared<OVRectangle>(page(1).get(), QRectF(10, 10, 50, 50)));
    document.setSelectedPageIndexes({1, 3});
    document.detachSelectedPagesFromBase();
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
        ASSERT_EQ(replaced->pageObjects().size(), 1);
        EXPECT_TRUE(std::dynamic_pointer_cast<OVPDFPageShape>(replaced->pageObjects().first()));
    }
    EXPECT_EQ(whereItGoes(*onSecond)->page(), page(1));
    EXPECT_EQ(whereItGoes(*onSecond)->point(), QPointF(100, 100));
    EXPECT_EQ(link->destination()->page(), page(1));

    undo().removeAllActions();
    document.detachSelectedPagesFromBase();
    EXPECT_EQ(pages(), detached);
    EXPECT_FALSE(undo().canUndo());

    document.setSelectedPageIndexes({0});
    document.detachSelectedPagesFromBase();
    undo().undo();
    EXPECT_EQ(pages(), detached);
}
