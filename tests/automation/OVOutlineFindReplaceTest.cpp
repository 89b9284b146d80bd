/*
 * Checks find, replace and batch indentation over a small outline, with the panel driven directly
 * and no window. Each case builds a fresh FindReplace, which holds a one-page document, a list
 * that stands in for the outline view's selection, and the panel joined to both. The panel reads
 * the selection to know where to start and writes it back when it finds something, so successive
 * calls in a test depend on each other through the list. Results are judged by the returned
 * outcome, the labels of the whole outline and the undo history.
 */
#include "AutomationFixtures.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVOutlineFindReplace.h"

#include <gtest/gtest.h>

namespace {

// Builds the tree from the inside out: children are made first and then inserted at their own
// index, so the order of the argument list is the reading order. The root is an item without a
// label.
std::shared_ptr<PDFOutline> item(const QString &label, QList<std::shared_ptr<PDFOutline>> children = {})
{
    auto made = std::make_shared<PDFOutline>();
    made->setLabel(label);
    for (int index = 0; index < children.size(); ++index)
        made->insertChildAtIndex(children[index], index);
    return made;
}

// A list that remembers what is selected.
class List : public OVOutlineListSelection
{
public:
    std::shared_ptr<PDFOutline> selectedOutline() const override { return selected; }
    void selectOutline(const std::shared_ptr<PDFOutline> &item) override { selected = item; }

    // Shared by both sides: tests set it to choose the starting item, and the panel sets it
    // through selectOutline. It starts as null, which means nothing is selected.
    std::shared_ptr<PDFOutline> selected;
};

// A document whose outline is given, with the panel pointed at it.
class FindReplace
{
public:
    explicit FindReplace(const std::shared_ptr<PDFOutline> &root) : made({pageSaying("text")})
    {
        // The outline goes in before the panel is given the document, so the panel meets the
        // finished tree.
        made.master().setOutlineRoot(root);
        panel.setDocument(made.held.automationParts(), &list);
    }
    // One label for each item in reading order, with a full stop in front for each level of depth:
    // the child of a top-level item reads ".Part two".
    QStringList labels() { return outlineLabels(made.master().outlineRoot()); }
    UndoManager &undo() { return made.held.undo().undoManager(); }

    AutomationDocument made;
    // Declared before the panel, which gets its address, so it is destroyed after the panel.
    List list;
    OVOutlineFindReplace panel;
};

// Reading order is Part one, Part two, Preface, Part three. As children of the root they are 0, 2
// and 1 for Part one, Part three and Preface; Part two sits below Part one.
std::shared_ptr<PDFOutline> chapters()
{
    return item({}, {item("Part one", {item("Part two")}), item("Preface"), item("Part three")});
}

TEST(OutlineFindReplace, replaceAllNumbersTheItemsInReadingOrder)
{
    struct Case {
        QString replacement;
        QStringList labels;
    };
    // The counter is written $[first,step]. With $[3,-1] the three matches get 3, 2 and 1; with
    // $[0,5] they get 0, 5 and 10. Preface does not match and uses up no number.
    const Case cases[] = {
        {"Chapter $[1,1]", {"Chapter 1 one", ".Chapter 2 two", "Preface", "Chapter 3 three"}},
        {"Chapter $[3,-1]", {"Chapter 3 one", ".Chapter 2 two", "Preface", "Chapter 1 three"}},
        {"$[0,5]:", {"0: one", ".5: two", "Preface", "10: three"}},
        {"Part", {"Part one", ".Part two", "Preface", "Part three"}},
    };
    for (const Case &each : cases) {
        FindReplace run(chapters());
        const auto outcome = run.panel.replaceAll({"Part", each.replacement});
        EXPECT_EQ(run.labels(), each.labels) << each.replacement.toStdString();
        // Replacing Part by Part leaves every label as it was, which counts as nothing replaced
        // and must not leave an undo step behind.
        if (each.replacement == "Part") {
            EXPECT_EQ(outcome.status, "Nothing replaced.");
            EXPECT_TRUE(outcome.beep);
            EXPECT_FALSE(run.undo().canUndo());
            continue;
        }
        EXPECT_EQ(outcome.status, "Replaced matches in 3 outlines.");
        EXPECT_EQ(run.undo().undoActionName(), "Replace in all outlines");
        // A single undo has to restore all three labels, and nothing may remain to undo after it.
        run.undo().undo();
        EXPECT_EQ(run.labels(), QStringList({"Part one", ".Part two", "Preface", "Part three"}));
        EXPECT_FALSE(run.undo().canUndo());
    }
}

TEST(OutlineFindReplace, aLabelThatStillMatchesIsReplacedOnce)
{
    FindReplace run(chapters());
    // The new label "Part Part one" matches the pattern again, so a replacement that ran until no
    // match was left would never end.
    run.panel.replaceAll({"Part", "Part Part", true});
    EXPECT_EQ(run.labels(), QStringList({"Part Part one", ".Part Part two", "Preface", "Part Part three"}));
}

TEST(OutlineFindReplace, aSingleReplaceWritesTheCounterAsTyped)
{
    for (bool regex : {false, true}) {
        FindReplace run(chapters());
        // Child 2 of the root is Part three. Part one and Part two match as well but stay, because
        // a single replace works on the selected item only.
        run.list.selected = run.made.master().outlineRoot()->childAtIndex(2);
        const auto outcome = run.panel.replace({"Part", "Chapter $[1,1]", regex});
        EXPECT_EQ(outcome.status, "One or more matches replaced.");
        EXPECT_EQ(run.labels(), QStringList({"Part one", ".Part two", "Preface", "Chapter $[1,1] three"}));
        EXPECT_EQ(run.undo().undoActionName(), "Replace in outline");
    }
}

TEST(OutlineFindReplace, aReplacementThatChangesNothingReportsIt)
{
    struct Case {
        OVOutlineFindReplace::Query query;
        QString status;
    };
    // Nothing is selected in these cases, so Preface is not replaced although the outline holds
    // it. The unclosed group is reported even so. An empty status stands for that message, which
    // is compared by a part of its text.
    const Case cases[] = {
        {{"z*", "", true}, "Nothing replaced."},
        {{"Preface", "Foreword"}, "Nothing replaced."},
        {{"(Part", "x", true}, {}},
    };
    for (const Case &each : cases) {
        FindReplace run(chapters());
        const auto outcome = run.panel.replace(each.query);
        EXPECT_FALSE(outcome.done);
        EXPECT_TRUE(outcome.beep);
        if (!each.status.isEmpty())
            EXPECT_EQ(outcome.status, each.status);
        else
            EXPECT_TRUE(outcome.status.contains("not a valid regular expression")) << outcome.status.toStdString();
        EXPECT_EQ(run.labels(), QStringList({"Part one", ".Part two", "Preface", "Part three"}));
    }
}

TEST(OutlineFindReplace, findingWalksTheItemsInReadingOrderBothWays)
{
    FindReplace run(chapters());
    const auto root = run.made.master().outlineRoot();
    // The last field is what lets the lower-case "part" find labels written with a capital.
    const OVOutlineFindReplace::Query query{"part", {}, false, true};
    QStringList found;
    // The first step starts without a selection. The next two go on from the item just found,
    // passing Preface, and the fourth finds nothing and leaves Part three selected: the search
    // does not wrap round.
    for (int step = 0; step < 4; ++step) {
        const QString status = run.panel.findNext(query).status;
        found << status + " " + run.list.selected->label();
    }
    EXPECT_EQ(found, QStringList({"Next match found. Part one", "Next match found. Part two",
                                  "Next match found. Part three", "No next match found. Part three"}));
    // Going back from Part three passes Preface and reaches the nested Part two.
    EXPECT_EQ(run.panel.findPrevious(query).status, "Previous match found.");
    EXPECT_EQ(run.list.selected->label(), "Part two");

    // Backwards with nothing selected: the first item is tested first.
    run.list.selected = nullptr;
    EXPECT_TRUE(run.panel.findPrevious(query).done);
    EXPECT_EQ(run.list.selected, root->childAtIndex(0));
    EXPECT_EQ(run.panel.findPrevious(query).status, "No previous match found.");
}

TEST(OutlineFindReplace, replaceAndFindTellsBothOutcomes)
{
    FindReplace run(chapters());
    const auto root = run.made.master().outlineRoot();
    run.list.selected = root->childAtIndex(0);
    EXPECT_EQ(run.panel.replaceAndFind({"Part", "Section"}).status, "Match replaced and next match found.");
    EXPECT_EQ(run.list.selected->label(), "Part two");
    // Preface does not match, so nothing is replaced, yet the search goes on from it to Part
    // three. The next call replaces that one and finds nothing after it. The last call stands on
    // "Section three", which no longer matches; Part two still would, but it lies before the
    // selection.
    run.list.selected = root->childAtIndex(1);
    EXPECT_EQ(run.panel.replaceAndFind({"Part", "Section"}).status, "Nothing replaced but next match found.");
    EXPECT_EQ(run.panel.replaceAndFind({"Part", "Section"}).status, "Match replaced but no next match found.");
    EXPECT_EQ(run.panel.replaceAndFind({"Part", "Section"}).status, "Nothing replaced and no next match found.");
}

TEST(OutlineFindReplace, batchIndentationMovesTheMatchingItems)
{
    using Action = OVOutlineFindReplace::IndentAction;
    struct Case {
        const char *what;
        std::shared_ptr<PDFOutline> root;
        QString find;
        Action action;
        QString status;
        QStringList labels;
    };
    // In "indent" both items end up below A: once x B has moved, A is the item before x C.
    // Outdented items land behind their former parent in their old order. With following siblings,
    // x A takes B and C and x D takes E, which makes three moves, and x D itself stays at the top.
    const Case cases[] = {
        {"indent", item({}, {item("A"), item("x B"), item("x C")}), "x", Action::Indent, "2 indentations performed.",
         {"A", ".x B", ".x C"}},
        {"indent a first child", item({}, {item("x A"), item("B")}), "x", Action::Indent, "Action had no effect.",
         {"x A", "B"}},
        {"outdent", item({}, {item("A", {item("x B"), item("C"), item("x D")})}), "x", Action::Outdent,
         "2 outdentations performed.", {"A", ".C", "x B", "x D"}},
        {"outdent a top-level item", item({}, {item("x A")}), "x", Action::Outdent, "Action had no effect.", {"x A"}},
        {"indent following siblings", item({}, {item("x A"), item("B"), item("C"), item("x D"), item("E")}), "x",
         Action::IndentFollowingSiblings, "3 sibling indentations performed.", {"x A", ".B", ".C", "x D", ".E"}},
        {"one sibling", item({}, {item("x A"), item("B")}), "x", Action::IndentFollowingSiblings,
         "1 sibling indentation performed.", {"x A", ".B"}},
    };
    // Looked up by the numeric value of the action, so the order here has to follow that of the
    // enumeration.
    const char *stepNames[] = {"Batch outline action: Indent Following Siblings", "Batch outline action: Indent",
                               "Batch outline action: Outdent"};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        FindReplace run(each.root);
        const QStringList before = run.labels();
        const auto outcome = run.panel.applyIndentationAction({each.find}, each.action);
        EXPECT_EQ(outcome.status, each.status);
        EXPECT_FALSE(outcome.beep);
        EXPECT_EQ(run.labels(), each.labels);
        // An action without effect leaves no undo step, and it does not beep either.
        if (!outcome.done) {
            EXPECT_FALSE(run.undo().canUndo());
            continue;
        }
        EXPECT_EQ(run.undo().undoActionName(), stepNames[int(each.action)]);
        run.undo().undo();
        EXPECT_EQ(run.labels(), before);
    }
}

TEST(OutlineFindReplace, aPanelWithoutDocumentDoesNothing)
{
    // setDocument is not called here, so both calls must cope without a document.
    OVOutlineFindReplace panel;
    EXPECT_FALSE(panel.find({"x"}, false));
    EXPECT_FALSE(panel.replaceAll({"x", "y"}).done);
}

} // namespace
