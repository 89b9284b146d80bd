/*
 * Tests keyboard-style edits of an outline tree, the walk through it in reading order, and the
 * insertion of one outline into another near a page. Tests name items by paths of child indexes,
 * pass them to the edit functions along with the outline commands, and compare the tree as a list
 * of labels in which leading dots show the depth. The fixture's root is the very object set on the
 * document, so edits made through the commands show up in it. The tests of edits then undo their
 * work to show that the tree is restored.
 */
#include "DocumentTestFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVOutlineListEdits.h"
#include "document/PDFOutline_Extensions.h"
#include "support/HeldOrvelDocument.h"
#include "support/OutlineFixtures.h"
#include "support/PDFFixtures.h"

#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <gtest/gtest.h>

namespace {

using OutlineFixtures::item;
using OutlineFixtures::labels;

// The item at a path of child indexes from root.
std::shared_ptr<PDFOutline> at(const std::shared_ptr<PDFOutline> &root, const QList<int> &path)
{
    // An empty path gives root itself. Every index on the path has to exist, because the result of
    // one step is dereferenced in the next.
    std::shared_ptr<PDFOutline> found = root;
    for (int index : path)
        found = found->childAtIndex(index);
    return found;
}

// A document of four pages with the outline A, B (with B1, B2, B3), C.
class OutlineEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(4, QSizeF(200, 300))));
        // Without grouping by event, an edit is a finished undo step as soon as it returns, so the
        // tests can undo it at once.
        held.undo().undoManager().setGroupsByEvent(false);
        root = item({}, {item("A"), item("B", {item("B1"), item("B2"), item("B3")}), item("C")});
        held.pages().masterPDFDocument().setOutlineRoot(root);
    }
    std::shared_ptr<PDFOutline> leadingTo(const QString &label, int page)
    {
        auto made = item(label);
        made->setDestination(
            std::make_shared<PDFDestination>(held.pages().masterPDFDocument().pageAtIndex(page), QPointF(0, 0)));
        return made;
    }

    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    std::shared_ptr<PDFOutline> root;
    const QStringList original{"A", "B", ".B1", ".B2", ".B3", "C"};
};

TEST_F(OutlineEdits, indentAndOutdentMoveWhatCanMoveAsOneStep)
{
    enum Edit { Indent, IndentFirst, Outdent, Delete };
    struct Case {
        const char *what;
        Edit edit;
        QList<QList<int>> items;
        QStringList after;
    };
    // Indenting puts an item under the sibling before it, so B1, which has none, stays put. With B
    // and C chosen, B goes under A first; A is then the sibling before C, so C joins B there
    // instead of landing inside it. Outdenting puts items right after their former parent in their
    // old order: B1 and B3 end up between B and C.
    const Case cases[] = {
        {"Tab on a first child", Indent, {{1, 0}}, {"A", "B", ".B1", ".B2", ".B3", "C"}},
        {"Tab on a second child", Indent, {{1, 1}}, {"A", "B", ".B1", "..B2", ".B3", "C"}},
        {"Alt-Tab on a third child", IndentFirst, {{1, 2}}, {"A", "B", ".B1", ".B2", "..B3", "C"}},
        {"Tab on two items", Indent, {{1}, {2}}, {"A", ".B", "..B1", "..B2", "..B3", ".C"}},
        {"Shift-Tab on a top-level item", Outdent, {{0}}, {"A", "B", ".B1", ".B2", ".B3", "C"}},
        {"Shift-Tab on a grandchild", Outdent, {{1, 0}}, {"A", "B", ".B2", ".B3", "B1", "C"}},
        {"Shift-Tab on two children", Outdent, {{1, 0}, {1, 2}}, {"A", "B", ".B2", "B1", "B3", "C"}},
        {"Delete three items", Delete, {{0}, {1, 1}, {2}}, {"B", ".B1", ".B3"}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        QList<std::shared_ptr<PDFOutline>> items;
        // All paths are resolved before the edit, since moving one item shifts the indexes that
        // lead to the others.
        for (const auto &path : each.items)
            items.append(at(root, path));
        if (each.edit == Indent || each.edit == IndentFirst)
            OVOutlineListEdits::indent(held.undo(), held.families().outlineCommands(), items, each.edit == IndentFirst);
        else if (each.edit == Outdent)
            OVOutlineListEdits::outdent(held.undo(), held.families().outlineCommands(), items);
        else
            OVOutlineListEdits::remove(held.undo(), held.families().outlineCommands(), items);
        EXPECT_EQ(labels(root), each.after);
        // An edit that moved nothing has left no step to undo.
        if (each.after == original)
            continue;
        held.undo().undoManager().undo();
        EXPECT_EQ(labels(root), original);
        // One undo has to cover all the items of the edit. It also hands the next case an
        // untouched tree, as root is shared by all the cases.
        EXPECT_FALSE(held.undo().undoManager().canUndo());
    }
}

TEST_F(OutlineEdits, readingOrderWalksTheTreeDepthFirst)
{
    QStringList forwards;
    for (auto each = nextOutline(*root); each; each = nextOutline(*each))
        forwards << each->label();
    EXPECT_EQ(forwards, QStringList({"A", "B", "B1", "B2", "B3", "C"}));
    QStringList backwards;
    // The backward walk ends at A: the root is the container, not an item, so it must not turn up
    // after the first child.
    for (auto each = lastDescendant(root); each; each = previousOutline(*each))
        backwards << each->label();
    EXPECT_EQ(backwards, QStringList({"C", "B3", "B2", "B1", "B", "A"}));
    EXPECT_EQ(lastDescendant(at(root, {0})), at(root, {0}));
}

TEST_F(OutlineEdits, insertedChildrenGoNextToTheItemsOfTheirPageOrOfAnEarlierOne)
{
    struct Case {
        const char *what;
        int page; // -1: appended
        QStringList after;
    };
    // P1 leads to page 1 and P3 to page 3; nothing leads to pages 0 and 2.
    const Case cases[] = {
        {"no page", -1, {"P1", ".Q", "P3", "X", "Y"}},
        {"a page with an item", 3, {"P1", ".Q", "X", "Y", "P3"}},
        {"a page after one with an item", 2, {"P1", ".X", ".Y", ".Q", "P3"}},
        {"a page before every item", 0, {"P1", ".Q", "P3", "X", "Y"}},
    };
    // The nearest item at or before the page decides the place. For page 3 that is P3 itself, and
    // X and Y go in front of it as siblings. For page 2 it is P1, which leads to an earlier page,
    // so they become its first children, ahead of Q. With no page, or none early enough, they are
    // appended to the root.
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        root = item({}, {leadingTo("P1", 1), leadingTo("P3", 3)});
        root->childAtIndex(0)->insertChildAtIndex(item("Q"), 0);
        held.pages().masterPDFDocument().setOutlineRoot(root);
        // This root merely carries the items: X and Y are inserted, while it does not appear in
        // the result.
        const auto source = item({}, {item("X"), item("Y")});
        const auto page = each.page < 0 ? nullptr : held.pages().masterPDFDocument().pageAtIndex(each.page);
        insertOutlineIntoOutlineNearPage(held.pages(), held.families().outlineCommands(), source, root, page);
        EXPECT_EQ(labels(root), each.after);
        // Every branch is undone, the one that finds no item too.
        while (held.undo().undoManager().canUndo())
            held.undo().undoManager().undo();
        EXPECT_EQ(labels(root), QStringList({"P1", ".Q", "P3"}));
    }
}

} // namespace
