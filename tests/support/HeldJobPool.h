#pragma once

#include "platform/core/BackgroundJob.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <utility>

// Keeps every thread of the background jobs' pool busy, so that a job
// started meanwhile does none of its work until release() (or until this
// goes).
class HeldJobPool
{
public:
    HeldJobPool() : m_threads(BackgroundJob::sharedPool().maxThreadCount())
    {
        for (int thread = 0; thread < m_threads; ++thread)
            BackgroundJob::sharedPool().start([held = m_held] { held->acquire(); });
    }
    ~HeldJobPool() { release(); }
    HeldJobPool(const HeldJobPool &) = delete;
    HeldJobPool &operator=(const HeldJobPool &) = delete;

    void release() { m_held->release(std::exchange(m_threads, 0)); }
    // Releases the pool and waits until what was queued meanwhile has run.
    bool releaseAndWait(int msecs = 30000)
    {
        release();
        return BackgroundJob::sharedPool().waitForDone(msecs);
    }

private:
    std::shared_ptr<QSemaphore> m_held = std::make_shared<QSemaphore>();
    int m_threads;
};
