#include "platform/scripting/ScriptBridgeChannel.h"

#include <atomic>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// How long a thread waits awake for the other, and how long the main
// thread runs tasks before it lets its event loop turn.
constexpr std::chrono::microseconds AwakeWait{50};
constexpr std::chrono::milliseconds LongestRun{8};

// Waiting awake keeps the thread on its processor: giving it up, even for a
// moment, costs as much as sleeping on a busy machine.
void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

struct ScriptBridgeChannel::Call
{
    std::function<void()> task;
    bool started = false;
    std::atomic<bool> ended = false;
};

bool ScriptBridgeChannel::call(std::function<void()> task)
{
    auto call = std::make_shared<Call>();
    call->task = std::move(task);
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        deliver(call);
    }
    for (const Clock::time_point until = Clock::now() + AwakeWait; Clock::now() < until;) {
        if (call->ended.load(std::memory_order_acquire))
            return true;
        relax();
    }
    std::unique_lock lock(m_mutex);
    // A task that started runs to its end even when the channel closes
    // meanwhile: it writes what the caller waits for.
    m_ended.wait(lock, [&] { return call->ended.load() || (m_closed && !call->started); });
    return call->ended;
}

void ScriptBridgeChannel::post(std::function<void()> task)
{
    auto call = std::make_shared<Call>();
    call->task = std::move(task);
    std::lock_guard lock(m_mutex);
    if (!m_closed)
        deliver(call);
}

void ScriptBridgeChannel::deliver(const std::shared_ptr<Call> &call)
{
    if (m_serving && !m_next) {
        m_next = call;
        m_hasNext.store(true, std::memory_order_release);
    } else
        QMetaObject::invokeMethod(m_receiver, [this, call] { serve(call); }, Qt::QueuedConnection);
}

void ScriptBridgeChannel::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_ended.notify_all();
}

bool ScriptBridgeChannel::run(Call &call)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        call.started = true;
    }
    call.task();
    std::lock_guard lock(m_mutex);
    call.ended.store(true, std::memory_order_release);
    m_ended.notify_all();
    return true;
}

void ScriptBridgeChannel::serve(std::shared_ptr<Call> call)
{
    const Clock::time_point runEnds = Clock::now() + LongestRun;
    while (call && run(*call) && Clock::now() < runEnds) {
        call.reset();
        {
            std::lock_guard lock(m_mutex);
            m_serving = true;
        }
        for (const Clock::time_point until = Clock::now() + AwakeWait;
             !m_hasNext.load(std::memory_order_acquire) && Clock::now() < until;)
            relax();
        std::lock_guard lock(m_mutex);
        m_serving = false;
        m_hasNext.store(false, std::memory_order_relaxed);
        call = std::exchange(m_next, nullptr);
    }
}
