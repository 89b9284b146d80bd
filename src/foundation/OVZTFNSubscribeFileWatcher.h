#pragma once

#include "foundation/OVZTFileWatcherDelegate.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>

class QSocketNotifier;

// Watches folders for changes to what they hold (entries added, removed or
// renamed, files written) and reports each change of a folder as
// "ZTKQueueFileWrittenToNotification": first as the workspaceNotification
// signal, then to the delegate. Everything runs on the thread that owns the
// watcher (the main thread): inotify is read when its descriptor becomes
// readable, and the changes one read brings are reported once per folder.
class OVZTFNSubscribeFileWatcher : public QObject
{
    Q_OBJECT

public:
    explicit OVZTFNSubscribeFileWatcher(QObject *parent = nullptr);
    ~OVZTFNSubscribeFileWatcher() override;

    // One watcher for the whole process, made on first use.
    static OVZTFNSubscribeFileWatcher *sharedFileWatcher();

    // False, with the reason logged, when path cannot be watched.
    bool addPath(const QString &path);
    void removePath(const QString &path);
    QStringList watchedPaths() const;

    void setDelegate(OVZTFileWatcherDelegate *delegate) { m_delegate = delegate; }
    OVZTFileWatcherDelegate *delegate() const { return m_delegate; }

    // Reports a change of the folder watched through subscription.
    void sendDelegateMessageForSubscription(int subscription);

signals:
    void workspaceNotification(const QString &notificationName, const QVariantMap &userInfo);

private:
    void readEvents();

    int m_inotifyFD = -1;
    QSocketNotifier *m_notifier = nullptr;
    QHash<QString, int> m_subscriptions; // path → inotify watch
    OVZTFileWatcherDelegate *m_delegate = nullptr;
};
