/*
 * Finds or makes the folder in which the application keeps its files, and reports failure through
 * a callback so that the caller decides how messages appear. make() joins the data folder and the
 * application's folder name, has the missing levels created one by one, and answers with a cleaned
 * path only if the result is a writable folder.
 */
#include "ApplicationSupportFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

const QString kFolderName = QStringLiteral("PDFOrvel");

QString tr(const char *text)
{
    return QCoreApplication::translate("ApplicationSupportFolder", text);
}

} // namespace

QString ApplicationSupportFolder::userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

std::optional<QString> ApplicationSupportFolder::make(const QString &dataFolder, const Alert &alert)
{
    bool made = false;
    if (dataFolder.isEmpty())
        alert(tr("The Application Support folder is missing."));
    else
        made = makeFolderWithParents(dataFolder + QLatin1Char('/') + kFolderName);
    if (made)
        return QDir::cleanPath(dataFolder + QLatin1Char('/') + kFolderName);
    // Both failures end here, so an empty dataFolder gives three messages and a folder that cannot
    // be made gives two.
    alert(tr("Could not create the application support directory"));
    alert(tr("PDFOrvel Pro will now quit."));
    return std::nullopt;
}

bool ApplicationSupportFolder::isWritableFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// Each folder made gets rwxrwxr-x whatever the process's umask says.
bool ApplicationSupportFolder::makeFolderWithParents(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs from the wanted folder to the first one that exists, at the latest the root.
    // Prepending puts parents first: if only /a exists, /a/b/c gives /a/b, then /a/b/c, the order
    // mkdir needs.
    for (QString folder = clean; !QFileInfo::exists(folder); folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString &folder : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(folder);
        if (::mkdir(name.constData(), 0775) != 0 || ::chmod(name.constData(), 0775) != 0)
            return false;
    }
    // Also covers a path that existed already: nothing was made then, and a plain file or a
    // read-only folder is turned down here.
    return isWritableFolder(clean);
}
