/*
 * Removal and insertion of outline items are run against a live document, and each change is
 * checked by listing the whole tree, by the name of its undo step and by undo and redo. The
 * fixture loads a two-page PDF, hands it a small outline and keeps the root, so the tests watch
 * the same tree the commands edit. A change has to go through step(), which closes one undo group
 * around it. The labels carry one leading dot for each level below the top, so "..N1" sits two
 * levels down.
 */
#include "DocumentTestFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OutlineCommands.h"
#include "support/HeldOrvelDocument.h"
#include "support/OutlineFixtures.h"
#include "support/PDFFixtures.h"

#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFOutline.h"

#include <gtest/gtest.h>

namespace {

using OutlineFixtures::item;
using OutlineFixtures::labels;

// A document with the outline A, B (with B1, B2), C; each call is its own
// undo step.
class OutlineCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An outline needs a loaded document to belong to, so a failed load stops the test here.
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(2, QSizeF(200, 300))));
        // With grouping by event off, a group exists only where step() opens and closes one, so
        // the tests need no event loop to end a step.
        held.undo().undoManager().setGroupsByEvent(false);
        root = item({}, {item("A"), item("B", {item("B1"), item("B2")}), item("C")});
        held.pages().masterPDFDocument().setOutlineRoot(root);
        // Setting up the outline must not count as a change, so the dirty flag is cleared last; a
        // later isDirty() then comes from the command.
        held.pages().masterPDFDocument().setDirty(false);
    }
    // Everything change does lands in one group, so a single undo() takes it all back, however
    // many commands ran.
    void step(const std::function<void()> &change)
    {
        UndoManager &undo = held.undo().undoManager();
        undo.beginUndoGrouping();
        change();
        undo.endUndoGrouping();
    }
    // Looks B up by position on each call, so it holds only while A stands before it at index 0.
    std::shared_ptr<PDFOutline> B() const { return root->childAtIndex(1); }

    TestDefaults test;
    FakeImposer imposer;
    // Declared after test and imposer because it is built from both, and before outlines, which
    // refers into it; members are built in this order and destroyed in reverse.
    HeldOrvelDocument held{test.defaults, &imposer};
    OutlineCommands &outlines = held.families().outlineCommands();
    std::shared_ptr<PDFOutline> root;
    const QStringList original{"A", "B", ".B1", ".B2", "C"};
};

TEST_F(OutlineCommandsTest, removingWithoutChildrenLeavesThemInPlaceAndUndoPutsThemBack)
{
    step([&] { outlines.removeOutline(B(), false); });
    EXPECT_EQ(labels(root), QStringList({"A", "B1", "B2", "C"}));
    EXPECT_EQ(held.undo().undoManager().undoActionName(), "Remove outline");
    EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());

    held.undo().undoManager().undo();
    EXPECT_EQ(labels(root), original);
    held.undo().undoManager().redo();
    EXPECT_EQ(labels(root), QStringList({"A", "B1", "B2", "C"}));
    held.undo().undoManager().undo();
    EXPECT_EQ(labels(root), original);
}

TEST_F(OutlineCommandsTest, removingWithChildrenTakesTheBranchAndUndoesWhole)
{
    step([&] { outlines.removeOutline(B(), true); });
    EXPECT_EQ(labels(root), QStringList({"A", "C"}));
    EXPECT_EQ(held.undo().undoManager().undoActionName(), "Remove outlines");
    held.undo().undoManager().undo();
    EXPECT_EQ(labels(root), original);
    held.undo().undoManager().redo();
    EXPECT_EQ(labels(root), QStringList({"A", "C"}));
}

TEST_F(OutlineCommandsTest, removingThreeItemsIsOneStepThatRestoresAll)
{
    // Items go from last to first, so the positions of those still to be removed do not shift.
    // Taking A first would make index 1 mean C instead of B.
    step([&] {
        outlines.removeOutline(root->childAtIndex(2), true);
        outlines.removeOutline(B(), true);
        outlines.removeOutline(root->childAtIndex(0), true);
    });
    EXPECT_TRUE(labels(root).isEmpty());
    held.undo().undoManager().undo();
    EXPECT_EQ(labels(root), original);
}

TEST_F(OutlineCommandsTest, insertingNamesTheStepByWhetherTheItemHasChildren)
{
    struct Case {
        const char *openName;
        bool withChildren;
        const char *expected;
    };
    // An empty openName means the group has no name yet. A plural name already set stays plural
    // even for a childless item, a singular one is raised to plural by an item with children, and
    // a foreign name such as "Import document" is kept.
    const Case cases[] = {
        {"", false, "Insert outline"},
        {"", true, "Insert outlines"},
        {"Import document", true, "Import document"},
        {"Insert outlines", false, "Insert outlines"},
        {"Insert outline", true, "Insert outlines"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(std::string(each.openName) + (each.withChildren ? " with children" : ""));
        step([&] {
            if (*each.openName)
                held.undo().undoManager().setActionName(QString::fromUtf8(each.openName));
            outlines.insertOutline(each.withChildren ? item("N", {item("N1")}) : item("N"), root, 1);
        });
        EXPECT_EQ(held.undo().undoManager().undoActionName(), each.expected);
        // Undoing here gives the next case the original tree and an index 1 that means the same
        // place.
        held.undo().undoManager().undo();
        EXPECT_EQ(labels(root), original);
    }
}

TEST_F(OutlineCommandsTest, aStepAfterANamedOneGetsItsOwnName)
{
    // The first step ends up with the plural name; the second must not inherit it, since its group
    // starts without one.
    step([&] { outlines.insertOutline(item("N", {item("N1")}), root, 0); });
    step([&] { outlines.insertOutline(item("M"), root, 0); });
    EXPECT_EQ(held.undo().undoManager().undoActionName(), "Insert outline");
}

TEST_F(OutlineCommandsTest, undoingAnInsertionRemovesTheItemWithItsChildren)
{
    auto added = item("N", {item("N1")});
    step([&] { outlines.insertOutline(added, B(), 1); });
    EXPECT_EQ(labels(root), QStringList({"A", "B", ".B1", ".N", "..N1", ".B2", "C"}));
    held.undo().undoManager().undo();
    EXPECT_EQ(labels(root), original);
    held.undo().undoManager().redo();
    EXPECT_EQ(labels(root), QStringList({"A", "B", ".B1", ".N", "..N1", ".B2", "C"}));
}

} // namespace
