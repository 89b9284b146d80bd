/*
 * Checks page editing on a document: removing, inserting, moving, sorting, reversing, rotating and
 * relabelling pages, and the sheets made when it is imposed. The basic fixture loads a generated
 * PDF into the master and turns off grouping of undo steps by event. A typical test keeps the page
 * pointers it had before an edit, runs one command and compares where those same pages now stand,
 * then undoes it and expects the first order again. The cascade fixture adds an outline and links,
 * so that a removal has bookmarks and annotations to take along and to bring back.
 */
#include "DocumentTestFixtures.h"
#include "document/ObjectCommands.h"
#include "document/PDFOrvelDocument.h"
#include "document/PageCommands.h"
#include "support/PDFFixtures.h"

#include "document/OVPageRelabelling.h"
#include "document/OVPagesCollection.h"
#include "document/OVSheetsCollection.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVRectangle.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Pages = QList<std::shared_ptr<PDFPage>>;

// A document whose master has pageCount pages; each undo step is what the
// test makes one.
class PagesDocument : public ::testing::Test
{
protected:
    // Needs to run before anything asks for a page. It returns void because a fatal gtest
    // assertion may only stand in a function that does.
    void load(int pageCount)
    {
        ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(pageCount, QSizeF(200, 300))));
        // With grouping by event off, a step does not depend on the event loop coming round, so a
        // test can ask for the undo name or undo right after a command.
        document.undoManager().setGroupsByEvent(false);
    }

    // The list holds shared pointers of its own, so a copy taken before an edit keeps its order
    // and keeps removed pages alive for later comparison.
    Pages pages() const
    {
        Pages list;
        for (const auto &page : const_cast<PDFOrvelDocument &>(document).pages().pages())
            list.append(page);
        return list;
    }
    // Where each page of the master stood in order (-1 for a page not in it).
    QList<int> positionsIn(const Pages &order) const
    {
        // Pages are matched by pointer, not by content. With five pages of which index 2 was
        // removed, the result against the old order is {0, 1, 3, 4}; an untouched document gives 0
        // to 4.
        QList<int> positions;
        for (const auto &page : pages())
            positions.append(int(order.indexOf(page)));
        return positions;
    }
    // The index is looked up in the master as it stands now, so after an edit the same index may
    // give another page. Tests that follow one page use the saved list instead.
    std::shared_ptr<OVPDFPage> page(int index) { return document.masterPDFDocument().orvelPageAtIndex(index); }
    // The pages at the given indexes of order.
    static Pages pick(const Pages &order, const QList<int> &indexes)
    {
        // Repeats are kept, which lets a test hand the same page over twice, and the indexes must
        // lie within the list.
        Pages picked;
        for (const int index : indexes)
            picked.append(order.at(index));
        return picked;
    }
    UndoManager &undo() { return document.undoManager(); }

    // The defaults and the imposer come before the document because it is built from them, and
    // members are destroyed in reverse, so the document goes first.
    TestDefaults test;
    FakeImposer imposer;
    PDFOrvelDocument document{test.defaults, &imposer};
};

QList<int> identity(int count)
{
    QList<int> positions;
    for (int index = 0; index < count; ++index)
        positions.append(index);
    return positions;
}

std::shared_ptr<PDFOutline> bookmark(const QString &title, const std::shared_ptr<PDFPage> &target)
{
    auto item = std::make_shared<PDFOutline>();
    item->setLabel(title);
    // A null target leaves the item without a destination, for a caller that gives it an action
    // instead.
    if (target)
        item->setDestination(std::make_shared<PDFDestination>(target, QPointF(0, 300)));
    return item;
}

std::shared_ptr<PDFAnnotationLink> linkTo(const std::shared_ptr<PDFPage> &target)
{
    // The rectangle only gives the link a place on its page; what the tests look at is the page it
    // leads to.
    auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 20));
    link->setDestination(std::make_shared<PDFDestination>(target, QPointF(0, 300)));
    return link;
}

// Titles of the outline, depth first, children indented by a dot.
QStringList outlineTitles(const std::shared_ptr<PDFOutline> &item, const QString &indent = {})
{
    QStringList titles;
    for (int child = 0; child < item->numberOfChildren(); ++child) {
        const auto next = item->childAtIndex(child);
        titles << indent + next->label();
        // The root itself is not listed. Each level adds one dot, so a section below a chapter
        // reads ".Section on 4", and a section that moved up to the top level shows by the lost
        // dot.
        titles << outlineTitles(next, indent + QLatin1Char('.'));
    }
    return titles;
}

// A page with outline items and links that point at it or elsewhere.
class PagesCascade : public PagesDocument
{
protected:
    // The page at index 2 is the target: the chapter and one of its sections lead to it, as do
    // links on pages 0, 4 and on the target itself. The other section, the link on page 1 and the
    // note on page 0 have nothing to do with it and must survive its removal.
    void SetUp() override
    {
        load(5);
        target = page(2);
        auto root = std::make_shared<PDFOutline>();
        auto chapter = bookmark(QStringLiteral("Chapter"), target);
        chapter->insertChildAtIndex(bookmark(QStringLiteral("Section on 4"), page(3)), 0);
        // An item may go to the page through a go-to action instead.
        auto section = bookmark(QStringLiteral("Section on 3"), nullptr);
        section->setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(target, QPointF())));
        chapter->insertChildAtIndex(section, 1);
        root->insertChildAtIndex(bookmark(QStringLiteral("Intro"), page(0)), 0);
        root->insertChildAtIndex(chapter, 1);
        root->insertChildAtIndex(bookmark(QStringLiteral("End"), page(4)), 2);
        document.masterPDFDocument().setOutlineRoot(root);

        note = std::make_shared<PDFAnnotationText>(QRectF(0, 0, 20, 20));
        page(0)->addAnnotation(linkTo(target));
        page(0)->addAnnotation(note);
        page(4)->addAnnotation(linkTo(target));
        // A link on the leaving page to itself goes with the page, and must be there again after
        // undo.
        target->addAnnotation(linkTo(target));
        page(1)->addAnnotation(linkTo(page(3)));
        // Taken last, when the annotations are in place, and in this order, because
        // annotationsOfEveryPage() walks the saved page list.
        before = pages();
        annotationsBefore = annotationsOfEveryPage();
    }

    // Walks the pages as they were before the edit, so a removed page is still asked and the rows
    // keep their order. The lists compare by pointer: undo has to bring back the same annotation
    // objects, not equal ones.
    QList<QList<std::shared_ptr<PDFAnnotation>>> annotationsOfEveryPage() const
    {
        QList<QList<std::shared_ptr<PDFAnnotation>>> all;
        for (const auto &each : before)
            all.append(each->annotations());
        return all;
    }
    QStringList titles() const { return outlineTitles(document.masterPDFDocument().outlineRoot()); }

    std::shared_ptr<PDFPage> target;
    std::shared_ptr<PDFAnnotation> note;
    Pages before;
    QList<QList<std::shared_ptr<PDFAnnotation>>> annotationsBefore;
    const QStringList titlesBefore{QStringLiteral("Intro"), QStringLiteral("Chapter"), QStringLiteral(".Section on 4"),
                                   QStringLiteral(".Section on 3"), QStringLiteral("End")};
};

} // namespace

// Removing through the page collection and through the cascade function must have the same effect.
// Both run on one document, so each round ends with the pages, titles and annotations as they
// began.
TEST_F(PagesCascade, removingAPageTakesItsBookmarksAndLinksAlongAndOneUndoBringsAllBack)
{
    const std::vector<std::pair<const char *, std::function<void()>>> removals = {
        {"one page", [this] { document.pages().removeObjectFromPagesAtIndex(2); }},
        {"the cascade", [this] { removePagesCascade(document, {2}); }},
    };
    for (const auto &[name, remove] : removals) {
        SCOPED_TRACE(name);
        remove();
        EXPECT_EQ(positionsIn(before), QList<int>({0, 1, 3, 4}));
        // The chapter's other section stays, in the chapter's place.
        EXPECT_EQ(titles(), QStringList({"Intro", "Section on 4", "End"}));
        // The link to the target is gone from page 0 while the note beside it stays.
        EXPECT_EQ(before[0]->annotations(), QList<std::shared_ptr<PDFAnnotation>>({note}));
        EXPECT_TRUE(before[4]->annotations().isEmpty());
        // This link leads to index 3, a page that stays.
        EXPECT_EQ(before[1]->annotations().size(), 1);
        EXPECT_TRUE(document.masterPDFDocument().isDirty());

        undo().undo();
        EXPECT_EQ(positionsIn(before), identity(int(before.size())));
        EXPECT_EQ(titles(), titlesBefore);
        EXPECT_EQ(annotationsOfEveryPage(), annotationsBefore);
        // Nothing more to undo proves that pages, outline and annotations changed in a single
        // step.
        EXPECT_FALSE(undo().canUndo());

        // A second redo and undo shows that the step can be replayed from what the first undo
        // restored.
        undo().redo();
        EXPECT_EQ(positionsIn(before), QList<int>({0, 1, 3, 4}));
        EXPECT_EQ(titles(), QStringList({"Intro", "Section on 4", "End"}));
        undo().undo();
        EXPECT_EQ(annotationsOfEveryPage(), annotationsBefore);
        EXPECT_EQ(titles(), titlesBefore);
        // Drops the redo left over from the last undo, so the next round starts with no history.
        undo().removeAllActions();
    }
}

TEST_F(PagesCascade, removingManyPagesIsOneNamedStepWhateverTheOrderOfTheIndexes)
{
    QSignalSpy listChanges(&document.documentSignals(), &DocumentSignals::pageListChanged);
    // Of these indexes 9 and -1 lie outside the five pages and the second 2 is a repeat, so pages
    // 0, 2 and 4 go and 1 and 3 stay. "Section on 4" leads to index 3, so it alone remains in the
    // outline and moves up to the top level.
    removePagesCascade(document, {4, 2, 9, 2, -1, 0});

    EXPECT_EQ(positionsIn(before), QList<int>({1, 3}));
    EXPECT_EQ(titles(), QStringList({"Section on 4"}));
    // Three pages leave, yet the change of the list is announced once.
    EXPECT_EQ(listChanges.size(), 1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove pages"));

    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
    EXPECT_EQ(titles(), titlesBefore);
    EXPECT_EQ(annotationsOfEveryPage(), annotationsBefore);
    // Undo selects the pages it brought back, in rising order whatever the order of the request.
    EXPECT_EQ(document.selectedPageIndexes(), QList<int>({0, 2, 4}));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(undo().redoActionName(), QStringLiteral("Remove pages"));

    // The name follows the number of pages: "Remove page" for one and "Remove pages" for several.
    // Removal straight through the collection carries "Remove page(s)" instead, which tells the
    // two ways apart.
    removePagesCascade(document, {3});
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove page"));
    document.pages().removeObjectFromPagesAtIndex(0);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Remove page(s)"));
}

// Reading every page for its links is told page by page, and stopping it
// leaves the document as it was.
TEST_F(PagesCascade, removingTellsOfTheReadingAndStopsWhenTold)
{
    QList<int> read;
    // The callback gets the number of pages read so far and the total, and returns false to stop.
    // Here it agrees at 0, 1 and 2 and refuses at 3, so four calls are seen and the function
    // returns false.
    EXPECT_FALSE(removePagesCascade(document, {2}, [&read](int done, int count) {
        EXPECT_EQ(count, 5);
        read.append(done);
        return done < 3;
    }));
    EXPECT_EQ(read, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
    EXPECT_EQ(titles(), titlesBefore);
    EXPECT_FALSE(undo().canUndo());

    read.clear();
    EXPECT_TRUE(removePagesCascade(document, {2}, [&read](int done, int) {
        read.append(done);
        return true;
    }));
    // Five pages give five calls, 0 to 4. The leaving page is counted too, and the total itself is
    // not reported as done.
    EXPECT_EQ(read, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(positionsIn(before), QList<int>({0, 1, 3, 4}));
}

// Links that point at a leaving page are found on the pages that stay; a
// leaving page takes its own along unread, so a long file is not read whole
// to remove half of it.
TEST_F(PagesDocument, removingPagesReadsTheLinksOfTheStayingPagesAlone)
{
    load(5);
    const Pages before = pages();
    ASSERT_TRUE(removePagesCascade(document, {1, 3}));

    EXPECT_EQ(positionsIn(before), QList<int>({0, 2, 4}));
    // Asks hasReadAnnotations() rather than for the annotations, because fetching the list could
    // cause the very reading that is being checked.
    for (const int index : {0, 2, 4})
        EXPECT_TRUE(before[index]->hasReadAnnotations()) << index;
    for (const int index : {1, 3})
        EXPECT_FALSE(before[index]->hasReadAnnotations()) << index;
    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
}

TEST_F(PagesDocument, insertingAPageIsUndoneAndUndoingARemovalSelectsThePageAgain)
{
    load(5);
    const Pages before = pages();
    const auto extra = before[1]->copy();

    // Index 5 equals the page count, which is allowed for an insertion and appends the page.
    document.pages().insertObjectInPagesAtIndex(extra, 5);
    EXPECT_EQ(document.pages().objectInPagesAtIndex(5), extra);
    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));

    document.pages().removeObjectFromPagesAtIndex(3);
    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
    EXPECT_EQ(document.selectedPageIndexes(), QList<int>({3}));

    // Lookups outside the list answer null: both the not-found value and index 5, one past the
    // last page now that the insertion is undone.
    EXPECT_EQ(document.pages().objectInPagesAtIndex(OVNotFound), nullptr);
    EXPECT_EQ(document.pages().objectInPagesAtIndex(5), nullptr);
}

TEST_F(PagesDocument, withUIUpdatesDisabledInsertionLeavesTheListsAlone)
{
    load(2);
    QSignalSpy listChanges(&document.documentSignals(), &DocumentSignals::pageListChanged);
    QSignalSpy layouts(&document.documentSignals(), &DocumentSignals::editingViewNeedsLayout);
    // The page still goes in and the count rises from 2 to 3; what is held back is the signals.
    // The spies are made after load(), so signals from loading do not count.
    document.pages().setDisableUIUpdates(true);
    document.pages().insertObjectInPagesAtIndex(page(0)->copy(), 0);
    EXPECT_EQ(document.pages().countOfPages(), 3);
    EXPECT_TRUE(listChanges.isEmpty());
    EXPECT_TRUE(layouts.isEmpty());
}

TEST_F(PagesDocument, movesKeepOutlinesAndUndoAsAPair)
{
    load(4);
    auto root = std::make_shared<PDFOutline>();
    root->insertChildAtIndex(bookmark(QStringLiteral("Moved"), page(1)), 0);
    document.masterPDFDocument().setOutlineRoot(root);
    const Pages before = pages();
    // Moving out and moving in are two edits, and the explicit group is what lets one undo reverse
    // both.
    undo().beginUndoGrouping();
    document.pages().moveObjectOutOfPagesAtIndex(1);
    // The index counts in the list without the moved page: 0, 2, 3 remain, so 3 places it at the
    // end and gives {0, 2, 3, 1}. Unlike a removal, moving out must leave the bookmark of the page
    // alone.
    document.pages().moveObjectIntoPagesAtIndex(before[1], 3);
    undo().endUndoGrouping();
    EXPECT_EQ(positionsIn(before), QList<int>({0, 2, 3, 1}));
    EXPECT_EQ(outlineTitles(root), QStringList({"Moved"}));
    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
}

TEST_F(PagesDocument, sortingByLabelComparesRunsOfDigitsAsNumbers)
{
    struct Case
    {
        QStringList labels;
        bool ascending;
        QStringList sorted;
    };
    // Digit runs compare by value, so "2" comes before "10" and "010" counts as ten, after "9".
    // The text before them decides first, which puts "a10" ahead of "b1", and case is ignored, so
    // "P 8" leads "p 9".
    const QList<Case> cases = {
        {{"10", "2", "1"}, true, {"1", "2", "10"}},
        {{"1", "10", "2"}, false, {"10", "2", "1"}},
        {{"a10", "b1", "a2"}, true, {"a2", "a10", "b1"}},
        {{"010", "9", "1"}, true, {"1", "9", "010"}},
        {{"p 9", "p 10", "P 8"}, true, {"P 8", "p 9", "p 10"}},
    };
    load(3);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.labels.join(QLatin1Char(',')).toStdString());
        for (int index = 0; index < 3; ++index)
            page(index)->setLabel(each.labels[index]);
        // Saved for each case just before the sort, since the undo at the end of the round must
        // return to exactly this order.
        const Pages before = pages();

        ASSERT_TRUE(document.pages().sortPagesByKeyAscending(QStringLiteral("label"), each.ascending));
        QStringList labels;
        for (const auto &sorted : pages())
            labels.append(sorted->label());
        EXPECT_EQ(labels, each.sorted);
        EXPECT_EQ(undo().undoActionName(), each.ascending ? QStringLiteral("Sort pages by label ascending")
                                                           : QStringLiteral("Sort pages by label descending"));
        undo().undo();
        EXPECT_EQ(positionsIn(before), identity(int(before.size())));
    }
}

TEST_F(PagesDocument, sortingBySourceNameOrByAnUnknownKey)
{
    load(3);
    page(0)->setSourceName(QStringLiteral("scan 12"));
    page(1)->setSourceName(QStringLiteral("scan 3"));
    page(2)->setSourceName(QStringLiteral("cover"));
    const Pages before = pages();

    // "rotation" is not a key the pages can be sorted by: the call returns false, moves nothing
    // and records no step.
    EXPECT_FALSE(document.pages().sortPagesByKeyAscending(QStringLiteral("rotation"), true));
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
    EXPECT_FALSE(undo().canUndo());

    EXPECT_TRUE(document.pages().sortPagesByKeyAscending(QStringLiteral("sourceName"), true));
    // "cover" comes first by its text, then 3 before 12 by value, which turns the three pages
    // round.
    EXPECT_EQ(positionsIn(before), QList<int>({2, 1, 0}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Sort pages by source name ascending"));
}

TEST_F(PagesDocument, arrangingAndReversingPlacePagesAsAsked)
{
    load(7);
    const Pages before = pages();

    // Pages 5 and 2 move to the front in the order given. The repeated 5 is dropped, so the
    // document still has seven pages.
    document.pages().arrangePagesInOrder(pick(before, {5, 2, 5}));
    EXPECT_EQ(positionsIn(before).mid(0, 2), QList<int>({5, 2}));
    EXPECT_EQ(pages().size(), 7);
    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));

    // The pages change places among their own slots 1, 4 and 6: page 6 goes to slot 1, 4 keeps the
    // middle and 1 goes to slot 6. The order of the array does not matter. This call records no
    // undo step, unlike the command on the selection.
    document.pages().reverseOrderOfPagesInArray(pick(before, {4, 1, 6}));
    EXPECT_EQ(positionsIn(before), QList<int>({0, 6, 2, 3, 4, 5, 1}));
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(PagesDocument, reversingTheSelectedPagesIsItsOwnUndo)
{
    load(7);
    const Pages before = pages();
    document.setSelectedPageIndexes({6, 1, 4});

    // Reverses within the selected slots, so doing it twice gives the first order again. The
    // selection stays on slots 1, 4 and 6, whichever pages now stand there.
    document.pageCommands().reverseSelectedPages();
    EXPECT_EQ(positionsIn(before), QList<int>({0, 6, 2, 3, 4, 5, 1}));
    EXPECT_EQ(document.selectedPageIndexes(), QList<int>({1, 4, 6}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Reverse Selected Pages"));
    undo().undo();
    EXPECT_EQ(positionsIn(before), identity(int(before.size())));
    undo().redo();
    EXPECT_EQ(positionsIn(before), QList<int>({0, 6, 2, 3, 4, 5, 1}));
}

TEST_F(PagesDocument, rotatingTheSelectedPagesIsOneNamedStep)
{
    struct Case
    {
        const char *name;
        std::function<void(PageCommands &)> rotate;
        QList<int> selection;
        int rotation;
        QString step;
    };
    // The tag chooses the turn: 1 is 90 degrees, 2 is -90 and 3 is 180. Rotations are stored from
    // 0 upwards, so -90 reads back as 270 although the step is named after -90. The names also
    // change between "page" and "pages" with the selection.
    const QList<Case> cases = {
        {"tag 2", [](PageCommands &pages) { pages.rotatePages(2); }, {0, 2, 3}, 270, "Rotate pages by -90 degrees"},
        {"tag 1", [](PageCommands &pages) { pages.rotatePages(1); }, {1}, 90, "Rotate page by 90 degrees"},
        {"tag 3", [](PageCommands &pages) { pages.rotatePages(3); }, {1, 2}, 180, "Rotate pages by 180 degrees"},
        {"left", [](PageCommands &pages) { pages.rotatePagesLeft(); }, {3}, 270, "Rotate page left"},
        {"right", [](PageCommands &pages) { pages.rotatePagesRight(); }, {0, 1}, 90, "Rotate pages right"},
        {"none selected", [](PageCommands &pages) { pages.rotatePagesRight(); }, {}, 0, "Rotate pages right"},
    };
    load(4);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        document.setSelectedPageIndexes(each.selection);
        each.rotate(document.pageCommands());
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(page(index)->rotation(), each.selection.contains(index) ? each.rotation : 0) << index;
        // With no page selected nothing turns, and the round leaves the history unchecked.
        if (!each.selection.isEmpty()) {
            EXPECT_EQ(undo().undoActionName(), each.step);
            undo().undo();
            for (int index = 0; index < 4; ++index)
                EXPECT_EQ(page(index)->rotation(), 0);
            undo().redo();
            EXPECT_EQ(page(each.selection.first())->rotation(), each.rotation);
            // Leaves the pages unrotated, because the next case expects 0 on those it does not
            // select.
            undo().undo();
        }
    }
}

TEST_F(PagesDocument, objectsTurnByTheirOwnAngleExceptGroupedOnes)
{
    load(1);
    auto loose = std::make_shared<OVRectangle>(page(0).get(), QRectF(0, 0, 40, 40));
    auto grouped = std::make_shared<OVRectangle>(page(0).get(), QRectF(50, 50, 40, 40));
    auto group = std::make_shared<OVObjectGroup>(page(0).get(), QRectF());
    // From here the second rectangle belongs to a group and no longer turns by itself, though it
    // is passed to the command below.
    group->group({grouped});
    loose->setRotation(10);

    // One turn to the right adds 22.5 degrees, so 10 becomes 32.5, while the grouped rectangle
    // stays at 0.
    document.objectCommands().rotateObjectsRight({loose, grouped}, {});
    EXPECT_FLOAT_EQ(loose->rotation(), 32.5f);
    EXPECT_FLOAT_EQ(grouped->rotation(), 0);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set rotation"));
    undo().undo();
    EXPECT_FLOAT_EQ(loose->rotation(), 10);

    // The first argument is a choice of turn and not the angle itself: 2 leaves the rectangle at
    // 338 degrees.
    document.objectCommands().setRotationOfObjects(2, {loose}, {});
    EXPECT_FLOAT_EQ(loose->rotation(), 338);
}

TEST_F(PagesDocument, selectionActions)
{
    struct Case
    {
        const char *name;
        int pageCount;
        QList<int> selection;
        void (PDFOrvelDocument::*action)();
        QList<int> result;
    };
    // With nothing selected, alternating starts at page 0; with one page it starts there and runs
    // to the end; with several it takes every other one of them, so {1, 2, 4, 7} gives {1, 4}.
    // Inverting an empty selection keeps it empty instead of selecting the whole document.
    const QList<Case> cases = {
        {"alternate, none selected", 10, {}, &PDFOrvelDocument::selectAlternatingPages, {0, 2, 4, 6, 8}},
        {"alternate from one page", 10, {3}, &PDFOrvelDocument::selectAlternatingPages, {3, 5, 7, 9}},
        {"alternate within a selection", 10, {1, 2, 4, 7}, &PDFOrvelDocument::selectAlternatingPages, {1, 4}},
        {"alternate in no pages", 0, {}, &PDFOrvelDocument::selectAlternatingPages, {}},
        {"invert nothing", 5, {}, &PDFOrvelDocument::invertPageSelection, {}},
        {"invert two", 5, {0, 1}, &PDFOrvelDocument::invertPageSelection, {2, 3, 4}},
        {"invert all", 3, {0, 1, 2}, &PDFOrvelDocument::invertPageSelection, {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // A new document for each case, since the page counts differ; a count of 0 leaves it
        // without a loaded PDF.
        PDFOrvelDocument other(test.defaults);
        if (each.pageCount > 0) {
            ASSERT_TRUE(other.masterPDFDocument().loadData(PDFFixtures::textPDF(each.pageCount, QSizeF(100, 100))));
        }
        other.setSelectedPageIndexes(each.selection);
        (other.*each.action)();
        EXPECT_EQ(other.selectedPageIndexes(), each.result);
    }
}

TEST(PageRelabelling, labelsCountFromTheStartNumberInTheStyle)
{
    struct Case
    {
        QString start, prefix, suffix;
        int style;
        int count;
        QStringList labels;
    };
    // Style 0 counts in digits, 1 in small and 2 in capital Roman numerals, and the unknown style
    // 9 adds no number. Zero has no Roman form, so "A-" stands alone before "A-i". An empty start
    // leaves out the number altogether, while " 12abc" counts from 12, "x" from 0, and a start too
    // large for an int stops at 2147483647.
    const QList<Case> cases = {
        {"1", "P", "", 1, 3, {"Pi", "Pii", "Piii"}},
        {"1", "P", "", 2, 3, {"PI", "PII", "PIII"}},
        {"1000", "", "", 1, 1, {"m"}},
        {"1994", "", "", 1, 1, {"mcmxciv"}},
        {"0", "", "", 0, 3, {"0", "1", "2"}},
        {"0", "A-", "", 1, 2, {"A-", "A-i"}},
        {"", "A-", ".", 0, 2, {"A-.", "A-."}},
        {"", "A-", ".", 2, 2, {"A-.", "A-."}},
        {"7", "", "", 9, 2, {"", ""}},
        {" 12abc", "", "", 0, 2, {"12", "13"}},
        {"x", "", "", 0, 1, {"0"}},
        {"-2", "", "", 0, 2, {"-2", "-1"}},
        {"99999999999", "", "", 0, 1, {"2147483647"}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.start.toStdString() + " style " + std::to_string(each.style));
        OVPageRelabelling relabelling{each.start, each.prefix, each.suffix, each.style};
        EXPECT_EQ(relabelling.labels(each.count), each.labels);
    }
}

TEST_F(PagesDocument, relabellingAndRenamingTheSelectedPagesAreUndoneAsOneStep)
{
    load(6);
    document.setSelectedPageIndexes({3, 4, 5});
    // Counting goes by place in the selection, not in the document: indexes 3, 4 and 5 become Pi,
    // Pii and Piii.
    document.pageCommands().relabelPages(OVPageRelabelling{QStringLiteral("1"), QStringLiteral("P"), {}, 1});
    EXPECT_EQ(page(3)->label(), QStringLiteral("Pi"));
    EXPECT_EQ(page(5)->label(), QStringLiteral("Piii"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Relabel pages"));
    undo().undo();
    EXPECT_EQ(page(3)->label(), QStringLiteral("4"));
    // The restored label still follows the page.
    document.pages().moveObjectOutOfPagesAtIndex(3);
    // With page 3 moved out, the page that was at index 4 now stands here. It reads "4" rather
    // than "5", so undo gave it back a label that follows its position, not a fixed text.
    EXPECT_EQ(page(3)->label(), QStringLiteral("4"));
    undo().undo();

    document.setSelectedPageIndexes({1});
    document.pageCommands().renameSourceNames(QStringLiteral("scan"));
    EXPECT_EQ(page(1)->sourceName(), QStringLiteral("scan"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Rename source"));
    undo().undo();
    EXPECT_EQ(page(1)->sourceName(), QString());
}

TEST_F(PagesCascade, linksDestinedToAPageAreCollectedInPageOrder)
{
    // The links come in the order of the pages that hold them, 0, 2 and 4, and include the
    // target's link to itself. The link on page 1 leads elsewhere and is left out.
    const auto links = document.pageCommands().collectLinksDestinedToPage(*target);
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0]->page(), before[0].get());
    EXPECT_EQ(links[1]->page(), before[2].get());
    EXPECT_EQ(links[2]->page(), before[4].get());

    // A document without pages answers with an empty list, even for a page that belongs to another
    // document.
    PDFOrvelDocument empty(test.defaults);
    EXPECT_TRUE(empty.pageCommands().collectLinksDestinedToPage(*target).isEmpty());
}

TEST_F(PagesDocument, sheetsAreThoseOfTheImposedDocumentOnly)
{
    load(2);
    EXPECT_EQ(document.sheets().countOfSheets(), 0);
    EXPECT_TRUE(document.sheets().sheetSides().isEmpty());
    // Without an imposition there is no list of sheets to insert into, so the call has no effect.
    document.sheets().insertObjectInSheetsAtIndex(page(0), 0);
    EXPECT_EQ(document.sheets().objectInSheetsAtIndex(0), nullptr);

    imposer.templates = {grid(QStringLiteral("2-up"), 1, 2)};
    // Mode 1 chooses the first template. Only now do the sheets have sides.
    ASSERT_TRUE(document.setImpositionMode(1));
    Pages sides = document.sheets().sheetSides();
    ASSERT_FALSE(sides.isEmpty());
    const std::shared_ptr<PDFPage> extra = page(0)->copy();
    document.sheets().insertObjectInSheetsAtIndex(extra, 1);
    // The same insertion is made in the local copy, so the whole order can be compared. It needs
    // at least one side, which the assertion above makes certain.
    sides.insert(1, extra);
    EXPECT_EQ(document.sheets().sheetSides(), sides);
    document.sheets().removeObjectFromSheetsAtIndex(0);
    EXPECT_EQ(document.sheets().objectInSheetsAtIndex(0), extra);
    EXPECT_EQ(document.sheets().objectInSheetsAtIndex(OVNotFound), nullptr);

    const int imposed = imposer.log->imposeCount;
    document.pages().removeObjectFromPagesAtIndex(0);
    // A change to the master's pages must impose again. The count only has to grow, so the test
    // does not fix how many runs one removal takes.
    EXPECT_GT(imposer.log->imposeCount, imposed);
}
