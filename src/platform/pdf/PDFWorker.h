#pragma once

#include "platform/core/MainThread.h"

#include <atomic>
#include <functional>
#include <memory>

// What a worker shares with the main thread: whether it still runs, as the
// main thread sees it, and whether it was cancelled.
struct PDFWorkerState {
    bool running = false; // main thread only
    std::atomic<bool> cancelled = false;
};

// Work of the kit on the thread pool, owned and driven by the main thread.
// Once cancelled (or destroyed) it reports nothing more, even what it had
// already queued; nothing it does waits for the main thread.
class PDFWorker
{
public:
    virtual ~PDFWorker();

    PDFWorker(const PDFWorker &) = delete;
    PDFWorker &operator=(const PDFWorker &) = delete;

    void start();
    void cancel();
    // True from start until the work reported its end or was cancelled.
    bool isRunning() const;

protected:
    // task runs on the pool with state, which it reports through.
    PDFWorker(std::shared_ptr<PDFWorkerState> state, std::function<void()> task);

    // Queues report to the main thread, where it runs unless the work was
    // cancelled in the meantime.
    template <typename State>
    static void report(const std::shared_ptr<State> &state, std::function<void(State &)> report)
    {
        performOnMainThread([state, report = std::move(report)] {
            if (!state->cancelled)
                report(*state);
        });
    }

private:
    std::shared_ptr<PDFWorkerState> m_state;
    std::function<void()> m_task;
};
