#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThreadPool;

// Work done on a thread pool while the main thread goes on: every kind of
// background work (saving, exporting, finding, rendering) is one of these.
//
// The work gets a snapshot when the job is made, never the model, and hands
// its results to the main thread through Context::report, which queues them
// there. A job cancelled or destroyed reports nothing more, even what it had
// already queued; the work itself stops when it next looks at isCancelled(),
// and nothing waits for it. A thread that needs the work's result may wait()
// for it instead.
class BackgroundJob
{
public:
    // What the work sees of its job.
    class Context
    {
    public:
        bool isCancelled() const;
        // For code that polls a flag of its own kind (drawing a page).
        const std::atomic<bool> &cancelledFlag() const;
        // Runs fn on the main thread unless the job is cancelled by then.
        void report(std::function<void()> fn) const;
        // The work's last report: the job stops running just before fn.
        void finish(std::function<void()> fn) const;

        // Shared by the job, its work and its reports.
        struct State;
        explicit Context(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    private:
        std::shared_ptr<State> m_state;
    };
    using Work = std::function<void(const Context &)>;

    explicit BackgroundJob(Work work);
    // Cancels the job.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob &) = delete;
    BackgroundJob &operator=(const BackgroundJob &) = delete;

    // Once. Without a pool, on sharedPool(); a higher priority runs first.
    void start(QThreadPool *pool = nullptr, int priority = 0);
    // The jobs' own pool. Not Qt's global one: Qt's drawing splits images
    // over that pool and waits for the parts, even on the main thread, so
    // jobs that filled it would stall every window.
    static QThreadPool &sharedPool();
    void cancel();
    // True from start until the work finished or the job was cancelled.
    bool isRunning() const;
    // Blocks until the work returned or msecs passed (never, when negative),
    // and says whether it returned; rethrows what the work threw. A thread of
    // the job's pool that waits lends its place to other work meanwhile.
    bool wait(int msecs = -1);

    // Starts work, whose result done takes on the main thread unless the job
    // was cancelled or destroyed first.
    template <typename Result>
    static std::unique_ptr<BackgroundJob> start(std::function<Result(const Context &)> work,
                                                std::function<void(Result)> done)
    {
        auto job = std::make_unique<BackgroundJob>([work = std::move(work), done](const Context &context) {
            auto result = std::make_shared<Result>(work(context));
            context.finish([done, result] { done(std::move(*result)); });
        });
        job->start();
        return job;
    }

private:
    std::shared_ptr<Context::State> m_state;
    Work m_work;
    QThreadPool *m_pool = nullptr;
};
