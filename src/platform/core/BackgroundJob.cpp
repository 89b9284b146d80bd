/*
 * Runs a work function on a pool thread and brings its reports to the main thread. The job, the
 * runnable, each Context and each queued report hold the same State, so it outlives a job
 * destroyed while its work goes on. cancel only sets flags there: queued reports test them when
 * their turn comes, and the work must poll. wait sleeps until the runnable marks the work as
 * returned, which it does after a throw too.
 */
#include "platform/core/BackgroundJob.h"

#include "platform/core/MainThread.h"
#include "platform/core/ThreadHandOff.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

struct BackgroundJob::Context::State {
    std::atomic<bool> running = false;
    std::atomic<bool> cancelled = false;
    std::mutex lock;
    std::condition_variable returned;
    bool hasReturned = false; // under lock
    std::exception_ptr thrown; // under lock
};

bool BackgroundJob::Context::isCancelled() const
{
    return m_state->cancelled;
}

const std::atomic<bool> &BackgroundJob::Context::cancelledFlag() const
{
    return m_state->cancelled;
}

void BackgroundJob::Context::report(std::function<void()> fn) const
{
    performOnMainThread([state = m_state, fn = std::move(fn)] {
        if (!state->cancelled)
            fn();
    });
}

void BackgroundJob::Context::finish(std::function<void()> fn) const
{
    performOnMainThread([state = m_state, fn = std::move(fn)] {
        if (state->cancelled)
            return;
        state->running = false;
        fn();
    });
}

BackgroundJob::BackgroundJob(Work work)
    : m_state(std::make_shared<Context::State>()), m_work(std::move(work))
{
}

BackgroundJob::~BackgroundJob()
{
    cancel();
}

namespace {

// Runs the work once on a thread of the pool.
class JobRunnable : public QRunnable
{
public:
    using State = BackgroundJob::Context::State;
    JobRunnable(std::shared_ptr<State> state, BackgroundJob::Work work)
        : m_state(std::move(state)), m_work(std::move(work))
    {
    }

    void run() override
    {
        threadHandOffReceived(this);
        // An exception must not leave run on a pool thread; it is kept for wait to rethrow on the
        // waiting one.
        std::exception_ptr thrown;
        try {
            m_work(BackgroundJob::Context(m_state));
        } catch (...) {
            thrown = std::current_exception();
        }
        // Work that ended without finishing (cancelled, or failed) stops
        // running after its last report.
        performOnMainThread([state = m_state] { state->running = false; });
        // Set under the lock, so a waiter cannot test hasReturned, miss the change and then sleep
        // through the notification.
        std::lock_guard locker(m_state->lock);
        m_state->hasReturned = true;
        m_state->thrown = thrown;
        m_state->returned.notify_all();
    }

private:
    std::shared_ptr<State> m_state;
    BackgroundJob::Work m_work;
};

} // namespace

QThreadPool &BackgroundJob::sharedPool()
{
    // Never destroyed: quitting does not wait for work nobody waits for.
    static QThreadPool *const pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(QThread::idealThreadCount());
        return threads;
    }();
    return *pool;
}

void BackgroundJob::start(QThreadPool *pool, int priority)
{
    m_pool = pool ? pool : &sharedPool();
    // Set before the runnable is queued, or fast work could finish first and have its false
    // overwritten.
    m_state->running = true;
    auto *runnable = new JobRunnable(m_state, m_work);
    // Comes before the pool gets the runnable, which it may run and delete at once.
    threadHandOffSent(runnable);
    m_pool->start(runnable, priority);
}

void BackgroundJob::cancel()
{
    m_state->cancelled = true;
    m_state->running = false;
}

bool BackgroundJob::isRunning() const
{
    return m_state->running;
}

bool BackgroundJob::wait(int msecs)
{
    // A pool thread waiting for work queued in its own pool would hold the place that work needs:
    // with one thread, neither could go on. releaseThread lets the pool start another meanwhile.
    const bool lendsItsPlace = m_pool && m_pool->contains(QThread::currentThread());
    if (lendsItsPlace)
        m_pool->releaseThread();
    std::unique_lock locker(m_state->lock);
    const auto hasReturned = [this] { return m_state->hasReturned; };
    bool returned = true;
    if (msecs < 0)
        m_state->returned.wait(locker, hasReturned);
    else
        returned = m_state->returned.wait_for(locker, std::chrono::milliseconds(msecs), hasReturned);
    // Null when the time ran out first. It stays in the state, so each later wait throws it again.
    const std::exception_ptr thrown = m_state->thrown;
    locker.unlock();
    // Done before the rethrow, or the pool would stay one thread too large.
    if (lendsItsPlace)
        m_pool->reserveThread();
    if (thrown)
        std::rethrow_exception(thrown);
    return returned;
}
