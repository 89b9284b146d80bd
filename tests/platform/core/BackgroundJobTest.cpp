/*
 * Checks that a job's reports reach the main thread in order, that waiting cannot starve a pool,
 * and that exceptions reach the waiter.
 */
#include "platform/core/BackgroundJob.h"

#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(BackgroundJob, ReportsOnTheMainThreadInOrderAndStopsRunningAtItsFinish)
{
    QStringList heard;
    bool runningAtFinish = true;
    BackgroundJob job([&](const BackgroundJob::Context &context) {
        for (int step = 1; step <= 3; ++step)
            context.report([&heard, step] { heard.append(QString::number(step)); });
        context.finish([&] {
            heard.append(QStringLiteral("end"));
            runningAtFinish = job.isRunning();
        });
    });
    job.start();
    // The finish callback needs this thread's event loop, which has not run yet, so the job still
    // counts as running even if its work is done.
    EXPECT_TRUE(job.isRunning());
    QTRY_COMPARE(heard, QStringList({"1", "2", "3", "end"}));
    EXPECT_FALSE(runningAtFinish);
}

// A job waiting on a pool thread for another job of that pool lends its
// thread: with one thread only, waiting would otherwise last for ever.
TEST(BackgroundJob, AWaitOnAFullPoolLetsTheAwaitedJobRun)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    bool innerRan = false, returnedInTime = false;
    BackgroundJob outer([&](const BackgroundJob::Context &) {
        BackgroundJob inner([&](const BackgroundJob::Context &) { innerRan = true; });
        inner.start(&pool);
        // The outer job holds the pool's one thread here. The time limit turns a starved inner job
        // into a false result.
        returnedInTime = inner.wait(10000);
    });
    outer.start(&pool);
    EXPECT_TRUE(outer.wait());
    EXPECT_TRUE(returnedInTime);
    EXPECT_TRUE(innerRan);
}

TEST(BackgroundJob, AWaitHandsOnWhatTheWorkThrew)
{
    BackgroundJob job([](const BackgroundJob::Context &) { throw std::runtime_error("unreadable"); });
    job.start();
    // The exception is thrown on a pool thread and comes out of wait() on this one.
    EXPECT_THROW(job.wait(), std::runtime_error);
}

} // namespace
