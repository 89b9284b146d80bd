/*
 * Judges a path by what is there now. Links are followed, so one that leads nowhere counts as
 * nothing there.
 */
#include "WritableFileTarget.h"

#include <QCoreApplication>
#include <QFileInfo>

QString writableFileTargetError(const QString &path)
{
    const QFileInfo target(path);
    if (!target.exists() || target.isFile())
        return {};
    return QCoreApplication::translate("WritableFileTarget",
                                       "“%1” is a folder, a pipe or a device, not a file, and is left as it is.")
        .arg(target.fileName());
}
