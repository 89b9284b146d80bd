/*
 * Keeps a watermark's source in step with the file it came from. The watcher is in one of three
 * states: absent, following the file, or, with m_awaitingSource set, following the file's folder
 * until the file appears. Notifications move it between them: a file that appears restarts the
 * watch through startWatching(), and one that vanishes ends syncing through sourceWentMissing().
 */
#include "OVWatermark.h"

#include "OVWatermarkOwner.h"
#include "foundation/OVZTKQueue.h"
#include "platform/core/NotificationCenter.h"

#include <QCoreApplication>
#include <QFileInfo>

void OVWatermark::setSyncedToSource(bool flag)
{
    m_syncToSourcePath = flag;
    if (flag)
        startWatching();
    else
        stopWatching();
}

bool OVWatermark::isWatchingSourceFile() const
{
    return m_fileWatcher && !m_awaitingSource;
}

void OVWatermark::startWatching()
{
    stopWatching();
    if (m_pathToSource.isEmpty())
        return;
    if (!QFileInfo::exists(m_pathToSource)) {
        watchFolderUntilSourceReturns();
        return;
    }
    m_fileWatcher = OVZTKQueue::make();
    if (!m_fileWatcher || !m_fileWatcher->addPath(m_pathToSource)) {
        // The file cannot be followed: say so rather than seem to follow it.
        qWarning("The source of watermark %s cannot be watched.", qPrintable(m_name));
        m_fileWatcher.reset();
        m_syncToSourcePath = false;
        return;
    }
    m_fileWatcher->setDelegate(this);
    // The file may have changed while nothing followed it, so it is read once as the watch starts.
    if (reloadSource())
        NotificationCenter::defaultCenter().post(OVWatermarkReloadedNotification, this);
}

void OVWatermark::stopWatching()
{
    if (!m_fileWatcher)
        return;
    // The delegate goes first, so the outgoing watcher no longer points at this watermark while it
    // is taken down.
    m_fileWatcher->setDelegate(nullptr);
    m_fileWatcher->removeAllPathsFromQueue();
    m_fileWatcher.reset();
    m_awaitingSource = false;
}

void OVWatermark::watchFolderUntilSourceReturns()
{
    m_fileWatcher = OVZTKQueue::make();
    if (!m_fileWatcher || !m_fileWatcher->addPath(QFileInfo(m_pathToSource).absolutePath())) {
        m_fileWatcher.reset();
        return;
    }
    m_fileWatcher->setDelegate(this);
    m_awaitingSource = true;
}

void OVWatermark::watcherReceivedNotificationForPath(QObject *, const QString &, const QString &path)
{
    // Here the notification concerns the folder, so the path it names is not compared; only the
    // source's existence counts. startWatching() then replaces the folder watch with one on the
    // file.
    if (m_awaitingSource) {
        if (QFileInfo::exists(m_pathToSource))
            startWatching();
        return;
    }
    if (path != m_pathToSource)
        return;
    if (!QFileInfo::exists(path)) {
        sourceWentMissing();
        return;
    }
    if (!reloadSource())
        return;
    if (m_sizingMode != OVWatermarkSizingMode::ManualTiled && m_sizingMode != OVWatermarkSizingMode::Manual)
        resetSize();
    NotificationCenter::defaultCenter().post(OVWatermarkReloadedNotification, this);
}

// The user is told once: the watermark keeps its last source and lets go of
// the file, so that nothing it or a later save does brings the alert back.
void OVWatermark::sourceWentMissing()
{
    if (m_owner)
        m_owner->showWatermarkAlert(
            QCoreApplication::translate("Localizable", "Watermark Source Changed."),
            QCoreApplication::translate("Localizable",
                                        "The source path for watermark \"%1\" was renamed or removed. Said watermark "
                                        "will no longer be updated from the source file.")
                .arg(m_name));
    // Clearing the path means that switching syncing on again finds nothing to watch.
    m_pathToSource.clear();
    setSyncedToSource(false);
}

bool OVWatermark::reloadSource()
{
    // Loaded into a local first, so a file that cannot be read leaves the present source in place.
    const OVWatermarkSource loaded = sourceFromFile(m_pathToSource);
    if (loaded.isNull())
        return false;
    m_source = loaded;
    return true;
}
