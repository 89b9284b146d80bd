/*
 * Reports folder changes from inotify through the Qt event loop, without a thread of its own.
 * Adding a path stores its watch number; when the descriptor becomes readable, the events are
 * gathered into a list of changed watches, and each watch is then translated back into the paths
 * registered for it. Several paths can share a watch, which shapes both removal and reporting.
 */
#include "foundation/OVZTFNSubscribeFileWatcher.h"

#include "foundation/InotifyEvents.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Serves both as the mask for adding a watch and as the filter on events read. IN_ONLYDIR matters
// just for adding: it makes a path that is not a folder fail.
constexpr quint32 folderChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR;

} // namespace

OVZTFNSubscribeFileWatcher::OVZTFNSubscribeFileWatcher(QObject *parent)
    : QObject(parent)
    , m_inotifyFD(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_inotifyFD < 0) {
        qWarning("ZTFNSubscribeFileWatcher: inotify is unavailable (%d)", errno);
        // The object stays usable without a descriptor, but addPath then fails with EBADF.
        return;
    }
    m_notifier = new QSocketNotifier(m_inotifyFD, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &OVZTFNSubscribeFileWatcher::readEvents);
}

OVZTFNSubscribeFileWatcher::~OVZTFNSubscribeFileWatcher()
{
    if (m_inotifyFD >= 0)
        ::close(m_inotifyFD);
}

OVZTFNSubscribeFileWatcher *OVZTFNSubscribeFileWatcher::sharedFileWatcher()
{
    // Never destroyed: its socket notifier must not outlive the application
    // object, which a static's destruction at exit would make it do.
    static OVZTFNSubscribeFileWatcher *const shared = new OVZTFNSubscribeFileWatcher;
    return shared;
}

bool OVZTFNSubscribeFileWatcher::addPath(const QString &path)
{
    // Two spellings of one folder get the same watch number from inotify; IN_MASK_ADD then extends
    // that watch's mask instead of replacing it.
    const int wd = m_inotifyFD < 0 ? -1 : inotify_add_watch(m_inotifyFD, QFile::encodeName(path).constData(),
                                                             folderChanges | IN_MASK_ADD);
    if (wd < 0) {
        qWarning("ZTFNSubscribeFileWatcher addPath: %s failed due to error ID=%ld.", qPrintable(path),
                 long(m_inotifyFD < 0 ? EBADF : errno));
        return false;
    }
    m_subscriptions.insert(path, wd);
    return true;
}

void OVZTFNSubscribeFileWatcher::removePath(const QString &path)
{
    const auto found = m_subscriptions.constFind(path);
    if (found == m_subscriptions.constEnd())
        return;
    const int wd = found.value();
    m_subscriptions.erase(found);
    // Another path may still depend on the same watch, so it is dropped when its last path goes.
    if (!m_subscriptions.values().contains(wd))
        inotify_rm_watch(m_inotifyFD, wd);
}

QStringList OVZTFNSubscribeFileWatcher::watchedPaths() const
{
    return m_subscriptions.keys();
}

void OVZTFNSubscribeFileWatcher::sendDelegateMessageForSubscription(int subscription)
{
    // The list is a copy, so a slot or the delegate may add or remove paths during the loop. The
    // delegate is looked up again after each signal, so clearing it in a slot takes effect at
    // once.
    const QStringList paths = m_subscriptions.keys(subscription);
    for (const QString &path : paths) {
        emit workspaceNotification(ZTKQueueFileWrittenToNotification, {{QStringLiteral("path"), path}});
        if (m_delegate)
            m_delegate->watcherReceivedNotificationForPath(this, ZTKQueueFileWrittenToNotification, path);
    }
}

void OVZTFNSubscribeFileWatcher::readEvents()
{
    std::vector<int> changed;
    readInotifyEvents(m_inotifyFD, [&changed](const inotify_event &event) {
        // Three files written in one folder during a read leave one entry here. The mask test also
        // drops notices such as IN_IGNORED, which follows the removal of a watch. Reporting waits
        // until reading is over, since handlers may change the watches.
        if ((event.mask & folderChanges) && std::find(changed.begin(), changed.end(), event.wd) == changed.end())
            changed.push_back(event.wd);
    });
    for (const int wd : changed)
        sendDelegateMessageForSubscription(wd);
}
