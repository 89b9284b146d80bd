#pragma once

#include "foundation/OVZTFileWatcherDelegate.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class BackgroundJob;

// Watches files for changes on a thread of its own (inotify) and reports each
// change on the main thread: to the delegate when there is one, else (or also,
// with alwaysNotify) as the workspaceNotification signal.
//
// One change can carry several kinds; they are reported in this order:
// renamed, written to, deleted, attributes changed, size increased, link
// count changed, access revoked. Reports carry the path as it was added.
//
// A watched file that is replaced (an editor saving by writing a new file and
// renaming it over the old one, or renaming the old one away and writing a new
// one) is reported as written to, and watching goes on with the new file. A
// file renamed away with nothing taking its place within a moment is reported
// as renamed and followed to its new name; a deleted one as deleted. In both
// cases a file that later appears at the path is watched again and reported as
// written to.
//
// No watched file is kept open, so watching never stops a disk from being
// unmounted; its files then report access revoked.
//
// The watcher thread waits while the main thread handles each report, so the
// main thread must never wait for a watcher's thread; destroying a watcher
// does not wait for it.
class OVZTKQueue : public QObject
{
    Q_OBJECT

public:
    enum Change : quint32 {
        NoteDelete = 0x01,
        NoteWrite = 0x02,
        NoteExtend = 0x04,
        NoteAttrib = 0x08,
        NoteLink = 0x10,
        NoteRename = 0x20,
        NoteRevoke = 0x40,
    };
    // Renamed, written to, deleted, attributes changed.
    static constexpr quint32 defaultChanges = NoteRename | NoteWrite | NoteDelete | NoteAttrib;

    // A new watcher with its thread running, or nullptr when the system has
    // no more watches to give.
    static std::unique_ptr<OVZTKQueue> make();
    // One watcher for the whole process, made on first use; nullptr when it
    // could not be made.
    static OVZTKQueue *sharedFileWatcher();

    ~OVZTKQueue() override;

    // Watches the file or folder at path. A path that cannot be opened is not
    // watched: the answer is false and the reason is logged. A path added
    // twice is watched twice.
    bool addPathToQueueNotifyingAbout(const QString &path, quint32 changes);
    bool addPathToQueue(const QString &path) { return addPathToQueueNotifyingAbout(path, defaultChanges); }
    bool addPath(const QString &path) { return addPathToQueue(path); }

    // Stops watching the first entry for path; nothing happens for a path
    // that is not watched.
    void removePathFromQueue(const QString &path);
    void removePath(const QString &path) { removePathFromQueue(path); }
    void removeAllPathsFromQueue();

    QStringList watchedPaths() const;
    int queueFD() const;

    void setDelegate(OVZTFileWatcherDelegate *delegate);
    OVZTFileWatcherDelegate *delegate() const;
    void setAlwaysNotify(bool alwaysNotify);
    bool alwaysNotify() const;

    // Reports one change on the main thread, waiting until it is handled.
    void postNotificationForFile(const QString &notificationName, const QString &path);

    QString description() const;

signals:
    // The watcher's notification of a change, with userInfo {"path": path}.
    void workspaceNotification(const QString &notificationName, const QVariantMap &userInfo);

private:
    class Core;
    explicit OVZTKQueue(std::shared_ptr<Core> core);

    std::shared_ptr<Core> m_core;
    std::unique_ptr<BackgroundJob> m_watching;
};
