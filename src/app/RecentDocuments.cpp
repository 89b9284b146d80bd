#include "RecentDocuments.h"

#include "platform/core/UserDefaults.h"

#include <QFileInfo>
#include <QThread>

namespace {

const QString kKey = QStringLiteral("RecentDocuments");

} // namespace

RecentDocuments::RecentDocuments(UserDefaults &defaults)
    : m_defaults(defaults)
{
}

QStringList RecentDocuments::paths() const
{
    QStringList existing;
    for (const QString &path : storedPaths()) {
        if (QFileInfo::exists(path))
            existing.append(path);
    }
    return existing;
}

void RecentDocuments::note(const QString &path)
{
    // The defaults belong to the main thread; another thread hands the path
    // over and goes on without waiting.
    if (QThread::currentThread() != m_defaults.thread()) {
        UserDefaults *defaults = &m_defaults;
        QMetaObject::invokeMethod(
            defaults, [defaults, path] { RecentDocuments(*defaults).note(path); }, Qt::QueuedConnection);
        return;
    }
    QStringList paths = storedPaths();
    paths.removeAll(path);
    paths.prepend(path);
    QVariantList values;
    for (const QString &kept : paths.mid(0, maximumCount))
        values.append(kept);
    m_defaults.setObjectForKey(values, kKey);
    // The list must survive however the process ends.
    m_defaults.synchronize();
}

QStringList RecentDocuments::storedPaths() const
{
    QStringList paths;
    for (const QVariant &value : m_defaults.arrayForKey(kKey))
        paths.append(value.toString());
    return paths;
}
