/*
 * Builds text PDFs in memory and checks that PDFSelectionStringWorker arrives at the same string
 * as the selection itself, or stays silent once it is stopped. The worker takes a selection and a
 * pair of callbacks, and start() returns before the result is there. Its reports arrive through
 * the main thread's event loop, so a test has to run that loop before a Recorder holds anything.
 */
#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSelectionStringWorker.h"
#include "support/TextPdfBuilder.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<PDFDocument> numberedPages(int count)
{
    QList<TextPdfBuilder::Page> pages;
    for (int i = 0; i < count; ++i)
        pages.append(TextPdfBuilder::pageOfLines({QStringLiteral("page %1 begins").arg(i), "and ends"}));
    return PDFDocument::makeWithData(TextPdfBuilder::build(pages));
}

struct Recorder {
    QList<std::pair<int, int>> progress;
    std::optional<QString> finished;

    // The callbacks hold this Recorder's address, so it has to stay in place and outlive the
    // worker; the tests declare it first.
    PDFSelectionStringWorker::Reports reports()
    {
        return {[this](int done, int count) { progress.append({done, count}); },
                [this](const QString &text) { finished = text; }};
    }
};

// Delivers whatever the workers queued for the main thread.
void settle()
{
    // Waiting comes first: a job still running could queue a report after the events had been
    // processed, and the checks would miss it.
    BackgroundJob::sharedPool().waitForDone();
    QCoreApplication::processEvents();
}

} // namespace

// Whole pages, ranges and pages whose text the main thread read: the worker
// gathers what the selection's own string gives, reading only what it must.
TEST(SelectionStringWorker, GathersTheSelectionsStringPageByPage)
{
    const auto document = numberedPages(12);
    ASSERT_TRUE(document);
    QList<std::shared_ptr<PDFPage>> whole;
    for (int i = 0; i < 12; ++i) {
        if (i != 3)
            whole.append(document->pageAtIndex(i));
    }
    const std::shared_ptr<PDFSelection> selection = PDFSelection::selectionOfWholePages(whole);
    selection->addSelection(*document->pageAtIndex(3)->selectionForRange(5, 9)); // "3 begins\n"
    document->pageAtIndex(7)->string();

    Recorder recorder;
    PDFSelectionStringWorker worker(*selection, recorder.reports());
    EXPECT_EQ(worker.pageCount(), 12);
    // Of the 12 pages, page 3 was read to cut its range and page 7 by string(), which leaves 10.
    // Progress still counts to 12.
    EXPECT_EQ(worker.pagesToRead(), 10);
    worker.start();
    EXPECT_TRUE(worker.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.finished.has_value(); }, 20000));

    EXPECT_FALSE(worker.isRunning());
    EXPECT_EQ(*recorder.finished, selection->string());
    EXPECT_TRUE(recorder.finished->contains("page 2 begins\nand ends\n3 begins\npage 4 begins"));
    ASSERT_EQ(recorder.progress.size(), 12);
    EXPECT_EQ(recorder.progress.front(), std::pair(1, 12));
    EXPECT_EQ(recorder.progress.back(), std::pair(12, 12));
}

TEST(SelectionStringWorker, ReportsNothingOnceCancelledOrGone)
{
    const auto document = numberedPages(30);
    ASSERT_TRUE(document);
    const std::shared_ptr<PDFSelection> selection = document->selectionForEntireDocument();

    Recorder cancelled;
    PDFSelectionStringWorker worker(*selection, cancelled.reports());
    worker.start();
    worker.cancel();
    EXPECT_FALSE(worker.isRunning());

    Recorder destroyed;
    // The temporary pointer dies at the end of this statement, so the worker is destroyed right
    // after start().
    std::make_unique<PDFSelectionStringWorker>(*selection, destroyed.reports())->start();

    settle();
    EXPECT_TRUE(cancelled.progress.isEmpty());
    EXPECT_FALSE(cancelled.finished);
    EXPECT_TRUE(destroyed.progress.isEmpty());
    EXPECT_FALSE(destroyed.finished);
}
