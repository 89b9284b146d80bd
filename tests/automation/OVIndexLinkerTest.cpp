#include "AutomationFixtures.h"
#include "document/DocumentCommandFixtures.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVIndexLinker.h"
#include "automation/OVPageLabelLookup.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cfloat>

namespace {

// An index on the first page, then pages labelled 1, 2 ... each with a
// heading naming its number.
class IndexLinking : public LinkedPages
{
public:
    explicit IndexLinking(const QStringList &entries, int pageCount = 20)
        : LinkedPages(TextPdfBuilder::pageOfLines(entries), pageCount, QStringLiteral("Topic %1"))
    {
    }

    int run() { return OVIndexLinker(made.document, request).run(); }

    // The pages the links lead to, in the order they were made.
    QList<int> targets()
    {
        QList<int> all;
        for (const auto &link : links())
            all.append(targetOf(*link));
        return all;
    }
    // The text under a link.
    QString textOf(const PDFAnnotationLink &link)
    {
        return made.page(0)->selectionForRect(link.bounds())->string().trimmed();
    }
};

TEST(IndexLinking, referencesAreReadFromTheEndUpToTheFirstWordThatIsNoLabel)
{
    AutomationDocument made({pageSaying("x"), pageSaying("y"), pageSaying("z")}, {"12", "15", "iv"});
    const auto labels = OVPageLabelLookup::pagesByLabel(made.master());
    using Reference = OVIndexLinker::Reference;
    struct Case {
        QString entry;
        QList<Reference> references;
    };
    const Case cases[] = {
        {"Apples, 12, 15", {{"15", 12}, {"12", 8}}},
        {"Apples 12\u201315", {{"15", 10}, {"12", 7}}},
        {"Preface, iv,", {{"iv", 9}}},
        {"Pears, see Apples", {}},
        {"iv, 12", {{"12", 4}}},
        {" iv", {}},
        {"12, 15", {{"15", 4}, {"12", 0}}},
        {"Chapter 12 again, 15", {{"15", 18}}},
        {"", {}},
    };
    for (const Case &each : cases)
        EXPECT_EQ(OVIndexLinker::references(each.entry, labels), each.references) << each.entry.toStdString();
}

TEST(IndexLinking, eachPageNumberOfAnEntryLinksToItsPage)
{
    struct Case {
        QStringList entries;
        QString specialTerm;
        QList<int> targets; // in the order the links are made
        QStringList texts;  // under the links
    };
    const Case cases[] = {
        {{"Apples, 12, 15"}, {}, {15, 12}, {"15", "12"}},
        {{"Pears, see Apples"}, {}, {}, {}},
        {{"Plums, 3, see also Pears 7"}, QStringLiteral("see also"), {3}, {"3"}},
        // A line ending in a comma runs on to the next one.
        {{"Quinces, 4,", "9"}, {}, {9, 4}, {"9", "4"}},
    };
    for (const Case &each : cases) {
        IndexLinking run(each.entries);
        run.request.indexSpecialTerm = each.specialTerm;
        run.run();
        EXPECT_EQ(run.targets(), each.targets) << each.entries.join('/').toStdString();
        QStringList texts;
        for (const auto &link : run.links())
            texts.append(run.textOf(*link));
        EXPECT_EQ(texts, each.texts) << each.entries.join('/').toStdString();
    }
}

TEST(IndexLinking, aRepeatedNumberIsLinkedWhereItStands)
{
    IndexLinking run({"Apples, 15, 5"});
    run.run();
    const auto links = run.links();
    ASSERT_EQ(links.size(), 2);
    // The link of 5 lies right of the link of 15, not over the 5 within it.
    EXPECT_GT(links[0]->bounds().left(), links[1]->bounds().right());
}

TEST(IndexLinking, wholeMatchCoversTheEntryThroughItsFirstNumber)
{
    IndexLinking run({"Apples, 12, 15"});
    run.request.linkWholeMatch = true;
    run.run();
    QStringList texts;
    for (const auto &link : run.links())
        texts.append(run.textOf(*link));
    EXPECT_EQ(texts, QStringList({"15", "Apples, 12"}));
}

TEST(IndexLinking, guessedDestinationsPointAtTheEntrysWordsOnTheTargetPage)
{
    IndexLinking run({"Topic, 6", "Missing, 7"});
    run.request.guessTargetPoints = true;
    run.run();
    const auto links = run.links();
    ASSERT_EQ(links.size(), 2);
    const auto page = run.made.page(6);
    const QRectF topic = page->selectionForRect(QRectF(90, 670, 300, 20))->boundsForPage(page.get());
    EXPECT_NEAR(links[0]->destination()->point().x(), topic.x() - 4, 0.01);
    EXPECT_NEAR(links[0]->destination()->point().y(), topic.bottom() + 4, 0.01);
    EXPECT_EQ(links[1]->destination()->point(), QPointF(FLT_MAX, 792));
}

TEST(IndexLinking, theRunIsOneUndoStepCountingTheEntriesLinked)
{
    IndexLinking run({"Apples, 12, 15", "Pears, see Apples", "Plums, 3"});
    EXPECT_EQ(run.run(), 2);
    UndoManager &undo = run.made.held.undo().undoManager();
    EXPECT_EQ(undo.undoActionName(), "Link Index Entries To Target Pages");
    undo.undo();
    EXPECT_TRUE(run.links().isEmpty());
    EXPECT_FALSE(undo.canUndo());
}

// The Edit menu and the window's state follow the step, not each link: a
// long index told them once per link.
TEST(IndexLinking, theUndoHistoryIsToldAsOftenForManyLinksAsForOne)
{
    const auto toldFor = [](const QStringList &entries) {
        IndexLinking run(entries);
        QSignalSpy told(&run.made.held.undo().undoManager(), &UndoManager::changed);
        run.run();
        return told.count();
    };
    EXPECT_EQ(toldFor({"Apples, 1, 2, 3, 4", "Pears, 5, 6, 7", "Plums, 8, 9, 10, 11, 12"}), toldFor({"Apples, 1"}));
}

// The view draws the page of a long index again once, when its links are
// all made, not once for each link.
TEST(IndexLinking, thePageOfManyLinksIsDrawnAgainOnce)
{
    RecordingEditingView view;
    IndexLinking run({"Apples, 1, 2, 3, 4", "Pears, 5, 6, 7", "Plums, 8, 9, 10, 11, 12"});
    run.made.held.setEditingView(&view);
    EXPECT_EQ(run.run(), 3);
    EXPECT_EQ(run.links().size(), 12);
    EXPECT_EQ(view.changedAnnotationPages, QList<OVPDFPage *>({run.made.master().orvelPageAtIndex(0).get()}));
}

TEST(IndexLinking, anInvalidSpecialTermIsRefusedWithAReason)
{
    EXPECT_TRUE(OVIndexLinker::specialTermError(QString()).isEmpty());
    EXPECT_TRUE(OVIndexLinker::specialTermError(QStringLiteral("see( also)?")).isEmpty());
    EXPECT_FALSE(OVIndexLinker::specialTermError(QStringLiteral("see (also")).isEmpty());
}

} // namespace
