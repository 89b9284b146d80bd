/*
 * Tests the controller behind an outline list: renaming items, making items from dropped pages,
 * moving items by drag and drop, and choosing the item that matches the page shown. Calls go
 * through OVOutlinesListController, which changes the document's outline by undoable commands, and
 * the results are read back from the tree, the undo action name, the dirty flag and a signal. The
 * table-driven tests of drops and moves run SetUp again for each case, so that every case starts
 * from the original outline. The last test checks outlineLeadsToMissingPage, which works on an
 * item without the controller.
 */
#include "DocumentTestFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentSignals.h"
#include "document/OVOutlinesListController.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "support/HeldOrvelDocument.h"
#include "support/OutlineFixtures.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

using OutlineFixtures::item;
using OutlineFixtures::labels;

// The item of root reached through child indexes.
std::shared_ptr<PDFOutline> at(const std::shared_ptr<PDFOutline> &root, const QList<int> &path)
{
    // Returns root for an empty path; each index must exist at its level.
    std::shared_ptr<PDFOutline> found = root;
    for (int index : path)
        found = found->childAtIndex(index);
    return found;
}

// Twelve pages labelled i to xii and the outline A, B (with B1, B2), C, D;
// each command is its own undo step.
class OutlinesList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVPDFDocument &master = held.pages().masterPDFDocument();
        ASSERT_TRUE(master.loadData(PDFFixtures::textPDF(12, QSizeF(200, 300))));
        // Roman labels differ from both indexes and page numbers, so a name built from the wrong
        // one would show: index 2 must give "Page iii".
        const QStringList roman{"i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi", "xii"};
        for (int index = 0; index < master.pageCount(); ++index)
            master.orvelPageAtIndex(index)->setLabel(roman[index]);
        held.undo().undoManager().setGroupsByEvent(false);
        root = item({}, {item("A"), item("B", {item("B1"), item("B2")}), item("C"), item("D")});
        master.setOutlineRoot(root);
        // Loading and setting up the document may mark it as changed, so the flag is reset last; a
        // later isDirty then speaks for the command under test.
        master.setDirty(false);
    }
    void leadTo(const std::shared_ptr<PDFOutline> &outline, int pageIndex)
    {
        outline->setDestination(
            std::make_shared<PDFDestination>(held.pages().masterPDFDocument().pageAtIndex(pageIndex), QPointF(0, 300)));
    }

    // The order of these members matters: held takes the defaults and the imposer, and list takes
    // parts of held, so each must be built before its user and destroyed after it.
    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    OVOutlinesListController list{held.pages(), held.undo(), held.viewLink(), held.notices(),
                                  held.families().outlineCommands()};
    std::shared_ptr<PDFOutline> root;
    const QStringList original{"A", "B", ".B1", ".B2", "C", "D"};
};

} // namespace

TEST_F(OutlinesList, renamingIsOneNamedStepThatUndoes)
{
    int shown = 0;
    // The signal counts how often a view would be told to redraw an item.
    QObject::connect(&held.notices().documentSignals(), &DocumentSignals::outlineItemChanged, [&shown] { ++shown; });
    list.setLabel(at(root, {1, 0}), "Renamed");
    EXPECT_EQ(labels(root), QStringList({"A", "B", ".Renamed", ".B2", "C", "D"}));
    EXPECT_EQ(held.undo().undoManager().undoActionName(), "Edit outline label");
    EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());
    EXPECT_EQ(shown, 1);
    held.undo().undoManager().undo();
    EXPECT_EQ(labels(root), original);
    held.undo().undoManager().redo();
    EXPECT_EQ(at(root, {1, 0})->label(), "Renamed");

    // The rename, its undo and its redo have each sent the signal once.
    EXPECT_EQ(shown, 3);

    // The same label again is no change at all.
    list.setLabel(at(root, {0}), "A");
    EXPECT_EQ(shown, 3);
    // Had setting the same label registered a step, this undo would take back that one and B1
    // would still read "Renamed".
    held.undo().undoManager().undo();
    EXPECT_EQ(at(root, {1, 0})->label(), "B1");
}

TEST_F(OutlinesList, pagesDroppedBecomeItemsInPageOrderRemovedByOneUndo)
{
    struct Case {
        const char *name;
        bool withOutline;
        QList<int> pages;
        QList<int> parent; // empty: the top level
        int childIndex;
        QStringList expected;
        const char *step;
    };
    // Pages are sorted before items are made, so 9, 2, 5 gives iii, vi, x. A child index of -1
    // appends. The step name counts the items really made: of 3, 40 and -1 just one is a page,
    // hence the singular.
    const Case cases[] = {
        {"appended at the top level", true, {9, 2, 5}, {}, -1,
         {"A", "B", ".B1", ".B2", "C", "D", "Page iii", "Page vi", "Page x"}, "Add outlines for pages"},
        {"into an item, between its children", true, {4}, {1}, 1,
         {"A", "B", ".B1", ".Page v", ".B2", "C", "D"}, "Add outline for page"},
        {"a document without outline gets one", false, {0, 11}, {}, -1, {"Page i", "Page xii"},
         "Add outlines for pages"},
        {"indexes that are no page are left out", true, {3, 40, -1}, {}, 0,
         {"Page iv", "A", "B", ".B1", ".B2", "C", "D"}, "Add outline for page"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        SetUp();
        if (!each.withOutline)
            held.pages().masterPDFDocument().setOutlineRoot(nullptr);
        // A null parent stands for the top level, which also works when the document has no
        // outline root to pass.
        const std::shared_ptr<PDFOutline> parent = each.parent.size() ? at(root, each.parent) : nullptr;
        const auto made = list.insertOutlinesForPageIndexes(each.pages, parent, each.childIndex);
        // Read from the document after the call, because in the case without an outline the root
        // is a new one and not the fixture's.
        const std::shared_ptr<PDFOutline> shown = held.pages().masterPDFDocument().outlineRoot();
        ASSERT_TRUE(shown);
        EXPECT_EQ(labels(shown), each.expected);
        EXPECT_EQ(held.undo().undoManager().undoActionName(), each.step);
        EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());
        ASSERT_FALSE(made.isEmpty());
        // Each leads to the top left corner of its page.
        const std::shared_ptr<PDFDestination> first = made.first()->destination();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->point(), QPointF(0, 300));
        EXPECT_EQ(made.first()->label(), QStringLiteral("Page ") + first->page()->label());
        // A parent that receives items is opened, so that they can be seen in the list.
        EXPECT_TRUE(parent ? parent->isOpen() : true);
        held.undo().undoManager().undo();
        // In the case without an outline, the root that was made is left empty by the undo.
        EXPECT_EQ(labels(shown), each.withOutline ? original : QStringList());
    }
}

TEST_F(OutlinesList, movesLandAtTheDropLineAndUndoPutsEachBack)
{
    struct Case {
        const char *name;
        QList<QList<int>> moved;
        QList<int> target; // empty: the top level
        int childIndex;
        QStringList expected;
        const char *step;
    };
    // The child index is that of the drop line before anything is taken out. A dropped at 3 in A,
    // B, C, D belongs between C and D; once A is removed that place is index 2, giving B, C, A, D.
    // Moving D up to 1 needs no such shift. Items land in the order they are passed, and a child
    // whose parent is moved too is left out, which is why B with B1 counts as a single outline.
    const Case cases[] = {
        {"two items to the end of another's children keep their order", {{0}, {3}}, {1}, -1,
         {"B", ".B1", ".B2", ".A", ".D", "C"}, "Move outlines"},
        {"the same items chosen in the other order keep the list's order", {{3}, {0}}, {1}, -1,
         {"B", ".B1", ".B2", ".D", ".A", "C"}, "Move outlines"},
        {"an item moved down within its parent lands at the drop line", {{0}}, {}, 3,
         {"B", ".B1", ".B2", "C", "A", "D"}, "Move outline"},
        {"an item moved up within its parent", {{3}}, {}, 1, {"A", "D", "B", ".B1", ".B2", "C"}, "Move outline"},
        {"a child moved out to the top level", {{1, 1}}, {}, 0, {"B2", "A", "B", ".B1", "C", "D"}, "Move outline"},
        {"an item and its own child: the child stays with it", {{1}, {1, 0}}, {}, -1,
         {"A", "C", "D", "B", ".B1", ".B2"}, "Move outline"},
        {"an index past the children appends", {{0}}, {1}, 40, {"B", ".B1", ".B2", ".A", "C", "D"}, "Move outline"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        SetUp();
        QList<std::shared_ptr<PDFOutline>> moved;
        // Looked up before the move, while the paths still fit the original tree.
        for (const auto &path : each.moved)
            moved.append(at(root, path));
        // Here the top level is given as the root itself, unlike the null parent used when
        // inserting pages.
        ASSERT_TRUE(list.moveOutlines(moved, each.target.size() ? at(root, each.target) : root, each.childIndex));
        EXPECT_EQ(labels(root), each.expected);
        EXPECT_EQ(held.undo().undoManager().undoActionName(), each.step);
        EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());
        held.undo().undoManager().undo();
        EXPECT_EQ(labels(root), original);
        // Redo has to find the same places again, though undo has put every item back under its
        // old parent.
        held.undo().undoManager().redo();
        EXPECT_EQ(labels(root), each.expected);
    }
}

TEST_F(OutlinesList, aMoveIntoAnItemDraggedOrItsDescendantIsRefused)
{
    const std::shared_ptr<PDFOutline> b = at(root, {1});
    // The targets are B, which is dragged itself, and its child B2. Either would put B inside
    // itself and cut the branch off from the root. A alone could go there, but the move is refused
    // as a whole, so A stays as well.
    for (const auto &target : {b, at(root, {1, 1})}) {
        EXPECT_FALSE(OVOutlinesListController::canMoveOutlinesInto({at(root, {0}), b}, *target));
        EXPECT_FALSE(list.moveOutlines({at(root, {0}), b}, target, 0));
    }
    EXPECT_TRUE(OVOutlinesListController::canMoveOutlinesInto({b}, *at(root, {2})));
    EXPECT_EQ(labels(root), original);
    // A refused move must leave no empty undo step behind and must not mark the document as
    // changed.
    EXPECT_FALSE(held.undo().undoManager().canUndo());
    EXPECT_FALSE(held.pages().masterPDFDocument().isDirty());
}

TEST_F(OutlinesList, theItemSelectedFollowsThePageShown)
{
    // A → page 3 (index 2), B → none, B1 → 5, B2 → 9, C → 9, D → 11.
    leadTo(at(root, {0}), 2);
    leadTo(at(root, {1, 0}), 4);
    leadTo(at(root, {1, 1}), 8);
    leadTo(at(root, {2}), 8);
    leadTo(at(root, {3}), 10);
    struct Case {
        const char *name;
        bool bOpen;
        int page;
        const PDFOutline *selected;
        const PDFOutline *expected;
    };
    // Pages here are indexes, one less than the numbers in the names. The walk visits visible
    // items, so with B closed page index 8 finds C, and with B open it finds B2 first. Without an
    // exact match the last item before the page wins: for index 6 that is A at 2, or B1 at 4 when
    // B is open. A null result means that the selection is left alone.
    const Case cases[] = {
        {"page 7 between items for 3 and 9: the one for 3", false, 6, nullptr, at(root, {0}).get()},
        {"page 9: the first item for it", false, 8, nullptr, at(root, {2}).get()},
        {"an open item shows its children to the walk", true, 8, nullptr, at(root, {1, 1}).get()},
        {"page 7 with B open: the child before", true, 6, nullptr, at(root, {1, 0}).get()},
        {"a page before every item: the first item", false, 0, nullptr, at(root, {0}).get()},
        {"a page after every item: the selection stays", false, 11, nullptr, nullptr},
        {"the item selected leads to the page already", false, 8, at(root, {2}).get(), nullptr},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Set for each case because the tree is shared and the state of the previous case would
        // remain.
        at(root, {1})->setIsOpen(each.bOpen);
        EXPECT_EQ(OVOutlinesListController::outlineToSelectForPage(*root, each.page, each.selected).get(),
                  each.expected);
    }
}

TEST_F(OutlinesList, anItemLeadsToAMissingPageOnceItsPageIsTakenOut)
{
    leadTo(at(root, {0}), 2);
    EXPECT_FALSE(outlineLeadsToMissingPage(*at(root, {0})));
    EXPECT_FALSE(outlineLeadsToMissingPage(*at(root, {2}))) << "an item that leads nowhere";
    // Held as an undo step would hold it.
    const std::shared_ptr<PDFPage> taken = held.pages().masterPDFDocument().pageAtIndex(2);
    held.pages().masterPDFDocument().removePageAtIndex(2);
    EXPECT_TRUE(outlineLeadsToMissingPage(*at(root, {0})));
    // Gone altogether.
    leadTo(at(root, {2}), 3);
    held.pages().masterPDFDocument().removePageAtIndex(3);
    EXPECT_TRUE(outlineLeadsToMissingPage(*at(root, {2})));
}
