/*
 * Derives a free package path next to the opened file by counting up until nothing exists there.
 */
#include "storage/OVPackagePath.h"

#include "platform/core/NativePath.h"

#include <QDir>
#include <QFileInfo>

QString OVUniquePackagePath(const QString &openedPath)
{
    const QFileInfo opened(QDir::cleanPath(openedPath));
    QString base = opened.filePath();
    // Drops the last extension with its dot: "a.tar.gz" becomes "a.tar".
    if (!opened.suffix().isEmpty())
        base.chop(opened.suffix().size() + 1);
    const QString extension = QStringLiteral(".pdfw");
    QString candidate = base + extension;
    for (int number = 1; NativePath::exists(candidate); ++number)
        candidate = base + QStringLiteral(" %1").arg(number) + extension;
    return candidate;
}
