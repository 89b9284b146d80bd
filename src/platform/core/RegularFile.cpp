/*
 * Opens files for reading without waiting on a pipe, and keeps the descriptor only when fstat
 * shows a regular file. Both ways of opening pass a descriptor or an errno value to the private
 * constructor, which settles status and size. Reads then go by offset through pread, so they share
 * no file position and stay within the size taken at opening.
 */
#include "RegularFile.h"

#include "NativePath.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// Opening a pipe for reading waits for a writer unless it does not block;
// a regular file reads alike either way.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

} // namespace

RegularFile::RegularFile(int descriptor, int error) : m_descriptor(descriptor), m_error(error)
{
    if (m_descriptor < 0) {
        // With O_NOFOLLOW, openat reports a symbolic link as ELOOP, so a link counts as not a file
        // rather than as unreadable.
        m_status = error == ENOENT || error == ENOTDIR ? Status::Missing
                   : error == ELOOP                    ? Status::NotAFile
                                                       : Status::Unreadable;
        return;
    }
    // Asking the descriptor, not the path, examines the very file that was opened, even if its
    // name has since been given to another.
    struct stat info = {};
    if (::fstat(m_descriptor, &info) != 0) {
        m_error = errno;
        m_status = Status::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        m_status = Status::NotAFile;
    } else {
        m_status = Status::Open;
        m_size = info.st_size;
        return;
    }
    ::close(m_descriptor);
    m_descriptor = -1;
}

RegularFile RegularFile::open(const QString &path)
{
    const int descriptor = ::open(NativePath::toBytes(path).constData(), kReadFlags);
    return RegularFile(descriptor, descriptor < 0 ? errno : 0);
}

RegularFile RegularFile::openInFolder(const QString &folder, const QString &name)
{
    // O_NOFOLLOW guards only the last component of a path, so the name must be a single one: "a/b"
    // could pass through a linked folder.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        return RegularFile(-1, ENOENT);
    const int folderDescriptor = ::open(NativePath::toBytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0)
        return RegularFile(-1, errno);
    const int descriptor = ::openat(folderDescriptor, NativePath::toBytes(name).constData(), kReadFlags | O_NOFOLLOW);
    // Taken before the folder is closed, as close may overwrite errno.
    const int error = descriptor < 0 ? errno : 0;
    ::close(folderDescriptor);
    return RegularFile(descriptor, error);
}

// The source keeps its status and size but gives up the descriptor, so that only one destructor
// closes it.
RegularFile::RegularFile(RegularFile &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_status(other.m_status), m_error(other.m_error),
      m_size(other.m_size)
{
}

RegularFile &RegularFile::operator=(RegularFile &&other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_status = other.m_status;
        m_error = other.m_error;
        m_size = other.m_size;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QString RegularFile::errorString() const
{
    switch (m_status) {
    case Status::Open:
        return {};
    case Status::Missing:
        return QCoreApplication::translate("RegularFile", "It does not exist.");
    case Status::NotAFile:
        return QCoreApplication::translate("RegularFile",
                                           "It is a link, a folder, a pipe or a device, not an ordinary file.");
    case Status::Unreadable:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(m_error));
}

QByteArray RegularFile::read(qint64 offset, qint64 length) const
{
    if (!isOpen() || offset < 0 || length <= 0 || offset >= m_size)
        return {};
    // Cut to what the file holds: 5 bytes asked at offset 8 of a 10-byte file make a buffer of 2.
    QByteArray bytes(std::min(length, m_size - offset), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(m_descriptor, bytes.data() + done, size_t(bytes.size() - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means that the file has shrunk since it was opened; what was read before that, or
        // before an error, is still returned.
        if (got <= 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

QByteArray RegularFile::readAll() const
{
    if (m_size == 0)
        return {};
    QByteArray bytes = read(0, m_size);
    // A short read gives nothing rather than part of a file.
    return bytes.size() == m_size ? bytes : QByteArray();
}
