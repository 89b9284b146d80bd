/*
 * Puts a finished folder in the target's place with one renameat2 call, which swaps the two when
 * the target exists and refuses to overwrite when it does not. Where those flags are not
 * supported, plain renames reach the same end in steps. Errors travel as errno values into one
 * sentence for the user, and a successful move ends with a sync of the target's parent folder.
 */
#include "storage/PackageFolderExchange.h"

#include "platform/core/NativePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Takes the error as a value because building the text may itself change errno. The result is
// false so that callers can return it directly.
bool fail(QString *errorMessage, const QString &targetPath, int error)
{
    if (errorMessage)
        *errorMessage = QCoreApplication::translate("PackageFolderExchange", "“%1” could not be replaced: %2")
                            .arg(NativePath::displayed(QFileInfo(targetPath).fileName()),
                                 QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool renameWith(const QByteArray &from, const QByteArray &to, unsigned flags)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0;
}

// Makes the folder's new entry last through a crash.
void syncFolderOf(const QString &path)
{
    const int folder = ::open(NativePath::toBytes(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

bool exchangeUnsupported(int error)
{
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call.
    // Other errors, such as a missing permission, would stop plain renames too.
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Where renameat2 cannot exchange: the old folder goes aside, the new one in
// its place, and the old one to newPath.
bool exchangeInSteps(const QByteArray &from, const QByteArray &to, const QString &targetPath, QString *errorMessage)
{
    const QByteArray aside = from + ".old";
    if (std::rename(to.constData(), aside.constData()) != 0)
        return fail(errorMessage, targetPath, errno);
    if (std::rename(from.constData(), to.constData()) != 0) {
        // Kept before the rename that puts the old folder back, which may set errno anew.
        const int error = errno;
        std::rename(aside.constData(), to.constData());
        return fail(errorMessage, targetPath, error);
    }
    // The name is free since the new folder left it, so the old one can take it as after a true
    // exchange.
    std::rename(aside.constData(), from.constData());
    return true;
}

} // namespace

namespace PackageFolderExchange {

bool exchange(const QString &newPath, const QString &targetPath, QString *errorMessage)
{
    const QByteArray from = NativePath::toBytes(newPath);
    const QByteArray to = NativePath::toBytes(targetPath);
    const bool targetExists = NativePath::exists(targetPath);
    if (!renameWith(from, to, targetExists ? RENAME_EXCHANGE : RENAME_NOREPLACE)) {
        const int error = errno;
        if (!exchangeUnsupported(error))
            return fail(errorMessage, targetPath, error);
        if (targetExists && !exchangeInSteps(from, to, targetPath, errorMessage))
            return false;
        if (!targetExists && std::rename(from.constData(), to.constData()) != 0)
            return fail(errorMessage, targetPath, errno);
    }
    syncFolderOf(targetPath);
    return true;
}

} // namespace PackageFolderExchange
