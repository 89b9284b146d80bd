/*
 * Checks generation as a run that works in the background and reports through signals. A test
 * fills a request, starts the run and then waits for its finished or cancelled signal while events
 * are processed; only then does it look at the outline or the links. The document is expected to
 * stay untouched until the run finishes, and the whole result to be a single undo step. Sources
 * covered are a table of contents, existing links and an index.
 */
#include "AutomationFixtures.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVOutlineGenerationRun.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A table of contents on the first page naming the ten pages after it.
class GenerationRun : public ::testing::Test
{
protected:
    GenerationRun() : made(pages(), labels())
    {
        // Start and end are both page 0, so the contents page is the only one read for lines. The
        // pages it names are visited later, to find the headings.
        request.start = 0;
        request.end = 0;
        request.areas = {kWholePage};
        request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
        request.guessTargetPoints = true;
    }
    static QList<Page> pages()
    {
        QList<std::pair<QString, double>> contents;
        // Holds an empty page at index 0 so that part N lands at index N. It is replaced once the
        // loop has gathered the lines of the contents.
        QList<Page> all{{}};
        for (int index = 1; index <= 10; ++index) {
            contents.append({QStringLiteral("Part %1 ..... %1").arg(index), 0});
            all.append(pageOfLinesAt({{"Text", 0}, {QStringLiteral("Part %1").arg(index), 0}}));
        }
        all[0] = pageOfLinesAt(contents);
        return all;
    }
    static QStringList labels()
    {
        // The contents page is labelled i, so that the label k belongs to the page of index k.
        QStringList all{"i"};
        for (int index = 1; index <= 10; ++index)
            all.append(QString::number(index));
        return all;
    }

    AutomationDocument made;
    OVOutlineGenerationRequest request;
};

TEST_F(GenerationRun, readsThePagesAheadTellsItsProgressAndInsertsOneStep)
{
    OVOutlineGenerationRun run(made.held.automationParts(), OVOutlineGenerationRun::Source::TableOfContents, request);
    QSignalSpy progress(&run, &OVOutlineGenerationRun::progress);
    QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
    run.start();
    EXPECT_TRUE(run.isRunning());
    // start() returns before anything is inserted; the items appear only while the wait below
    // processes events.
    EXPECT_TRUE(outlineLabels(made.master().outlineRoot()).isEmpty());
    ASSERT_TRUE(finished.wait(30000));
    // The signal carries the number of items made.
    EXPECT_EQ(finished.first().first().toInt(), 10);
    EXPECT_FALSE(run.isRunning());
    // The two stages count different things: one contents page is read, then ten target pages are
    // searched for their headings.
    EXPECT_EQ(progress.first().first().toString(), "Reading page 1 of 1");
    EXPECT_EQ(progress.last().first().toString(), "Finding headings: page 10 of 10");

    const auto root = made.master().outlineRoot();
    ASSERT_EQ(root->numberOfChildren(), 10);
    const auto last = root->childAtIndex(9)->destination();
    EXPECT_EQ(last->page(), made.page(10));
    EXPECT_LT(last->point().x(), 100); // the heading's place, not the unspecified one
    // One undo has to take away all ten items.
    made.held.undo().undoManager().undo();
    EXPECT_EQ(root->numberOfChildren(), 0);
}

TEST_F(GenerationRun, aCancelledRunInsertsNothing)
{
    OVOutlineGenerationRun run(made.held.automationParts(), OVOutlineGenerationRun::Source::TableOfContents, request);
    QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
    QSignalSpy cancelled(&run, &OVOutlineGenerationRun::cancelled);
    run.start();
    run.cancel();
    // The signal has come by the time cancel() returns, as no events are processed in between.
    EXPECT_EQ(cancelled.size(), 1);
    // Gives results still under way time to arrive, so that a late insertion would show in the
    // checks below.
    EXPECT_FALSE(finished.wait(500));
    EXPECT_TRUE(outlineLabels(made.master().outlineRoot()).isEmpty());
    EXPECT_FALSE(made.held.undo().undoManager().canUndo());
}

// Contents over contentsPages pages of two lines each: every line makes its
// item, in the order of the pages, and the run ends once.
void expectEveryItemInOrderFromContentsOver(int contentsPages)
{
    QList<Page> pages;
    QStringList labels;
    QStringList expected;
    for (int contentsPage = 0; contentsPage < contentsPages; ++contentsPage) {
        QList<std::pair<QString, double>> lines;
        // Contents page 0 names parts 1 and 2, page 1 names parts 3 and 4, and so on. An item out
        // of place therefore shows that pages were joined in the wrong order.
        for (int part = contentsPage * 2 + 1; part <= contentsPage * 2 + 2; ++part) {
            lines.append({QStringLiteral("Part %1 ..... %1").arg(part), 0});
            expected.append(QStringLiteral("Part %1").arg(part));
        }
        pages.append(pageOfLinesAt(lines));
        labels.append(QStringLiteral("c%1").arg(contentsPage + 1));
    }
    // The target pages follow the contents, so part N is the page of index contentsPages + N - 1.
    for (int part = 1; part <= contentsPages * 2; ++part) {
        pages.append(pageSaying("Text"));
        labels.append(QString::number(part));
    }
    AutomationDocument made(pages, labels);
    made.master().setOutlineRoot(std::make_shared<PDFOutline>());
    OVOutlineGenerationRequest request;
    request.start = 0;
    request.end = contentsPages - 1;
    request.areas = {kWholePage};
    request.specialTerms = OVOutlineGenerationSpecialTerm::defaultTerms();
    OVOutlineGenerationRun run(made.held.automationParts(), OVOutlineGenerationRun::Source::TableOfContents, request);
    QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
    run.start();
    ASSERT_TRUE(finished.wait(60000));
    // A second finished signal would make this wait succeed, so the run must end exactly once.
    EXPECT_FALSE(finished.wait(200));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(outlineLabels(made.master().outlineRoot()), expected);
    // Looks at part 6, whose page has the index contentsPages + 5. At two parts to a page, this
    // needs at least three contents pages.
    EXPECT_EQ(made.master().outlineRoot()->childAtIndex(5)->destination()->page(), made.page(contentsPages + 5));
}

// A few pages are read by one worker.
TEST(GenerationRunOverPages, contentsOverSeveralPagesMakeEveryItemInOrder)
{
    expectEveryItemInOrderFromContentsOver(3);
}

// Enough pages for two workers, each reading every other page and
// reporting in its own order.
TEST(GenerationRunOverPages, contentsReadByTwoWorkersMakeEveryItemInOrder)
{
    expectEveryItemInOrderFromContentsOver(200);
}

// Three hundred chapter lines are read in slices between which the window
// answers: Cancel in one of them ends the run with nothing made; left alone
// the run makes an item for every line.
TEST(GenerationRunOverChapters, cancelActsWhileTheLinesAreReadAndEveryLineMakesItsItemOtherwise)
{
    ChapterContents contents(300);
    {
        // The inner block destroys the cancelled run before a second one starts on the same
        // document.
        OVOutlineGenerationRun run(contents.made.held.automationParts(),
                                   OVOutlineGenerationRun::Source::TableOfContents, contents.request);
        QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
        QSignalSpy cancelled(&run, &OVOutlineGenerationRun::cancelled);
        QStringList told;
        QObject::connect(&run, &OVOutlineGenerationRun::progress, [&run, &told](const QString &status) {
            told.append(status);
            // Cancels from within the run's own progress signal, so the run has to cope with being
            // ended while it is still reporting.
            if (status.startsWith(QStringLiteral("Reading line")))
                run.cancel();
        });
        run.start();
        ASSERT_TRUE(cancelled.wait(30000));
        EXPECT_EQ(told.last(), "Reading line 100 of 300");
        EXPECT_FALSE(finished.wait(500));
        EXPECT_EQ(told.last(), "Reading line 100 of 300");
        EXPECT_TRUE(outlineLabels(contents.made.master().outlineRoot()).isEmpty());
        EXPECT_FALSE(contents.made.held.undo().undoManager().canUndo());
    }
    OVOutlineGenerationRun run(contents.made.held.automationParts(), OVOutlineGenerationRun::Source::TableOfContents,
                               contents.request);
    QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
    run.start();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.first().first().toInt(), 300);
    const auto root = contents.made.master().outlineRoot();
    EXPECT_EQ(root->childAtIndex(299)->label(), ChapterContents::label(300));
    // Children count from 0, so index 299 is chapter 300.
    EXPECT_EQ(root->childAtIndex(299)->destination()->page(), contents.made.page(contents.pageOf(300)));
}

TEST_F(GenerationRun, linksAreReadThroughTheSameRun)
{
    request.end = -1;
    OVOutlineGenerationRun run(made.held.automationParts(), OVOutlineGenerationRun::Source::Links, request);
    QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
    run.start();
    ASSERT_TRUE(finished.wait(30000));
    // The pages hold text but no links. The run still finishes in the usual way and reports 0.
    EXPECT_EQ(finished.first().first().toInt(), 0);
}

// The pages of an index, as published, often link their numbers already:
// the run reads those links while it reads the text, and its own go above
// them, as one step that leaves them when undone.
TEST(IndexLinkingRun, thePagesOwnLinksStayBeneathTheNewOnesAndOutliveTheirUndo)
{
    // Tells the page's own link from the new ones once the undo is done.
    const QRectF ownBounds(10, 10, 20, 20);
    // Outlives the block below, so the document is written out, dropped and opened again from its
    // bytes. Only then are the annotations of the page still unread when the run starts.
    QByteArray bytes;
    {
        AutomationDocument drawn(
            {TextPdfBuilder::pageOfLines({"Apples, 2", "Pears, 3"}), pageSaying("x"), pageSaying("y"), pageSaying("z")});
        auto own = std::make_shared<PDFAnnotationLink>(ownBounds);
        own->setDestination(std::make_shared<PDFDestination>(drawn.page(3), QPointF(0, 100)));
        drawn.page(0)->addAnnotation(own);
        bytes = drawn.master().dataRepresentation();
    }
    AutomationDocument made(bytes, {"i", "1", "2", "3"});
    // The precondition of the whole test: had the links been read already, the run would not be
    // the one to read them.
    ASSERT_FALSE(made.page(0)->hasReadAnnotations());
    OVOutlineGenerationRequest request;
    request.start = 0;
    request.end = 0;
    request.areas = {kWholePage};
    OVOutlineGenerationRun run(made.held.automationParts(), OVOutlineGenerationRun::Source::IndexLinks, request);
    QSignalSpy finished(&run, &OVOutlineGenerationRun::finished);
    run.start();
    ASSERT_TRUE(finished.wait(30000));
    // Counts the two entries linked and leaves out the link that was there before.
    EXPECT_EQ(finished.first().first().toInt(), 2);

    const auto targets = [&made] {
        QList<int> all;
        for (const auto &annotation : made.page(0)->annotations()) {
            // The cast is unchecked and holds because the page carries link annotations only. A
            // link without a destination is listed as -1.
            const auto destination = std::static_pointer_cast<PDFAnnotationLink>(annotation)->destination();
            all.append(destination ? made.master().indexForPage(destination->page().get()) : -1);
        }
        return all;
    };
    // The page's own link to page 3 comes first, then Apples to page 2 and Pears to page 3. Later
    // annotations lie above earlier ones.
    EXPECT_EQ(targets(), QList<int>({3, 2, 3}));
    made.held.undo().undoManager().undo();
    EXPECT_EQ(targets(), QList<int>({3}));
    EXPECT_EQ(made.page(0)->annotations().first()->bounds(), ownBounds);
}

} // namespace
