#include "storage/OVPackageStagingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSuffix = QStringLiteral(".saving-");

// A folder just made is locked a moment later; one written to this recently
// is left alone even when unlocked.
constexpr time_t kQuietSeconds = 60;

QString prefix(const QString &packageName)
{
    return QLatin1Char('.') + packageName + kSuffix;
}

int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void removeEntry(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

bool isStale(int folder)
{
    struct stat info = {};
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0 || ::fstat(folder, &info) != 0)
        return false;
    return std::time(nullptr) - info.st_mtime >= kQuietSeconds;
}

} // namespace

OVPackageStagingFolder::OVPackageStagingFolder(const QString &folder, const QString &packageName)
{
    QByteArray name = QFile::encodeName(QDir(folder).filePath(prefix(packageName) + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(name.data())) {
        m_error = errno;
        return;
    }
    m_path = QFile::decodeName(name);
    m_lock = openFolder(m_path);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX);
}

OVPackageStagingFolder::~OVPackageStagingFolder()
{
    if (isValid())
        removeEntry(m_path);
    if (m_lock >= 0)
        ::close(m_lock);
}

void OVPackageStagingFolder::removeStale(const QString &folder, const QString &packageName)
{
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix(packageName)) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QStringList names = QDir(folder).entryList({prefix(packageName) + QLatin1Char('*')},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        if (!ours.match(name).hasMatch())
            continue;
        if (QFileInfo(path).isSymLink()) {
            QFile::remove(path);
            continue;
        }
        const int lock = openFolder(path);
        if (lock < 0)
            continue;
        if (isStale(lock))
            removeEntry(path);
        ::close(lock);
    }
}
