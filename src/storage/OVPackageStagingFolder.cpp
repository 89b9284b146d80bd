/*
 * Makes a uniquely named hidden folder, keeps it locked while the object lives, and removes what
 * lies at its path at the end. The lock is the sign between processes: removeStale deletes a real
 * folder only when it gets the lock and the folder has been quiet long enough. Both sides build
 * the name through prefix, so they must keep agreeing on it.
 */
#include "storage/OVPackageStagingFolder.h"

#include "platform/core/NativePath.h"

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
const QString kTemplate = QStringLiteral("XXXXXX");

// A folder just made is locked a moment later; one written to this recently
// is left alone even when unlocked.
constexpr time_t kQuietSeconds = 60;

// The longest name a folder may hold.
constexpr qsizetype kLongestName = 255;

// The package's name as far as it fits before the suffix, whole characters
// only, and in UTF-8 throughout: the members are written inside through Qt,
// which names files in UTF-8 only.
QString prefix(const QString &packageName)
{
    // Leaves 255 - 1 - 8 - 6 = 240 bytes for the stem.
    const qsizetype room = kLongestName - 1 - kSuffix.size() - kTemplate.size();
    QString stem;
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < packageName.size(); ++at) {
        // A surrogate pair is taken as one character, so the cut never splits it.
        const bool pair = packageName[at].isHighSurrogate() && at + 1 < packageName.size();
        QString character = pair ? packageName.mid(at, 2) : QString(packageName[at]);
        if (NativePath::displayed(character) != character)
            character = QStringLiteral("_");
        bytes += character.toUtf8().size();
        if (bytes > room)
            break;
        stem += character;
        at += pair ? 1 : 0;
    }
    return QLatin1Char('.') + stem + kSuffix;
}

int openFolder(const QString &path)
{
    // O_NOFOLLOW refuses a link in the folder's place, and O_CLOEXEC keeps started programs from
    // inheriting the lock.
    return ::open(NativePath::toBytes(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
    // Does not wait for a lock held elsewhere. A lock gained stays until the caller closes the
    // descriptor, and so covers the removal.
    struct stat info = {};
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0 || ::fstat(folder, &info) != 0)
        return false;
    return std::time(nullptr) - info.st_mtime >= kQuietSeconds;
}

} // namespace

OVPackageStagingFolder::OVPackageStagingFolder(const QString &folder, const QString &packageName)
{
    // mkdtemp writes the chosen letters over the X's in this buffer, which is read back below.
    QByteArray name = NativePath::toBytes(QDir(folder).filePath(prefix(packageName) + kTemplate));
    if (!::mkdtemp(name.data())) {
        m_error = errno;
        return;
    }
    m_path = NativePath::fromBytes(name);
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
    // The listing's wildcard is a rough pick; this pattern demands the exact prefix and six
    // characters after it.
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix(packageName)) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QStringList names = QDir(folder).entryList({prefix(packageName) + QLatin1Char('*')},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        if (!ours.match(name).hasMatch())
            continue;
        // openFolder would refuse a link, so it is removed here.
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
