/*
 * Links the lines of a small table of contents to the pages they name and checks the links'
 * targets, bounds and destinations, along with the undo step and the settings left behind. A test
 * gives the contents lines and the number of pages, adjusts the request, calls run() and then
 * inspects the links on the first page. The expected bounds are measured from the page's own text
 * through boundsOfLine().
 */
#include "AutomationFixtures.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVContentsLinker.h"
#include "document/PDFOrvelDocumentSession.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// A table of contents on the first page, then pages labelled 1, 2 ...
class ContentsLinking : public LinkedPages
{
public:
    ContentsLinking(const QList<std::pair<QString, double>> &lines, int pageCount)
        : LinkedPages(pageOfLinesAt(lines), pageCount, QStringLiteral("Heading %1"))
    {
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    }

    int run() { return OVContentsLinker(made.document, request).run(); }

    QRectF boundsOfLine(int line)
    {
        const auto page = made.page(0);
        return page->selectionForRect(QRectF(0, 690 - 20 * line, 612, 20))->boundsForPage(page.get());
    }
};

TEST(ContentsLinking, eachLineLeadsToThePageItsLabelNames)
{
    struct Case {
        QString line;
        int target; // -1: no link
    };
    // The page number is found with or without a space after the leader: ".5" gives 5. The
    // document has no page labelled 99, so that line gets no link.
    const Case cases[] = {
        {"Heading ..... 3", 3},
        {"Leading stop .5", 5},
        {"Nowhere ..... 99", -1},
    };
    for (const Case &each : cases) {
        ContentsLinking run({{each.line, 0}}, 5);
        run.run();
        const auto links = run.links();
        if (each.target < 0) {
            EXPECT_TRUE(links.isEmpty()) << each.line.toStdString();
            continue;
        }
        ASSERT_EQ(links.size(), 1) << each.line.toStdString();
        EXPECT_EQ(run.targetOf(*links[0]), each.target) << each.line.toStdString();
        EXPECT_EQ(links[0]->destination()->point(), QPointF(FLT_MAX, 792));
    }
}

TEST(ContentsLinking, aLineWithoutAPageJoinsTheNext)
{
    ContentsLinking run({{"Chapter One", 0}, {"The Beginning ..... 2", 0}}, 3);
    run.request.specialTerms.clear();
    EXPECT_EQ(run.run(), 1);
    const auto links = run.links();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(run.targetOf(*links[0]), 2);
    // One link covers both lines. As y grows upwards, top() is the lower edge of the second line
    // and bottom() the upper edge of the first.
    EXPECT_NEAR(links[0]->bounds().top(), run.boundsOfLine(1).top(), 0.01);
    EXPECT_NEAR(links[0]->bounds().bottom(), run.boundsOfLine(0).bottom(), 0.01);
}

TEST(ContentsLinking, theLinkIsTheLineInsetVerticallyWithTheSameEdges)
{
    ContentsLinking run({{"Heading ..... 2", 0}}, 2);
    run.request.linkHeightInset = 2;
    run.run();
    ASSERT_EQ(run.links().size(), 1);
    const QRectF line = run.boundsOfLine(0);
    const QRectF link = run.links()[0]->bounds();
    EXPECT_DOUBLE_EQ(link.left(), line.left());
    EXPECT_DOUBLE_EQ(link.right(), line.right());
    // The inset of 2 is taken off above and below, so the height shrinks by 4 and the centre stays
    // where it was.
    EXPECT_NEAR(link.height(), line.height() - 4, 0.001);
    EXPECT_NEAR(link.center().y(), line.center().y(), 0.001);
}

TEST(ContentsLinking, aGuessedDestinationPointsAtTheHeading)
{
    ContentsLinking run({{"Heading 2 ..... 2", 0}}, 2);
    run.request.guessTargetPoints = true;
    run.run();
    ASSERT_EQ(run.links().size(), 1);
    const auto page = run.made.page(2);
    const QRectF heading = page->selectionForRect(QRectF(90, 670, 300, 20))->boundsForPage(page.get());
    const QPointF point = run.links()[0]->destination()->point();
    // The guessed point is set 4 points left of the heading and 4 above its upper edge, in place
    // of the fixed point that a plain link gets.
    EXPECT_NEAR(point.x(), heading.x() - 4, 0.01);
    EXPECT_NEAR(point.y(), heading.bottom() + 4, 0.01);
}

TEST(ContentsLinking, theUndoStepIsNamedAfterTheLinksMadeAndUndoesThemAll)
{
    struct Case {
        QList<std::pair<QString, double>> lines;
        QString name;
    };
    const Case cases[] = {
        {{{"One ..... 1", 0}}, "Link selection to corresponding page"},
        {{{"One ..... 1", 0}, {"Two ..... 2", 0}}, "Link selection to corresponding pages"},
    };
    for (const Case &each : cases) {
        ContentsLinking run(each.lines, 2);
        run.run();
        UndoManager &undo = run.made.held.undo().undoManager();
        // The name turns to the plural with the second link, yet a single undo still takes back
        // both.
        EXPECT_EQ(undo.undoActionName(), each.name);
        undo.undo();
        EXPECT_TRUE(run.links().isEmpty());
        EXPECT_FALSE(undo.canUndo());
    }
}

TEST(ContentsLinking, aRunWithoutLinksLeavesNoStepButKeepsItsSettings)
{
    ContentsLinking run({{"Nowhere ..... 99", 0}}, 2);
    run.request.linkHeightInset = 3;
    EXPECT_EQ(run.run(), 0);
    EXPECT_FALSE(run.made.held.undo().undoManager().canUndo());
    // The inset is stored in the session even when no line could be linked.
    EXPECT_EQ(run.made.held.settings().session().outlineGenerationLinkHeightInset, 3);
}

} // namespace
