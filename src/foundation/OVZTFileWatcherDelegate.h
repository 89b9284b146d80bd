#pragma once

#include <QString>

class QObject;

// The names of the changes a file watcher reports, shared by both watcher
// classes.
inline const QString ZTKQueueFileRenamedNotification = QStringLiteral("ZTKQueueFileRenamedNotification");
inline const QString ZTKQueueFileWrittenToNotification = QStringLiteral("ZTKQueueFileWrittenToNotification");
inline const QString ZTKQueueFileDeletedNotification = QStringLiteral("ZTKQueueFileDeletedNotification");
inline const QString ZTKQueueFileAttributesChangedNotification =
    QStringLiteral("ZTKQueueFileAttributesChangedNotification");
inline const QString ZTKQueueFileSizeIncreasedNotification = QStringLiteral("ZTKQueueFileSizeIncreasedNotification");
inline const QString ZTKQueueFileLinkCountChangedNotification =
    QStringLiteral("ZTKQueueFileLinkCountChangedNotification");
inline const QString ZTKQueueFileAccessRevocationNotification =
    QStringLiteral("ZTKQueueFileAccessRevocationNotification");

// Receives a watcher's reports, always on the main thread. The delegate is
// not owned by the watcher: clear it (or destroy the watcher) before the
// delegate goes away.
class OVZTFileWatcherDelegate
{
public:
    virtual ~OVZTFileWatcherDelegate() = default;
    virtual void watcherReceivedNotificationForPath(QObject *watcher, const QString &notificationName,
                                                    const QString &path) = 0;
};
