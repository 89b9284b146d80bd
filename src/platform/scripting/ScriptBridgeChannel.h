#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// How a script's thread asks the main thread to do something: the task is
// posted to the main thread's event loop, which runs it between the events
// it handles anyway, and the script's thread waits for it. Once the channel
// is closed, tasks not yet started no longer run.
//
// A script asks again soon after an answer, mostly: after each task the
// main thread waits a moment for the next, and the script's thread for the
// answer, before either goes to sleep; a script's calls then cost no trip
// through the event loop and no waking of a sleeping thread. Such a run of
// tasks is kept short, so the window's own events keep their turn.
class ScriptBridgeChannel
{
public:
    // Tasks run on receiver's thread; receiver must outlive the channel's
    // closing.
    explicit ScriptBridgeChannel(QObject *receiver) : m_receiver(receiver) {}

    // Runs task on the main thread and waits until it ran; false, without
    // running it, once the channel is closed.
    bool call(std::function<void()> task);
    // Runs task on the main thread without waiting for it.
    void post(std::function<void()> task);
    // On the main thread: no task runs any more; a call waiting for a task
    // that has not started returns false.
    void close();

private:
    struct Call;
    // Posts call to the main thread, unless it waits for one; under the lock.
    void deliver(const std::shared_ptr<Call> &call);
    void serve(std::shared_ptr<Call> call);
    // Runs call unless the channel closed; false when it did.
    bool run(Call &call);

    QObject *m_receiver;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_closed = false;
    // The main thread waits for the next call, which it takes from next.
    bool m_serving = false;
    std::shared_ptr<Call> m_next;
    std::atomic<bool> m_hasNext = false;
};
