/*
 * Keeps the recent list in two parts: the stored one in the user defaults, and paths noted in
 * memory but not yet written. paths() merges them without saving, while writeNoted() merges,
 * stores and synchronizes. putFirst() keeps both results free of duplicates and within
 * maximumCount.
 */
#include "RecentDocuments.h"

#include "platform/core/NativePath.h"
#include "platform/core/UserDefaults.h"

#include <QThread>

#include <utility>

namespace {

const QString kKey = QStringLiteral("RecentDocuments");

} // namespace

RecentDocuments::RecentDocuments(UserDefaults &defaults)
    : m_defaults(defaults)
{
}

QStringList RecentDocuments::paths() const
{
    QStringList recent = storedPaths();
    // Going from oldest to newest leaves the newest on top: stored A, B with C then A noted gives
    // A, C, B.
    for (const QString &path : m_notedForLater)
        putFirst(recent, path);
    QStringList existing;
    for (const QString &path : std::as_const(recent)) {
        if (NativePath::exists(path))
            existing.append(path);
    }
    return existing;
}

void RecentDocuments::note(const QString &path)
{
    // The defaults belong to the main thread; another thread hands the path
    // over and goes on without waiting.
    if (QThread::currentThread() != m_defaults.thread()) {
        // The queued call captures the defaults and not this object, which may be gone by the time
        // it runs. A temporary RecentDocuments does the writing on the defaults' thread.
        UserDefaults *defaults = &m_defaults;
        QMetaObject::invokeMethod(
            defaults, [defaults, path] { RecentDocuments(*defaults).note(path); }, Qt::QueuedConnection);
        return;
    }
    noteLater(path);
    writeNoted();
}

void RecentDocuments::noteLater(const QString &path)
{
    m_notedForLater.removeAll(path);
    m_notedForLater.append(path);
}

void RecentDocuments::writeNoted()
{
    if (m_notedForLater.isEmpty())
        return;
    QStringList paths = storedPaths();
    // The exchange empties the noted list as it is taken, so a second call writes nothing.
    for (const QString &path : std::exchange(m_notedForLater, {}))
        putFirst(paths, path);
    QVariantList values;
    for (const QString &kept : std::as_const(paths))
        values.append(kept);
    m_defaults.setObjectForKey(values, kKey);
    // The list must survive however the process ends.
    m_defaults.synchronize();
}

void RecentDocuments::putFirst(QStringList &paths, const QString &path)
{
    paths.removeAll(path);
    paths.prepend(path);
    // The oldest entry falls off. Documents missing for now count towards the limit too, so
    // paths() may return fewer.
    if (paths.size() > maximumCount)
        paths.resize(maximumCount);
}

QStringList RecentDocuments::storedPaths() const
{
    QStringList paths;
    for (const QVariant &value : m_defaults.arrayForKey(kKey))
        paths.append(value.toString());
    return paths;
}
