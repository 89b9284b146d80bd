#include "platform/core/MainThread.h"

#include <QCoreApplication>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs body on a fresh thread and keeps the main event loop turning until the
// thread has finished, so work queued to the main thread can run meanwhile.
void runOnWorker(const std::function<void()> &body)
{
    std::unique_ptr<QThread> worker(QThread::create(body));
    worker->start();
    // Not a QSignalSpy on finished: the worker emits it, and the spy's list
    // is not safe to fill from one thread while another waits on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, 5000));
    worker->wait();
}

} // namespace

TEST(MainThreadTest, mainThreadIsTheApplicationThread)
{
    EXPECT_TRUE(isMainThread());
    bool onWorker = true;
    runOnWorker([&] { onWorker = isMainThread(); });
    EXPECT_FALSE(onWorker);
}

TEST(MainThreadTest, runsAtOnceWhenAlreadyOnTheMainThread)
{
    bool ran = false;
    performOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(MainThreadTest, waitingCallFromWorkerHasRunOnTheMainThreadWhenItReturns)
{
    std::atomic<bool> ranOnMain = false;
    std::atomic<bool> seenByWorker = false;
    runOnWorker([&] {
        performOnMainThread([&] { ranOnMain = isMainThread(); }, true);
        seenByWorker = ranOnMain.load();
    });
    EXPECT_TRUE(seenByWorker);
}

TEST(MainThreadTest, queuedCallFromWorkerReturnsAtOnceAndRunsLaterOnTheMainThreadInOrder)
{
    std::vector<int> order;
    std::atomic<bool> allOnMain = true;
    // The main thread waits for the worker without turning its event loop:
    // a call that waited for the main thread would never return.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (int i = 0; i < 3; ++i)
            performOnMainThread([&, i] {
                allOnMain = allOnMain && isMainThread();
                order.push_back(i);
            });
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(order.empty());

    QTRY_COMPARE(order.size(), size_t(3));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(allOnMain);
}
