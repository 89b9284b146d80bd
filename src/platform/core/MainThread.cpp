/*
 * Runs a function on the application's thread: directly when already there or when no application
 * exists, otherwise as a CallEvent posted to one CallReceiver living in that thread. The event
 * carries the function, and the receiver calls it from the event loop. A caller that waits blocks
 * on a promise, which also brings back an exception thrown by the function.
 */
#include "platform/core/MainThread.h"

#include "platform/core/ThreadHandOff.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <future>

namespace {

// One call for the main thread, posted as an event so that the call's data
// travels inside it.
class CallEvent : public QEvent
{
public:
    static QEvent::Type type()
    {
        static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit CallEvent(std::function<void()> fn) : QEvent(type()), fn(std::move(fn)) {}
    std::function<void()> fn;
};

// Runs the calls on the main thread.
class CallReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != CallEvent::type())
            return QObject::event(event);
        threadHandOffReceived(event);
        static_cast<CallEvent *>(event)->fn();
        return true;
    }
};

CallReceiver &receiver(QCoreApplication &application)
{
    // Lives as long as the process, in the main thread whoever makes it.
    static CallReceiver *const made = [&application] {
        auto *object = new CallReceiver;
        // The receiver may be created on a worker thread; its events are delivered in the thread
        // it belongs to, so it is moved before anything is posted.
        object->moveToThread(application.thread());
        return object;
    }();
    return *made;
}

void post(QCoreApplication &application, std::function<void()> fn)
{
    auto *event = new CallEvent(std::move(fn));
    // Must precede postEvent: once posted, the event belongs to Qt and may already have been run
    // and deleted.
    threadHandOffSent(event);
    QCoreApplication::postEvent(&receiver(application), event);
}

} // namespace

bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void performOnMainThread(std::function<void()> fn, bool waitUntilDone)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        fn();
        return;
    }
    if (!waitUntilDone) {
        post(*application, std::move(fn));
        return;
    }
    std::promise<void> done;
    // Capturing the caller's locals by reference works because the caller stays blocked in get
    // until the promise is set; get then rethrows whatever fn threw.
    post(*application, [&fn, &done] {
        try {
            fn();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}
