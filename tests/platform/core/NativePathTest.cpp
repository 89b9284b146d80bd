/*
 * Checks that file names which are not valid UTF-8 survive the trip from bytes to QString and
 * back, and that such files can be found, listed and read. One table of names drives both tests:
 * the first converts them in memory, the second creates a real file for each. The path string
 * carries the exact bytes, while its displayed form is for reading only and loses them.
 */
#include "platform/core/NativePath.h"
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct NameCase {
    const char *what;
    QByteArray bytes;
    QString shown;
};

// Each byte that is not part of valid UTF-8 shows as its own U+FFFD: the cut sequence e2 82 gives
// two, and ed b2 80 gives three.
const NameCase kNames[] = {
    {"UTF-8", "caf\xc3\xa9.pdf", QString::fromUtf8("café.pdf")},
    {"Latin-1 and stray bytes", "caf\xe9-\xff\xfe.pdf",
     QString::fromUtf8("caf\xef\xbf\xbd-\xef\xbf\xbd\xef\xbf\xbd.pdf")},
    // U+1F480 is stored as a pair whose second half looks like an escape.
    {"a pair before a stray byte", "\xf0\x9f\x92\x80\x80.pdf", QString::fromUtf8("\xf0\x9f\x92\x80\xef\xbf\xbd.pdf")},
    {"an encoded surrogate", "\xed\xb2\x80.pdf", QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd.pdf")},
    {"an overlong slash",
     "a\xc0\xaf"
     "b",
     QString::fromUtf8("a\xef\xbf\xbd\xef\xbf\xbd"
                       "b")},
    {"a sequence cut short", "report\xe2\x82", QString::fromUtf8("report\xef\xbf\xbd\xef\xbf\xbd")},
};

TEST(NativePath, EveryNameComesBackAsTheSameBytesAndShowsReadably)
{
    for (const NameCase &name : kNames) {
        SCOPED_TRACE(name.what);
        const QString path = NativePath::fromBytes(name.bytes);
        EXPECT_EQ(NativePath::toBytes(path), name.bytes);
        EXPECT_EQ(NativePath::displayed(path), name.shown);
    }
}

TEST(NativePath, AFileOfAnyNameIsFoundListedAndRead)
{
    QTemporaryDir dir;
    for (const NameCase &name : kNames) {
        SCOPED_TRACE(name.what);
        const QByteArray bytes = QFile::encodeName(dir.path()) + '/' + name.bytes;
        // Created through the system call so the name reaches the disk byte for byte. O_EXCL makes
        // the open fail if an earlier case already made the same name.
        const int file = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, name.what, qstrlen(name.what)), ssize_t(qstrlen(name.what)));
        ::close(file);

        const QString path = NativePath::fromBytes(bytes);
        EXPECT_TRUE(NativePath::exists(path));
        EXPECT_TRUE(NativePath::entryNames(dir.path()).contains(NativePath::fromBytes(name.bytes)));
        const RegularFile opened = RegularFile::open(path);
        ASSERT_TRUE(opened.isOpen());
        EXPECT_EQ(opened.readAll(), QByteArray(name.what));
        EXPECT_EQ(RegularFile::openInFolder(dir.path(), NativePath::fromBytes(name.bytes)).readAll(),
                  QByteArray(name.what));
        EXPECT_FALSE(NativePath::isFolder(path));
        // Named from the folder it is in, as on a command line.
        const QString current = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        EXPECT_EQ(NativePath::absolute(NativePath::fromBytes("./" + name.bytes)), path);
        // The current folder belongs to the whole process, so it is put back before the next case.
        QDir::setCurrent(current);
    }
    EXPECT_TRUE(NativePath::isFolder(dir.path()));
    // No case creates this name, so its stray byte must not be matched to a similar one.
    EXPECT_FALSE(NativePath::exists(NativePath::fromBytes(QFile::encodeName(dir.path()) + "/caf\xe9")));
}

} // namespace
