#include "foundation/OVZTWatchList.h"

#include "foundation/InotifyEvents.h"
#include "foundation/OVZTFileWatcherDelegate.h"
#include "foundation/OVZTKQueue.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A watch on a file also carries the folder events, which only a watched
// folder receives: its entries changing is what writing to a folder means.
// IN_MASK_ADD because one inode can be both a watched file and the folder of
// another watched path, and inotify gives both the same watch.
constexpr quint32 fileMask = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF | IN_CREATE | IN_DELETE
                             | IN_MOVED_FROM | IN_MOVED_TO | IN_MASK_ADD;
constexpr quint32 folderEntryEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr quint32 folderMask = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_MASK_ADD;

const QString &notificationName(quint32 change)
{
    switch (change) {
    case OVZTKQueue::NoteRename: return ZTKQueueFileRenamedNotification;
    case OVZTKQueue::NoteWrite: return ZTKQueueFileWrittenToNotification;
    case OVZTKQueue::NoteDelete: return ZTKQueueFileDeletedNotification;
    case OVZTKQueue::NoteAttrib: return ZTKQueueFileAttributesChangedNotification;
    case OVZTKQueue::NoteExtend: return ZTKQueueFileSizeIncreasedNotification;
    case OVZTKQueue::NoteLink: return ZTKQueueFileLinkCountChangedNotification;
    default: return ZTKQueueFileAccessRevocationNotification;
    }
}

} // namespace

OVZTWatchList::OVZTWatchList(int inotifyFD)
    : m_inotifyFD(inotifyFD)
{
}

OVZTWatchList::~OVZTWatchList()
{
    removeAll();
    ::close(m_inotifyFD);
}

bool OVZTWatchList::add(const QString &path, quint32 changes)
{
    Entry entry;
    entry.path = path;
    entry.resolved = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    entry.fileName = QFileInfo(entry.resolved).fileName();
    entry.changes = changes;
    if (!follow(entry)) {
        qWarning("Cannot watch %s: %s", qPrintable(path), std::strerror(errno));
        return false;
    }
    entry.folderWd = inotify_add_watch(m_inotifyFD, QFile::encodeName(QFileInfo(entry.resolved).path()).constData(),
                                       folderMask);
    m_entries.push_back(std::move(entry));
    return true;
}

bool OVZTWatchList::removeFirst(const QString &path)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry &entry) { return entry.path == path; });
    if (found == m_entries.end())
        return false;
    const int wd = found->wd;
    const int folderWd = found->folderWd;
    m_entries.erase(found);
    releaseWatchIfUnused(wd);
    releaseWatchIfUnused(folderWd);
    return true;
}

void OVZTWatchList::removeAll()
{
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (const Entry &entry : entries) {
        releaseWatchIfUnused(entry.wd);
        releaseWatchIfUnused(entry.folderWd);
    }
}

QStringList OVZTWatchList::paths() const
{
    QStringList paths;
    for (const Entry &entry : m_entries)
        paths.append(entry.path);
    return paths;
}

bool OVZTWatchList::follow(Entry &entry)
{
    const QByteArray path = QFile::encodeName(entry.resolved);
    const int wd = inotify_add_watch(m_inotifyFD, path.constData(), fileMask);
    struct stat status {};
    if (wd < 0 || ::stat(path.constData(), &status) != 0) {
        const int error = errno;
        releaseWatchIfUnused(wd);
        errno = error;
        return false;
    }
    entry.wd = wd;
    entry.atPath = true;
    entry.device = status.st_dev;
    entry.inode = status.st_ino;
    entry.links = status.st_nlink;
    entry.size = status.st_size;
    return true;
}

void OVZTWatchList::release(Entry &entry)
{
    const int wd = entry.wd;
    entry.wd = -1;
    entry.atPath = false;
    releaseWatchIfUnused(wd);
}

void OVZTWatchList::releaseWatchIfUnused(int wd)
{
    if (wd < 0)
        return;
    const bool used = std::any_of(m_entries.begin(), m_entries.end(),
                                  [&](const Entry &entry) { return entry.wd == wd || entry.folderWd == wd; });
    if (!used)
        inotify_rm_watch(m_inotifyFD, wd);
}

// Whether the followed file is the one at path, with its status.
bool OVZTWatchList::statAtPath(const Entry &entry, struct stat &status) const
{
    return entry.wd >= 0 && ::stat(QFile::encodeName(entry.resolved).constData(), &status) == 0
           && status.st_dev == entry.device && status.st_ino == entry.inode;
}

bool OVZTWatchList::replacedAtPath(const Entry &entry) const
{
    struct stat status {};
    if (::stat(QFile::encodeName(entry.resolved).constData(), &status) != 0)
        return false;
    return entry.wd < 0 || status.st_dev != entry.device || status.st_ino != entry.inode;
}

// Another file now stands at the path: follow it, and tell the delegate that
// what the path holds was written, whatever happened to the old file.
void OVZTWatchList::replace(Entry &entry, std::vector<Report> &reports)
{
    const int oldWd = entry.wd;
    entry.wd = -1;
    if (!follow(entry))
        qWarning("Cannot watch %s: %s", qPrintable(entry.path), std::strerror(errno));
    releaseWatchIfUnused(oldWd);
    entry.holding = false;
    entry.held.clear();
    report(entry, (entry.changes & OVZTKQueue::NoteWrite) ? OVZTKQueue::NoteWrite : OVZTKQueue::NoteDelete,
           reports);
}

void OVZTWatchList::report(Entry &entry, quint32 change, std::vector<Report> &reports)
{
    if (!(entry.changes & change))
        return;
    if (entry.holding)
        entry.held.push_back(notificationName(change));
    else
        reports.push_back({notificationName(change), entry.path});
}

// The followed file left the path (renamed away or deleted). Editors that save
// by renaming put a new file there at once, so the report waits a moment for
// one before it says the file is gone.
void OVZTWatchList::vanish(Entry &entry, quint32 change, Clock::time_point now, std::vector<Report> &reports)
{
    if (replacedAtPath(entry)) {
        replace(entry, reports);
        return;
    }
    if (!entry.holding) {
        entry.holding = true;
        entry.holdUntil = now + replacementGrace;
    }
    report(entry, change, reports);
}

std::vector<OVZTWatchList::Report> OVZTWatchList::readEvents(Clock::time_point now)
{
    std::vector<Report> reports;
    readInotifyEvents(m_inotifyFD, [&](const inotify_event &event) {
        const QString name = event.len ? QFile::decodeName(event.name) : QString();
        for (Entry &entry : m_entries)
            handleEvent(entry, event.wd, event.mask, name, now, reports);
    });
    return reports;
}

void OVZTWatchList::handleEvent(Entry &entry, int wd, quint32 mask, const QString &name, Clock::time_point now,
                                std::vector<Report> &reports)
{
    if (mask & IN_Q_OVERFLOW) {
        // Changes were lost: whatever the file holds may have changed.
        if (replacedAtPath(entry))
            replace(entry, reports);
        else
            report(entry, OVZTKQueue::NoteWrite, reports);
        return;
    }
    if (mask & IN_IGNORED) {
        if (entry.wd == wd)
            release(entry);
        if (entry.folderWd == wd)
            entry.folderWd = -1;
        return;
    }
    if (wd == entry.wd)
        handleFileEvent(entry, mask, now, reports);
    if (wd == entry.folderWd && name == entry.fileName && (mask & (IN_CREATE | IN_MOVED_TO))) {
        struct stat status {};
        if (statAtPath(entry, status))
            entry.atPath = true; // the followed file came back
        else if (replacedAtPath(entry))
            replace(entry, reports);
    }
}

// One inotify event carries one change; the kinds it stands for are reported
// in the watcher's order: renamed, written, deleted, attributes, size, links,
// revoked.
void OVZTWatchList::handleFileEvent(Entry &entry, quint32 mask, Clock::time_point now, std::vector<Report> &reports)
{
    struct stat status {};
    if (mask & IN_MOVE_SELF) {
        entry.atPath = false;
        vanish(entry, OVZTKQueue::NoteRename, now, reports);
    }
    if (mask & (IN_MODIFY | folderEntryEvents)) {
        report(entry, OVZTKQueue::NoteWrite, reports);
        if (entry.atPath && statAtPath(entry, status)) {
            if (status.st_size > entry.size)
                report(entry, OVZTKQueue::NoteExtend, reports);
            entry.size = status.st_size;
        }
    }
    if (mask & IN_ATTRIB) {
        if (!entry.atPath) {
            report(entry, OVZTKQueue::NoteAttrib, reports);
        } else if (statAtPath(entry, status)) {
            const bool linksChanged = status.st_nlink != entry.links;
            entry.links = status.st_nlink;
            report(entry, linksChanged ? OVZTKQueue::NoteLink : OVZTKQueue::NoteAttrib, reports);
        } else {
            // The file left its path without being renamed: it was unlinked
            // (deleted, or replaced by another file renamed over it).
            release(entry);
            vanish(entry, OVZTKQueue::NoteDelete, now, reports);
            if (entry.holding)
                report(entry, OVZTKQueue::NoteLink, reports);
        }
    }
    if (mask & IN_DELETE_SELF) {
        release(entry);
        vanish(entry, OVZTKQueue::NoteDelete, now, reports);
    }
    if (mask & IN_UNMOUNT) {
        release(entry);
        report(entry, OVZTKQueue::NoteRevoke, reports);
    }
}

std::vector<OVZTWatchList::Report> OVZTWatchList::expireHolds(Clock::time_point now)
{
    std::vector<Report> reports;
    for (Entry &entry : m_entries) {
        if (!entry.holding || entry.holdUntil > now)
            continue;
        if (replacedAtPath(entry)) {
            replace(entry, reports);
            continue;
        }
        for (const QString &name : entry.held)
            reports.push_back({name, entry.path});
        entry.held.clear();
        entry.holding = false;
    }
    return reports;
}

int OVZTWatchList::msUntilNextHold(Clock::time_point now) const
{
    int next = -1;
    for (const Entry &entry : m_entries) {
        if (!entry.holding)
            continue;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(entry.holdUntil - now).count();
        const int ms = int(std::max<decltype(wait)>(wait, 0));
        next = next < 0 ? ms : std::min(next, ms);
    }
    return next;
}
