/*
 * Builds small PDF documents whose first page is a table of contents, runs the outline generator
 * on that page and checks the outline that results. One fixture supplies printed lines, from which
 * levels, labels and target pages are worked out; the other lays link annotations over the lines
 * and lets the links give the destinations. Both hold a document and a request and make a new
 * generator from the two for each run, so a test changes the request first and runs afterwards.
 * Results are read back from the outline root, the undo manager and the change signals.
 */
#include "AutomationFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVOutlineGenerator.h"
#include "document/DocumentSignals.h"
#include "document/OutlineCommands.h"
#include "document/PDFOrvelDocumentSession.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cfloat>

namespace {

// A table of contents on the first page and the pages it names, labelled
// i, 1, 2 ... after it.
class Generation
{
public:
    // Makes pageCount + 1 pages, since the contents page comes first. With the default labels the
    // page labelled n therefore sits at index n, which the tests rely on when they compare a
    // destination with page(n).
    Generation(const Page &contents, int pageCount, QStringList labels = {})
        : made(pages(contents, pageCount), labels.isEmpty() ? numbered(pageCount) : labels)
    {
        // Start and end are both index 0, so entries are read from the contents page alone and not
        // from the text of the pages after it.
        request.start = 0;
        request.end = 0;
        request.areas = {kWholePage};
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    }

    // Takes the request as it stands at the call, so edits made after construction count. The
    // result is the number of items inserted, 0 when no line yields one.
    int run()
    {
        OVOutlineGenerator generator(made.document, request);
        return generator.insertTableOfContentsItems(generator.tableOfContentsItems(), generator.pointsOnPages());
    }
    std::shared_ptr<PDFOutline> root() { return made.master().outlineRoot(); }
    std::shared_ptr<PDFOutline> item(int index) { return root()->childAtIndex(index); }

    static QList<Page> pages(const Page &contents, int count)
    {
        QList<Page> all{contents};
        for (int index = 1; index <= count; ++index)
            all.append(pageOfLinesAt({{"Page text", 0}, {QStringLiteral("Heading %1").arg(index), 0}}));
        return all;
    }
    static QStringList numbered(int count)
    {
        QStringList labels{"i"};
        for (int index = 1; index <= count; ++index)
            labels.append(QString::number(index));
        return labels;
    }

    AutomationDocument made;
    OVOutlineGenerationRequest request;
};

TEST(OutlineGeneration, levelsFollowTheLeftMarginsWithinTheTolerance)
{
    // Margins 40 and 41 count as one level, as do 20 and 22, while the step from 20 to 40 opens a
    // new one. "Four" at 22 therefore goes back to the root.
    Generation run(pageOfLinesAt({{"One 1", 20}, {"Two 2", 40}, {"Three 3", 41}, {"Four 4", 22}}), 4);
    EXPECT_EQ(run.run(), 4);
    EXPECT_EQ(outlineLabels(run.root()), QStringList({"One", ".Two", ".Three", "Four"}));
}

TEST(OutlineGeneration, levelsFollowTheNumbering)
{
    struct Case {
        QStringList lines;
        // Each leading dot is one level below the root, so ".1.1 Aims" is the label "1.1 Aims" on
        // the second level.
        QStringList outline;
    };
    const Case cases[] = {
        {{"1 Scope 1", "1.1 Aims 2", "1.2 Means 3", "2 Results 4"},
         {"1 Scope", ".1.1 Aims", ".1.2 Means", "2 Results"}},
        // A skipped level nests under the nearest shallower item.
        {{"1 Scope 1", "1.1.1 Detail 2", "1.2 Means 3", "2 Results 4"},
         {"1 Scope", ".1.1.1 Detail", ".1.2 Means", "2 Results"}},
        {{"1 Scope 1", "1.1 Aims 2", "1.1.1 Detail 3", "2 Results 4", "2.1.1 Deep 4", "2.2 Wide 4"},
         {"1 Scope", ".1.1 Aims", "..1.1.1 Detail", "2 Results", ".2.1.1 Deep", ".2.2 Wide"}},
        {{"1 Scope 1", "1.1.1.1 Deep 2", "1.1.2 Mid 3", "1.2 Near 4"},
         {"1 Scope", ".1.1.1.1 Deep", ".1.1.2 Mid", ".1.2 Near"}},
    };
    for (const Case &each : cases) {
        QList<std::pair<QString, double>> lines;
        // Every line gets the same margin of 0, so only the numbers can produce levels.
        for (const QString &line : each.lines)
            lines.append({line, 0});
        Generation run(pageOfLinesAt(lines), 4);
        run.request.indentationStyle = int(OVOutlineIndentationStyle::Numbering);
        EXPECT_EQ(run.run(), each.lines.size());
        EXPECT_EQ(outlineLabels(run.root()), each.outline) << each.lines.join(" / ").toStdString();
    }
}

TEST(OutlineGeneration, oneLevelPutsEveryItemUnderTheRoot)
{
    Generation run(pageOfLinesAt({{"One 1", 20}, {"Two 2", 40}}), 2);
    // Margins 20 and 40 would nest "Two" under "One" if the levels came from them.
    run.request.indentationStyle = 2;
    run.run();
    EXPECT_EQ(outlineLabels(run.root()), QStringList({"One", "Two"}));
}

TEST(OutlineGeneration, aChapterLineJoinsTheNextAndLeadsToItsPage)
{
    // "Chapter" ends in no page number, so it is put in front of the next line instead of becoming
    // an item. The 12 is taken as the page and left out of the label, while the 1 stays in it.
    Generation run(pageOfLinesAt({{"Chapter", 0}, {"1 Beginnings 12", 0}}), 12);
    EXPECT_EQ(run.run(), 1);
    EXPECT_EQ(outlineLabels(run.root()), QStringList({"Chapter 1 Beginnings"}));
    EXPECT_EQ(run.item(0)->destination()->page(), run.made.page(12));
}

// Each line's look-ahead is read once: as many lines as a long contents
// holds take no longer than reading them.
TEST(OutlineGeneration, chapterLinesUnderTheDefaultTermsLeadToThePagesTheyEndWith)
{
    for (const int count : {30, 300}) {
        SCOPED_TRACE(count);
        ChapterContents contents(count);
        OVOutlineGenerator generator(contents.made.document, contents.request);
        ASSERT_EQ(generator.insertTableOfContentsItems(generator.tableOfContentsItems(), {}), count);
        const auto root = contents.made.master().outlineRoot();
        // A wrong count ends the test here, before the loop asks for children that do not exist.
        ASSERT_EQ(root->numberOfChildren(), count);
        for (int k = 1; k <= count; ++k) {
            EXPECT_EQ(root->childAtIndex(k - 1)->label(), ChapterContents::label(k));
            EXPECT_EQ(root->childAtIndex(k - 1)->destination()->page(), contents.made.page(contents.pageOf(k))) << k;
        }
    }
}

TEST(OutlineGeneration, aLabelOnTwoPagesLeadsToTheLater)
{
    // Indexes 1 and 3 both carry the label "A".
    Generation run(pageSaying("Appendix ........ A"), 3, {"i", "A", "2", "A"});
    run.run();
    EXPECT_EQ(run.item(0)->destination()->page(), run.made.page(3));
}

TEST(OutlineGeneration, destinationsPointAtTheHeadingWhenGuessedElseAtTheTopOfThePage)
{
    // Page 2 holds the text "Heading 2", page 3 has no "Missing", and no page is labelled 99. The
    // lines thus cover a heading found, a heading not found and a page not found.
    Generation run(pageOfLinesAt({{"Heading 2 ..... 2", 0}, {"Missing ..... 3", 0}, {"Nowhere ..... 99", 0}}), 3);
    run.request.guessTargetPoints = true;
    // Lines without a page are dropped unless a later one gives them one.
    EXPECT_EQ(run.run(), 2);
    const auto found = run.item(0)->destination();
    const QRectF heading = run.made.page(2)->selectionForRect(QRectF(90, 670, 300, 20))->boundsForPage(run.made.page(2).get());
    EXPECT_EQ(found->page(), run.made.page(2));
    // The point lies 4 to the left of the heading and 4 above it. PDF coordinates grow upwards, so
    // bottom(), which is y plus height, is the upper edge here.
    EXPECT_NEAR(found->point().x(), heading.x() - 4, 0.01);
    EXPECT_NEAR(found->point().y(), heading.bottom() + 4, 0.01);
    const auto missing = run.item(1)->destination();
    EXPECT_EQ(missing->page(), run.made.page(3));
    EXPECT_EQ(missing->point(), QPointF(FLT_MAX, 792));
}

// The outline list reloads once for the whole run, and once for its undo and
// its redo, however many items it made.
TEST(OutlineGeneration, oneUndoRemovesEveryItemAndRedoBringsThemBackEachToldOnce)
{
    Generation run(pageOfLinesAt({{"One 1", 20}, {"Two 2", 40}, {"Three 3", 20}}), 3);
    UndoManager &undo = run.made.held.undo().undoManager();
    // The spy counts only signals sent after its creation, so it has to exist before the run.
    QSignalSpy told(&run.made.held.notices().documentSignals(), &DocumentSignals::outlineChanged);
    run.run();
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(undo.undoActionName(), "Create outline from Table of Contents");
    undo.undo();
    EXPECT_EQ(told.count(), 2);
    EXPECT_TRUE(outlineLabels(run.root()).isEmpty());
    // Nothing left to undo shows that the three items went in as one step.
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_EQ(told.count(), 3);
    EXPECT_EQ(outlineLabels(run.root()), QStringList({"One", ".Two", "Three"}));
    // A change after the run is told at once again.
    run.made.held.families().outlineCommands().removeOutline(run.item(0), true);
    EXPECT_EQ(told.count(), 4);
}

TEST(OutlineGeneration, aRunWithNoLinesLeavesNoStep)
{
    Generation run(pageSaying("no"), 1);
    EXPECT_EQ(run.run(), 0);
    EXPECT_FALSE(run.made.held.undo().undoManager().canUndo());
}

TEST(OutlineGeneration, aRunKeepsItsSettingsForTheNext)
{
    Generation run(pageSaying("One 1"), 1);
    run.request.evenPageOffset = 12;
    run.request.guessTargetPoints = true;
    // Storing needs no run before it.
    OVOutlineGenerator(run.made.document, run.request).storeSettings();
    const auto &session = run.made.held.settings().session();
    EXPECT_EQ(session.outlineGenerationInterestingRects, QList<QRectF>({kWholePage}));
    EXPECT_EQ(session.evenPagesOffset, 12);
    EXPECT_TRUE(session.guessOutlineTargetPoints);
    // first() must not be called on an empty list, so the size is asserted before it is used.
    ASSERT_EQ(session.outlineGenerationSpecialTerms.size(), 2);
    EXPECT_NE(session.outlineGenerationSpecialTerms.first(), run.request.specialTerms.first());
}

// Links over the lines of a table of contents.
class LinkGeneration : public ::testing::Test
{
protected:
    LinkGeneration()
        : made(Generation::pages(contents(), 4), Generation::numbered(4))
    {
        request.start = 0;
        request.end = 0;
        // Covers x from 50 to 450 and y from 400 to 750.
        request.areas = {QRectF(50, 400, 400, 350)};
    }
    // Lines 30 points apart, so that the text read under a link is its own.
    static Page contents()
    {
        Page page;
        page.lines = {Line{"Introduction ........ 2", QPointF(100, 700)}, Line{"Methods", QPointF(100, 670)},
                      Line{"Results", QPointF(120, 640)}};
        return page;
    }
    std::shared_ptr<PDFAnnotationLink> link(const QRectF &bounds, int target)
    {
        // This local hides the member of the same name, which is why the document is reached
        // through this->made.
        auto made = std::make_shared<PDFAnnotationLink>(bounds);
        made->setDestination(std::make_shared<PDFDestination>(this->made.page(target), QPointF(10, 20)));
        this->made.page(0)->addAnnotation(made);
        return made;
    }
    QStringList run()
    {
        OVOutlineGenerator(made.document, request).insertItemsFromLinks();
        return outlineLabels(made.master().outlineRoot());
    }

    AutomationDocument made;
    OVOutlineGenerationRequest request;
};

TEST_F(LinkGeneration, linksSideBySideAreReadLeftFirstAndStackedOnesTopDown)
{
    // The links are added in an order other than the expected one, so the result cannot come from
    // the order of the annotations.
    link(QRectF(99, 637, 60, 42), 3); // "Methods" and "Results", the later one of the two
    link(QRectF(250, 697, 150, 20), 2); // right of it, higher
    link(QRectF(99, 697, 60, 14), 1); // "Introduction", above
    request.indentationStyle = int(OVOutlineIndentationStyle::OneLevel);
    const QStringList labels = run();
    ASSERT_EQ(labels.size(), 3);
    // The links to pages 1 and 3 share the x range 99 to 159 and are read top down. The link to
    // page 2 starts at x 250, so it comes last although it is higher than the one to page 3.
    EXPECT_EQ(made.master().outlineRoot()->childAtIndex(0)->destination()->page(), made.page(1));
    EXPECT_EQ(made.master().outlineRoot()->childAtIndex(1)->destination()->page(), made.page(3));
    EXPECT_EQ(made.master().outlineRoot()->childAtIndex(2)->destination()->page(), made.page(2));
}

TEST_F(LinkGeneration, anItemKeepsItsLinksDestinationAndTheTextUnderIt)
{
    link(QRectF(99, 696, 300, 14), 4);
    // The leader dots and the printed 2 are dropped from the label. That 2 has no say in the
    // target either, as the link leads to page 4.
    EXPECT_EQ(run(), QStringList({"Introduction"}));
    const auto destination = made.master().outlineRoot()->childAtIndex(0)->destination();
    EXPECT_EQ(destination->page(), made.page(4));
    EXPECT_EQ(destination->point(), QPointF(10, 20));
    EXPECT_EQ(made.held.undo().undoManager().undoActionName(), "Create outline from links");
}

TEST_F(LinkGeneration, aLinkPartlyOutsideTheAreasIsNotUsed)
{
    // Spans x 20 to 320 while the area starts at 50, so 30 points stick out on the left.
    link(QRectF(20, 696, 300, 14), 1);
    EXPECT_TRUE(run().isEmpty());
    EXPECT_FALSE(made.held.undo().undoManager().canUndo());
}

TEST_F(LinkGeneration, aLinkOverNoTextGetsAnEmptyLabelAndTheOthersKeepTheirs)
{
    link(QRectF(99, 696, 300, 14), 1);
    link(QRectF(99, 720, 300, 10), 2); // above the first line, over nothing
    link(QRectF(99, 666, 100, 14), 3);
    // The empty label holds the place of the topmost link; leaving it out would shift the labels
    // after it by one link.
    EXPECT_EQ(run(), QStringList({"", "Introduction", "Methods"}));
}

} // namespace
