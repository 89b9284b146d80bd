/*
 * Checks the run that replaces rotated pages by upright ones looking the same, on small PDFs put
 * together here. start leaves the reading and turning to a worker; the pages are then replaced one
 * by one in the document, with the signals turning, progressed and finished on the way. A test
 * that edits or cancels right after start, before it waits for finished, therefore acts before any
 * page is replaced. Covered are the progress told, cancelling, links and bookmarks that lead to a
 * replaced page, and edits made during the run.
 */
#include "DocumentTestFixtures.h"
#include "document/OVRotatedPagesNormaliser.h"
#include "support/HeldJobPool.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentSignals.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOutline_Extensions.h"
#include "document/PageCommands.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// count letter pages, each a blue bar over its lower left corner; the pages
// at rotated say /Rotate 90.
QByteArray pagesPDF(int count, const QList<int> &rotated)
{
    QByteArray kids;
    // Object n sits at index n - 1: the catalog is 1, the page tree 2, the content stream shared
    // by the pages 3. The tree stays blank until the numbers of its pages are known.
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", {},
                                 PDFFixtures::stream("0 0 1 rg 10 10 300 50 re f")};
    for (int page = 0; page < count; ++page) {
        // The first page finds three objects in the list and so becomes object 4.
        const int number = int(objects.size()) + 1;
        kids += QByteArray::number(number) + " 0 R ";
        objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R"
                       + QByteArray(rotated.contains(page) ? " /Rotate 90" : "") + " >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>";
    return PDFFixtures::rawPDF(objects);
}

// firstPages(21) gives 0 to 20, so of 25 pages the last four stay upright.
QList<int> firstPages(int count)
{
    QList<int> pages;
    for (int page = 0; page < count; ++page)
        pages.append(page);
    return pages;
}

class Normalising : public ::testing::Test
{
protected:
    void load(int count, const QList<int> &rotated)
    {
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(pagesPDF(count, rotated)));
        for (int index = 0; index < count; ++index) {
            page(index)->setLabel(QStringLiteral("p%1").arg(index + 1));
            // A replaced page gets a changed source name and one left alone keeps it, which lets
            // the tests tell them apart.
            page(index)->setSourceName(QStringLiteral("scan %1").arg(index + 1));
        }
    }
    std::shared_ptr<OVPDFPage> page(int index) { return held.pages().masterPDFDocument().orvelPageAtIndex(index); }
    QList<int> rotations()
    {
        QList<int> list;
        // The count is read from the document each time, as a test may have removed pages.
        for (int index = 0; index < held.pages().masterPDFDocument().pageCount(); ++index)
            list.append(page(index)->rotation());
        return list;
    }
    // Runs until the last page is replaced; true when it ran.
    bool run()
    {
        // Listens before start, so a finish sent from within it is not missed. wait notices only
        // signals that come after it is called, hence the look at the count first. After 30
        // seconds without a signal the result is false.
        QSignalSpy finished(&normaliser, &OVRotatedPagesNormaliser::finished);
        if (!normaliser.start())
            return false;
        return finished.count() > 0 || finished.wait(30000);
    }

    // The normaliser is built from held, so it is declared after it and destroyed before it.
    TestDefaults test;
    FakeImposer imposer;
    HeldOrvelDocument held{test.defaults, &imposer};
    OVRotatedPagesNormaliser normaliser{held.pages(), held.notices()};
};

} // namespace

TEST_F(Normalising, longRunsTellTheirProgressPageByPage)
{
    struct Case {
        int rotated;
        QStringList texts;
    };
    QStringList counting;
    for (int done = 1; done <= 21; ++done)
        counting.append(QStringLiteral("Unrotating %1 of 21 rotated pages").arg(done));
    counting.append(QString());
    // The text starts at 21 rotated pages: 20 are replaced without a word, while 21 give one text
    // per page and a blank one at the end.
    const QList<Case> cases = {{0, {}}, {20, {}}, {21, counting}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.rotated);
        load(25, firstPages(each.rotated));
        QSignalSpy texts(&held.notices().documentSignals(), &DocumentSignals::progressTextChanged);
        // A file with no page to turn is not read again.
        ASSERT_EQ(run(), each.rotated > 0);
        EXPECT_EQ(normaliser.total(), each.rotated);
        QStringList shown;
        // A spy keeps one list of arguments per signal; the text is the first argument.
        for (const auto &text : texts)
            shown.append(text.first().toString());
        EXPECT_EQ(shown, each.texts);
        EXPECT_EQ(rotations(), QList<int>(25, 0));
        // The replacing is not a step of the user's, so it leaves nothing to undo.
        EXPECT_FALSE(held.undo().undoManager().canUndo());
    }
}

// A long file takes the worker seconds to read before it turns a page: the
// count is told as the run starts, and a cancel before the worker has
// anything leaves every page as it was read.
TEST_F(Normalising, aLongRunShowsItsCountAsItStartsAndCancelsBeforeTheWorkerReadsAnything)
{
    load(25, firstPages(21));
    // Holds the worker's job back until releaseAndWait, so it has to be made before start; the
    // cancel then surely comes first.
    HeldJobPool pool;
    QSignalSpy turning(&normaliser, &OVRotatedPagesNormaliser::turning);
    QSignalSpy finished(&normaliser, &OVRotatedPagesNormaliser::finished);
    ASSERT_TRUE(normaliser.start());
    EXPECT_TRUE(normaliser.showsProgress());
    ASSERT_EQ(turning.size(), 1);
    // No event has been handled since start, so this signal was sent from within it.
    EXPECT_EQ(turning.first(), (QVariantList{0, 21}));

    normaliser.cancel();
    EXPECT_FALSE(normaliser.isRunning());
    // cancel sends finished itself and does not wait for the worker.
    EXPECT_EQ(finished.size(), 1);
    ASSERT_TRUE(pool.releaseAndWait());
    // Delivers whatever the worker may have queued. The counts below stay at 1, so nothing that
    // arrives late is told or applied.
    QCoreApplication::processEvents();
    EXPECT_EQ(turning.size(), 1);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(rotations(), QList<int>(21, 90) + QList<int>(4, 0));
    EXPECT_EQ(page(0)->sourceName(), QStringLiteral("scan 1"));
    EXPECT_FALSE(held.pages().masterPDFDocument().isDirty());
    EXPECT_FALSE(held.undo().undoManager().canUndo());
}

// The count is told as the run starts, then each page turned and replaced.
TEST_F(Normalising, theCountAndEachPageTurnedAreToldBeforeAnyIsReplaced)
{
    load(25, firstPages(21));
    QStringList told, expected;
    // Turning is told 22 times, from 0 to 21, and replacing 22 times after that: the last page is
    // turned before the first is replaced.
    for (int turned = 0; turned <= 21; ++turned)
        expected.append(QStringLiteral("turned %1 of 21").arg(turned));
    expected.append(QStringLiteral("replaced 0 of 21"));
    for (int done = 1; done <= 21; ++done)
        expected.append(QStringLiteral("replaced %1 of 21").arg(done));
    // The lambdas refer to a local list and the normaliser outlives it, so the run has to end
    // within the test.
    QObject::connect(&normaliser, &OVRotatedPagesNormaliser::turning, &normaliser, [&](int turned, int total) {
        // showsProgress must already be true at the very first signal, not just once start has
        // returned.
        if (told.isEmpty()) {
            EXPECT_TRUE(normaliser.showsProgress());
        }
        told.append(QStringLiteral("turned %1 of %2").arg(turned).arg(total));
    });
    QObject::connect(&normaliser, &OVRotatedPagesNormaliser::progressed, &normaliser, [&](int done, int total) {
        told.append(QStringLiteral("replaced %1 of %2").arg(done).arg(total));
    });
    ASSERT_TRUE(run());
    EXPECT_EQ(told, expected);
}

TEST_F(Normalising, aReplacedPageKeepsItsPlaceLabelAndWhatLedToIt)
{
    load(3, {1});
    // Holding the old page keeps it alive, so its replacement cannot come to lie at the same
    // address and pass for it.
    const auto old = page(1);
    auto root = std::make_shared<PDFOutline>();
    auto item = std::make_shared<PDFOutline>();
    item->setDestination(std::make_shared<PDFDestination>(old, QPointF(100, 700)));
    // The bookmark sits one level further down, so looking at the root's own children would not
    // find it.
    auto parent = std::make_shared<PDFOutline>();
    parent->insertChildAtIndex(item, 0);
    root->insertChildAtIndex(parent, 0);
    held.pages().masterPDFDocument().setOutlineRoot(root);
    auto link = std::make_shared<PDFAnnotationLink>(QRectF(10, 10, 50, 20));
    link->setDestination(std::make_shared<PDFDestination>(old, QPointF(300, 200)));
    page(0)->addAnnotation(link);
    // Read while the page is still rotated, to compare with its replacement afterwards.
    const QTransform oldPageSpace = old->transformForBox(PDFDisplayBox::Media);
    const QSizeF shown = old->sizeForBox(PDFDisplayBox::Media);

    ASSERT_TRUE(run());
    const auto fresh = page(1);
    ASSERT_NE(fresh, old);
    EXPECT_EQ(fresh->rotation(), 0);
    EXPECT_EQ(fresh->sizeForBox(PDFDisplayBox::Media), shown);
    EXPECT_EQ(fresh->label(), QStringLiteral("p2"));
    EXPECT_EQ(fresh->sourceName(), QStringLiteral("scan 2 (normalized)"));
    // The same spot of the page as the user sees it.
    const auto itemGoes = destinationOfOutline(*item);
    ASSERT_TRUE(itemGoes);
    EXPECT_EQ(itemGoes->page(), fresh);
    // The stored point itself may change along with the page's coordinates. What must agree is
    // where it lands, each point mapped by the transform of its own page.
    EXPECT_EQ(fresh->transformForBox(PDFDisplayBox::Media).map(itemGoes->point()),
              oldPageSpace.map(QPointF(100, 700)));
    // The link lies on page 0, which is not replaced itself, yet its target has to follow.
    EXPECT_EQ(link->destination()->page(), fresh);
    EXPECT_EQ(fresh->transformForBox(PDFDisplayBox::Media).map(link->destination()->point()),
              oldPageSpace.map(QPointF(300, 200)));
}

TEST_F(Normalising, aBookmarkFittingTheOldPageFitsTheNewOne)
{
    load(2, {1});
    // Neither coordinate is given, so there is no spot to turn, and the fit has to carry over as
    // it is.
    auto fits = std::make_shared<PDFDestination>(page(1), QPointF(kPDFDestinationUnspecifiedValue,
                                                                  kPDFDestinationUnspecifiedValue));
    fits->setFit(PDFDestinationFit::Fit, {});
    auto item = std::make_shared<PDFOutline>();
    item->setDestination(fits);
    auto root = std::make_shared<PDFOutline>();
    root->insertChildAtIndex(item, 0);
    held.pages().masterPDFDocument().setOutlineRoot(root);

    ASSERT_TRUE(run());
    ASSERT_TRUE(item->destination());
    // page(1) is looked up after the run, so this means the new page.
    EXPECT_EQ(item->destination()->page(), page(1));
    EXPECT_EQ(item->destination()->fit(), PDFDestinationFit::Fit);
}

TEST_F(Normalising, pagesRemovedOrMovedMeanwhileLeaveTheOthersReplacedRight)
{
    load(6, {0, 2, 3, 5});
    const int sourceOfRemoved = page(2)->sourcePageIndex();
    ASSERT_TRUE(normaliser.start());
    // The user acts before the turned pages are back.
    held.undo().undoManager().setGroupsByEvent(false);
    held.pages().pages().removeObjectFromPagesAtIndex(2);
    held.families().pageCommands().undoableMovePageFromIndexToIndex(4, 0);
    // Of p1 to p6, p3 is gone and p6 has moved to the front: p6, p1, p2, p4, p5. Positions noted
    // at the start would now hit the wrong pages. No event has been handled yet, so this is the
    // order before any replacement.
    QList<int> sources;
    for (int index = 0; index < held.pages().masterPDFDocument().pageCount(); ++index)
        sources.append(page(index)->sourcePageIndex());
    QSignalSpy finished(&normaliser, &OVRotatedPagesNormaliser::finished);
    ASSERT_TRUE(finished.wait(30000));

    EXPECT_EQ(rotations(), QList<int>(5, 0));
    QList<int> after;
    for (int index = 0; index < held.pages().masterPDFDocument().pageCount(); ++index)
        after.append(page(index)->sourcePageIndex());
    EXPECT_EQ(after, sources);
    // The removed page was a rotated one too; its turned version must not come back into the
    // document.
    EXPECT_FALSE(after.contains(sourceOfRemoved));
}

// A cancel stops before the next page. Pressed as the turned pages arrive
// (Escape waiting in the event queue), it is heard before the links of every
// page are read and any page is replaced.
TEST_F(Normalising, cancellingStopsBeforeTheNextPageAndKeepsWhatWasReplaced)
{
    // The first case cancels from within the signal for the third page, which leaves three
    // replaced. The second asks at progress 0 but through the event queue, so it passes only if
    // the normaliser goes back to the event loop before the first replacement.
    const struct {
        int at;
        bool waiting;
        int replaced;
    } cases[] = {{3, false, 3}, {0, true, 0}};
    for (const auto &each : cases) {
        SCOPED_TRACE(each.at);
        load(30, firstPages(30));
        // Ends the connection with its case. Otherwise the first lambda would still listen during
        // the second case and cancel at 3.
        QObject scope;
        QObject::connect(&normaliser, &OVRotatedPagesNormaliser::progressed, &scope, [&](int done) {
            if (done != each.at)
                return;
            if (each.waiting)
                QTimer::singleShot(0, &normaliser, &OVRotatedPagesNormaliser::cancel);
            else
                normaliser.cancel();
        });
        // A cancelled run sends finished as well, so run gives true here.
        ASSERT_TRUE(run());
        QList<int> expected(30, 90);
        for (int index = 0; index < each.replaced; ++index)
            expected[index] = 0;
        EXPECT_EQ(rotations(), expected);
        EXPECT_FALSE(normaliser.isRunning());
    }
}

TEST_F(Normalising, aPageTurnedWhileTheWorkerLooksStaysAsTheUserTurnedIt)
{
    load(3, {0, 1});
    ASSERT_TRUE(normaliser.start());
    // No event is handled between start and this line, so the turned page cannot have been put in
    // yet. It was made for a page at 90 degrees and no longer fits.
    page(1)->setRotation(180);
    QSignalSpy finished(&normaliser, &OVRotatedPagesNormaliser::finished);
    ASSERT_TRUE(finished.wait(30000));

    EXPECT_EQ(rotations(), (QList<int>{0, 180, 0}));
    EXPECT_EQ(page(0)->sourceName(), QStringLiteral("scan 1 (normalized)"));
    EXPECT_EQ(page(1)->sourceName(), QStringLiteral("scan 2"));
    // Two pages were rotated at the start; the one the user turned drops out of the count.
    EXPECT_EQ(normaliser.total(), 1);
}
