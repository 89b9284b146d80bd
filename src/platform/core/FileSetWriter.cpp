/*
 * Replaces files by writing each one apart from its path and renaming it into place, then makes
 * them durable together. write fills a temporary file, gives it the mode of the file it replaces,
 * renames it and notes the folder in m_folders. sync goes through these folders and forgets them
 * once all have succeeded. Until then a written file is in place, but nothing here has forced it
 * to the disk.
 */
#include "FileSetWriter.h"

#include "WritableFileTarget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileSetWriter", text);
}

// Returns false so that callers can return its result. error is passed in because errno may change
// before the message is made.
bool fail(QString *errorMessage, const QString &path, int error)
{
    if (errorMessage)
        *errorMessage = tr("The file “%1” could not be written. %2")
                            .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool writeAll(int descriptor, const QByteArray &data)
{
    for (qint64 written = 0; written < data.size();) {
        const ssize_t step = ::write(descriptor, data.constData() + written, size_t(data.size() - written));
        // A signal came before any byte was written, so the same part is tried again. A short
        // write just moves on by step.
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            if (step == 0)
                errno = ENOSPC;
            return false;
        }
        written += step;
    }
    return true;
}

// A file replaced keeps who may read it.
void keepModeOf(const QByteArray &path, int descriptor)
{
    struct stat existing {};
    if (::stat(path.constData(), &existing) == 0)
        ::fchmod(descriptor, existing.st_mode & 07777);
}

// An unnamed file in folder, which a killed process leaves nowhere; a named
// one beside path where the file system has no unnamed files.
int openTemporary(const QByteArray &folder, QByteArray &temporaryName)
{
    // The mode is narrowed by the process's umask. temporaryName stays empty here, which tells
    // write that the file still needs a name.
    const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0)
        return unnamed;
    temporaryName = folder + "/.pdforvel-XXXXXX";
    // Fills in the six X's within temporaryName, so the caller gets the name chosen.
    return ::mkostemp(temporaryName.data(), O_CLOEXEC);
}

} // namespace

bool FileSetWriter::write(const QString &path, const QByteArray &data, QString *errorMessage)
{
    if (const QString refused = writableFileTargetError(path); !refused.isEmpty()) {
        if (errorMessage)
            *errorMessage = refused;
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QByteArray temporaryName;
    const int descriptor = openTemporary(QFile::encodeName(folder), temporaryName);
    if (descriptor < 0)
        return fail(errorMessage, path, errno);
    keepModeOf(target, descriptor);
    bool written = writeAll(descriptor, data);
    // Saved at once, because the close and unlink calls below may change errno.
    int error = errno;
    if (written && temporaryName.isEmpty()) {
        // Named beside its path, then renamed over it.
        temporaryName = QFile::encodeName(folder) + "/.pdforvel-" + QByteArray::number(qint64(::getpid())) + "-"
                        + QByteArray::number(descriptor);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(descriptor);
        ::unlink(temporaryName.constData());
        // linkat does not replace an existing file, hence the link under a temporary name and the
        // rename after it. AT_SYMLINK_FOLLOW makes it link the open file and not the entry in
        // /proc.
        written = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporaryName.constData(), AT_SYMLINK_FOLLOW) == 0;
        error = errno;
        // No name was made, so there must be nothing to unlink below.
        if (!written)
            temporaryName.clear();
    }
    ::close(descriptor);
    if (written && ::rename(temporaryName.constData(), target.constData()) == 0) {
        m_folders.insert(folder);
        return true;
    }
    if (written)
        error = errno;
    if (!temporaryName.isEmpty())
        ::unlink(temporaryName.constData());
    return fail(errorMessage, path, error);
}

bool FileSetWriter::sync(QString *errorMessage)
{
    // A failure leaves the set as it was, so the next sync goes through every folder again.
    for (const QString &folder : m_folders) {
        const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return fail(errorMessage, folder, errno);
        // One call puts the files' contents on the disk, the folder's own
        // sync their names.
        const bool synced = ::syncfs(descriptor) == 0 && ::fsync(descriptor) == 0;
        const int error = errno;
        ::close(descriptor);
        if (!synced)
            return fail(errorMessage, folder, error);
    }
    m_folders.clear();
    return true;
}
