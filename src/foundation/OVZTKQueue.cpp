/*
 * Runs a thread that sleeps on inotify and hands the changes it finds to the main thread. Each
 * round collects reports from the watch list under the mutex, lets the mutex go, and posts the
 * reports one by one, blocking until each is delivered. The public methods work on the same watch
 * list and settings under that mutex. Destroying the watcher detaches it from the shared core,
 * sets the stop flag and wakes the thread, which then leaves its loop.
 */
#include "foundation/OVZTKQueue.h"

#include "foundation/OVZTMainThreadProxy.h"
#include "foundation/OVZTWatchList.h"
#include "platform/core/BackgroundJob.h"

#include <QThreadPool>

#include <mutex>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

// What the watcher and its thread share. The thread holds the core, not the
// watcher, so a watcher can go away while its thread is busy: the thread then
// finds no owner, delivers nothing more and ends.
class OVZTKQueue::Core : public std::enable_shared_from_this<Core>
{
public:
    Core(int inotifyFD, int wakeFD)
        : watches(inotifyFD)
        , wakeFD(wakeFD)
    {
    }
    // Closed with the last reference to the core, so neither poll nor wake() can meet a descriptor
    // number that has been closed and reused. The watch list closes the inotify descriptor itself.
    ~Core() { ::close(wakeFD); }

    void run();
    void wake() const
    {
        // Adding to the eventfd counter keeps it readable until it is read, so a wake sent just
        // before the thread enters poll is not lost.
        const eventfd_t one = 1;
        ::write(wakeFD, &one, sizeof one);
    }
    // On the main thread: the delegate first, then the signal when there is
    // no delegate (any more) or alwaysNotify is set.
    void deliver(const QString &notificationName, const QString &path);
    void post(const QString &notificationName, const QString &path)
    {
        // Capturing by reference works because perform returns after the message has run. The
        // caller must not hold the mutex, because deliver locks it.
        mainThreadProxy(shared_from_this()).perform([&](Core &core) { core.deliver(notificationName, path); });
    }

    // Guards the watch entries, owner, delegate and both flags. It is not recursive and is
    // released before a delegate or slot runs, so those may call the watcher's methods.
    mutable std::mutex mutex;
    OVZTWatchList watches;
    const int wakeFD;
    // Null once the watcher is destroyed; deliver tests it before touching the watcher.
    OVZTKQueue *owner = nullptr;
    OVZTFileWatcherDelegate *delegate = nullptr;
    bool alwaysNotify = false;
    bool keepThreadRunning = true;
};

void OVZTKQueue::Core::run()
{
    for (;;) {
        int timeout;
        {
            std::lock_guard lock(mutex);
            if (!keepThreadRunning)
                return;
            // The result is -1, an unlimited wait, when no report is held back; otherwise it is
            // the time to the earliest deadline, rounded up so that 12.3 ms waits 13. Holds start
            // in readEvents on this same thread, so no earlier deadline can appear while poll
            // sleeps.
            timeout = watches.msUntilNextHold(OVZTWatchList::Clock::now());
        }
        pollfd descriptors[] = {{watches.inotifyFD(), POLLIN, 0}, {wakeFD, POLLIN, 0}};
        // An interrupted poll starts the round again with a fresh timeout.
        if (::poll(descriptors, 2, timeout) < 0)
            continue;
        if (descriptors[1].revents & POLLIN) {
            // Reading resets the counter; otherwise each later poll would return at once.
            eventfd_t count;
            ::read(wakeFD, &count, sizeof count);
        }
        std::vector<OVZTWatchList::Report> reports;
        {
            std::lock_guard lock(mutex);
            // The watcher may have been destroyed while poll slept without the lock.
            if (!keepThreadRunning)
                return;
            const auto now = OVZTWatchList::Clock::now();
            // Events go before expired holds, so a replacement file already in the queue settles
            // its hold before the old file can be reported as gone.
            if (descriptors[0].revents & POLLIN)
                reports = watches.readEvents(now);
            for (OVZTWatchList::Report &report : watches.expireHolds(now))
                reports.push_back(std::move(report));
        }
        // Posted without the mutex: the main thread needs it in deliver while this thread waits,
        // so holding it here would block both.
        for (const OVZTWatchList::Report &report : reports)
            post(report.notificationName, report.path);
    }
}

void OVZTKQueue::Core::deliver(const QString &notificationName, const QString &path)
{
    OVZTKQueue *watcher;
    OVZTFileWatcherDelegate *currentDelegate;
    {
        std::lock_guard lock(mutex);
        watcher = owner;
        currentDelegate = delegate;
    }
    if (!watcher)
        return;
    // Called without the lock, so the delegate may replace itself or even destroy the watcher.
    if (currentDelegate)
        currentDelegate->watcherReceivedNotificationForPath(watcher, notificationName, path);
    {
        std::lock_guard lock(mutex);
        // The state is read again because the delegate may have changed it. A delegate that
        // cleared itself during its call lets the signal go out too, and a destroyed watcher is
        // not touched.
        if (!owner || (delegate && !alwaysNotify))
            return;
    }
    emit watcher->workspaceNotification(notificationName, {{QStringLiteral("path"), path}});
}

std::unique_ptr<OVZTKQueue> OVZTKQueue::make()
{
    const int inotifyFD = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFD < 0)
        return nullptr;
    const int wakeFD = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // No core owns the inotify descriptor yet, so it has to be closed by hand.
    if (wakeFD < 0) {
        ::close(inotifyFD);
        return nullptr;
    }
    auto core = std::make_shared<Core>(inotifyFD, wakeFD);
    std::unique_ptr<OVZTKQueue> watcher(new OVZTKQueue(core));
    // The watching lasts as long as the watcher: a pool of its own keeps it
    // from taking a thread that other work waits for, and is never destroyed,
    // so that quitting does not wait for a watcher that was never deleted.
    static QThreadPool *const watchingThreads = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(256);
        return threads;
    }();
    // The job captures the core and not the watcher, which keeps the core alive until run()
    // returns, even after the watcher is gone.
    watcher->m_watching = std::make_unique<BackgroundJob>([core](const BackgroundJob::Context &) { core->run(); });
    watcher->m_watching->start(watchingThreads);
    return watcher;
}

OVZTKQueue *OVZTKQueue::sharedFileWatcher()
{
    // A failed make() is remembered: later calls answer nullptr without another try.
    static const std::unique_ptr<OVZTKQueue> shared = make();
    return shared.get();
}

OVZTKQueue::OVZTKQueue(std::shared_ptr<Core> core)
    : m_core(std::move(core))
{
    // Needs no lock, as make() starts the thread after this constructor.
    m_core->owner = this;
}

OVZTKQueue::~OVZTKQueue()
{
    {
        std::lock_guard lock(m_core->mutex);
        m_core->owner = nullptr;
        m_core->delegate = nullptr;
        m_core->keepThreadRunning = false;
        m_core->watches.removeAll();
    }
    // Comes after the flag is set, so the woken thread sees it; a thread in poll without a timeout
    // could otherwise sleep on.
    m_core->wake();
}

bool OVZTKQueue::addPathToQueueNotifyingAbout(const QString &path, quint32 changes)
{
    // The sleeping thread needs no wake: a new watch reports through the descriptor it already
    // polls.
    std::lock_guard lock(m_core->mutex);
    return m_core->watches.add(path, changes);
}

void OVZTKQueue::removePathFromQueue(const QString &path)
{
    std::lock_guard lock(m_core->mutex);
    m_core->watches.removeFirst(path);
}

void OVZTKQueue::removeAllPathsFromQueue()
{
    std::lock_guard lock(m_core->mutex);
    m_core->watches.removeAll();
}

QStringList OVZTKQueue::watchedPaths() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->watches.paths();
}

int OVZTKQueue::queueFD() const
{
    return m_core->watches.inotifyFD();
}

void OVZTKQueue::setDelegate(OVZTFileWatcherDelegate *delegate)
{
    std::lock_guard lock(m_core->mutex);
    m_core->delegate = delegate;
}

OVZTFileWatcherDelegate *OVZTKQueue::delegate() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->delegate;
}

void OVZTKQueue::setAlwaysNotify(bool alwaysNotify)
{
    std::lock_guard lock(m_core->mutex);
    m_core->alwaysNotify = alwaysNotify;
}

bool OVZTKQueue::alwaysNotify() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->alwaysNotify;
}

void OVZTKQueue::postNotificationForFile(const QString &notificationName, const QString &path)
{
    m_core->post(notificationName, path);
}

QString OVZTKQueue::description() const
{
    // Must not hold the mutex here, since watchedPaths and alwaysNotify each lock it.
    QStringList quoted;
    for (const QString &path : watchedPaths())
        quoted.append(QStringLiteral("    \"%1\"").arg(path));
    const QString list = quoted.isEmpty() ? QStringLiteral("(\n)")
                                          : QStringLiteral("(\n%1\n)").arg(quoted.join(QStringLiteral(",\n")));
    // Passing both strings to one arg call fills the places in a single pass, so a "%2" inside a
    // path stays as it is.
    return QStringLiteral("OVZTKQueue { watchedPaths = %1, alwaysNotify = %2 }")
        .arg(list, alwaysNotify() ? QStringLiteral("YES") : QStringLiteral("NO"));
}

#include "moc_OVZTKQueue.cpp"
