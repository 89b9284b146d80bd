/*
 * Checks the helpers that search an outline for items leading to given pages and those that
 * redirect or rename an item with undo. The fixture loads a three-page document and installs a
 * small tree that mixes direct destinations with go-to actions and hides one item under a
 * collapsed parent. The tests then call the helpers with the document's page, undo and notice
 * parts, and compare the tree or the signals before and after undo.
 */
#include "DocumentTestFixtures.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentSignals.h"
#include "document/PDFOutline_Extensions.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <gtest/gtest.h>

namespace {

// Gives the item either a destination or an action that wraps it, not both, so each lookup path
// can be tested by itself.
std::shared_ptr<PDFOutline> itemOn(const QString &label, const std::shared_ptr<PDFPage> &page, bool throughAction)
{
    auto item = std::make_shared<PDFOutline>();
    item->setLabel(label);
    auto destination = std::make_shared<PDFDestination>(page, QPointF(10, 20));
    if (throughAction)
        item->setAction(std::make_shared<PDFActionGoTo>(destination));
    else
        item->setDestination(destination);
    return item;
}

// Keeps the order of the items, so comparing label lists also checks the order of the search.
QStringList labels(const std::vector<std::shared_ptr<PDFOutline>> &items)
{
    QStringList list;
    for (const auto &item : items)
        list.append(item->label());
    return list;
}

// Three pages; an outline whose items lead to the second page at every depth,
// through a destination or a go-to action, under a collapsed parent too.
class OutlineHelpers : public ::testing::Test
{
protected:
    // The setup sits here and not in a constructor because ASSERT_TRUE returns from the function,
    // which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(3, QSizeF(200, 300))));
        held.undo().undoManager().setGroupsByEvent(false);
        second = held.pages().masterPDFDocument().orvelPageAtIndex(1);
        const auto third = held.pages().masterPDFDocument().orvelPageAtIndex(2);
        root = std::make_shared<PDFOutline>();
        auto outer = itemOn(QStringLiteral("outer"), second, false);
        auto folded = itemOn(QStringLiteral("folded"), third, false);
        // Collapsing affects display alone as far as the search goes: the child added next must
        // still be found.
        folded->setIsOpen(false);
        folded->insertChildAtIndex(itemOn(QStringLiteral("inner"), second, true), 0);
        outer->insertChildAtIndex(folded, 0);
        root->insertChildAtIndex(outer, 0);
        // The finished tree is outer (second page) holding folded (third), which holds inner
        // (second), followed by last (second).
        root->insertChildAtIndex(itemOn(QStringLiteral("last"), second, true), 1);
        held.pages().masterPDFDocument().setOutlineRoot(root);
    }

    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    std::shared_ptr<OVPDFPage> second;
    std::shared_ptr<PDFOutline> root;
};

} // namespace

TEST_F(OutlineHelpers, itemsLeadingToAPageAreFoundOuterFirstUnderCollapsedParentsToo)
{
    // The walk goes depth first with parents ahead of children. It passes over folded, which leads
    // elsewhere, but still descends into it to reach inner.
    EXPECT_EQ(labels(collectOutlinesDestinedToPage(root, *second)), QStringList({"outer", "inner", "last"}));
    const auto third = held.pages().masterPDFDocument().pageAtIndex(2);
    // One call serves several pages and groups the matches by page pointer, here one item for the
    // third page and three for the second.
    const OVOutlinesByPage both = collectOutlinesDestinedToPages(root, {second.get(), third.get()});
    EXPECT_EQ(labels(both.at(third.get())), QStringList({"folded"}));
    EXPECT_EQ(both.at(second.get()).size(), 3u);
    EXPECT_TRUE(collectOutlinesDestinedToPage(root, *held.pages().masterPDFDocument().pageAtIndex(0)).empty());
    // The index counts from zero and is resolved through the action. The root leads nowhere and
    // gives -1.
    EXPECT_EQ(indexOfDestinationPage(*root->childAtIndex(1)), 1);
    EXPECT_EQ(indexOfDestinationPage(*root), -1);
}

TEST_F(OutlineHelpers, redirectingKeepsTheWayAnItemLeadsAndUndoes)
{
    const auto first = held.pages().masterPDFDocument().orvelPageAtIndex(0);
    const auto there = std::make_shared<PDFDestination>(first, QPointF(1, 2));
    const auto outer = root->childAtIndex(0);
    const auto last = root->childAtIndex(1);
    undoableRedirectOutline(held.pages(), held.undo(), held.viewLink(), outer, there);
    undoableRedirectOutline(held.pages(), held.undo(), held.viewLink(), last, there);
    // An item with a direct destination takes the new one as it is and gains no action, while last
    // keeps leading through a go-to action.
    EXPECT_EQ(outer->destination(), there);
    EXPECT_FALSE(outer->action());
    ASSERT_TRUE(std::dynamic_pointer_cast<PDFActionGoTo>(last->action()));
    EXPECT_EQ(destinationOfOutline(*last)->page(), first);
    EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());

    // Empties the undo stack, so the test does not depend on how many steps a redirect registers.
    while (held.undo().undoManager().canUndo())
        held.undo().undoManager().undo();
    EXPECT_EQ(destinationOfOutline(*outer)->page(), second);
    EXPECT_EQ(destinationOfOutline(*last)->page(), second);
}

TEST_F(OutlineHelpers, anInspectorHearsOfALabelChangedAndUndone)
{
    const auto outer = root->childAtIndex(0);
    std::vector<QVariant> heard;
    // Connected before the rename, so both the change and its undo are heard.
    QObject::connect(&held.notices().documentSignals(), &DocumentSignals::objectAttributesChanged,
                     [&heard](const QVariant &object) { heard.push_back(object); });
    undoableSetLabel(held.pages(), held.undo(), held.viewLink(), outer, QStringLiteral("renamed"));
    EXPECT_EQ(outer->label(), "renamed");
    held.undo().undoManager().undo();
    EXPECT_EQ(outer->label(), "outer");
    // One signal for the rename and one for the undo, each carrying the item itself, so a listener
    // can match it by pointer.
    ASSERT_EQ(heard.size(), 2u);
    for (const QVariant &object : heard)
        EXPECT_EQ(object.value<std::shared_ptr<PDFOutline>>(), outer);
}
