#pragma once

#include <memory>
#include <mutex>
#include <vector>

// Objects costly to make that serve one thread at a time and are lent out
// by turns: a borrower takes an idle one or makes its own, and gives it
// back when done. Only a few idle ones are kept; the rest are destroyed as
// they come back, so the number alive follows the borrowers of the moment,
// not the most there ever were.
template <class T>
class PDFLeasePool
{
public:
    explicit PDFLeasePool(size_t keptIdle) : m_keptIdle(keptIdle) {}

    // An idle object, or null when none is.
    std::unique_ptr<T> take()
    {
        std::lock_guard locker(m_lock);
        if (m_idle.empty())
            return nullptr;
        std::unique_ptr<T> object = std::move(m_idle.back());
        m_idle.pop_back();
        return object;
    }

    void give(std::unique_ptr<T> object)
    {
        std::unique_lock locker(m_lock);
        if (m_idle.size() >= m_keptIdle) {
            locker.unlock(); // destroying may take a while
            object.reset();
            return;
        }
        m_idle.push_back(std::move(object));
    }

    // Destroys the idle ones.
    void clear()
    {
        std::unique_lock locker(m_lock);
        std::vector<std::unique_ptr<T>> idle = std::move(m_idle);
        m_idle.clear();
        locker.unlock();
    }

private:
    std::mutex m_lock;
    std::vector<std::unique_ptr<T>> m_idle;
    size_t m_keptIdle;
};
