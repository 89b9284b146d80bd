#pragma once

#include "platform/core/BackgroundJob.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <utility>

// Keeps every thread of a pool (the background jobs' unless told) busy, so
// that a job started on it meanwhile does none of its work until release()
// (or until this goes).
class HeldJobPool
{
public:
    explicit HeldJobPool(QThreadPool &pool = BackgroundJob::sharedPool())
        : m_pool(pool), m_threads(pool.maxThreadCount())
    {
        for (int thread = 0; thread < m_threads; ++thread)
            m_pool.start([held = m_held, holding = m_holding] {
                holding->release();
                held->acquire();
            });
        // Held once every thread is: a job asked for later cannot take a
        // thread ahead of a holder still queued.
        m_holding->acquire(m_threads);
    }
    ~HeldJobPool() { release(); }
    HeldJobPool(const HeldJobPool &) = delete;
    HeldJobPool &operator=(const HeldJobPool &) = delete;

    void release() { m_held->release(std::exchange(m_threads, 0)); }
    // Releases the pool and waits until what was queued meanwhile has run.
    bool releaseAndWait(int msecs = 30000)
    {
        release();
        return m_pool.waitForDone(msecs);
    }

private:
    QThreadPool &m_pool;
    std::shared_ptr<QSemaphore> m_held = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_holding = std::make_shared<QSemaphore>();
    int m_threads;
};
