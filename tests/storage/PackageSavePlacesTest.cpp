#include "PackageTestSupport.h"

#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utime.h>

namespace {

QStringList sortedListing(const QString &folder)
{
    QStringList names = folderListing(folder);
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

int savedPageCount(const QString &package)
{
    PackageTestDocument opened(0);
    return readPackage(package, opened.held.whole()) ? opened.document.masterPDFDocument().pageCount() : -1;
}

TEST(PackageSaveThroughLink, ReplacesThePackageTheLinkNamesAndKeepsTheLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real/Doc.pdfw"));
    const QString link = dir.filePath(QStringLiteral("Doc.pdfw"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("real"))));
    PackageTestDocument document(2);
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), real, OVSaveOperation::Save));
    ASSERT_TRUE(QFile::link(real, link));

    document.document.masterPDFDocument().removePageAtIndex(0);
    QString reason;
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), link, OVSaveOperation::Save, &reason))
        << reason.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(savedPageCount(real), 1);
    EXPECT_EQ(sortedListing(dir.path()), sorted({QStringLiteral("Doc.pdfw"), QStringLiteral("real")}));
    EXPECT_EQ(folderListing(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("Doc.pdfw")});
}

TEST(PackageSaveThroughLink, ALinkToNothingIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("Doc.pdfw"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone/Doc.pdfw")), link));
    PackageTestDocument document(1);
    QString reason;
    EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), link, OVSaveOperation::Save, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("link"))) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Doc.pdfw")});
}

// A folder of the name an interrupted save leaves, written to long ago.
QString leftFolder(const QDir &dir, const QString &name)
{
    EXPECT_TRUE(dir.mkpath(name + QStringLiteral("/QuickLook")));
    const QString path = dir.filePath(name);
    const struct utimbuf times = {std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    EXPECT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    return path;
}

TEST(PackageSaveLeftovers, FoldersOfInterruptedSavesGoThoseInUseAndOthersStay)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString path = dir.filePath(QStringLiteral("Doc.pdfw"));
    PackageTestDocument document(1);
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    leftFolder(folder, QStringLiteral(".Doc.pdfw.saving-a1B2c3"));
    // Held by a save running in another process.
    const QString live = leftFolder(folder, QStringLiteral(".Doc.pdfw.saving-Live01"));
    const int lock = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // Just made by one, not yet locked.
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".Doc.pdfw.saving-New001")));
    leftFolder(folder, QStringLiteral(".Other.pdfw.saving-a1B2c3"));
    leftFolder(folder, QStringLiteral(".Doc.pdfw.saving-a1B2c3-mine"));

    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    ::close(lock);
    EXPECT_EQ(sortedListing(dir.path()),
              sorted({QStringLiteral(".Doc.pdfw.saving-Live01"), QStringLiteral(".Doc.pdfw.saving-New001"),
                      QStringLiteral(".Doc.pdfw.saving-a1B2c3-mine"), QStringLiteral(".Other.pdfw.saving-a1B2c3"),
                      QStringLiteral("Doc.pdfw")}));
}

// Makes a folder unwritable even to root while it lives, where the file
// system lets it.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(const QString &path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY))
    {
        m_made = m_descriptor >= 0 && ::ioctl(m_descriptor, FS_IOC_GETFLAGS, &m_flags) == 0
                 && setFlags(m_flags | FS_IMMUTABLE_FL);
    }
    ~ImmutableFolder()
    {
        if (m_made)
            setFlags(m_flags);
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    bool made() const { return m_made; }

private:
    bool setFlags(int flags) { return ::ioctl(m_descriptor, FS_IOC_SETFLAGS, &flags) == 0; }

    int m_descriptor;
    int m_flags = 0;
    bool m_made = false;
};

TEST(PackageSaveUnwritableFolder, APackageThatCanBeWrittenIsSavedInsideItself)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Doc.pdfw"));
    PackageTestDocument document(3);
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    QFile notes(QDir(path).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    document.document.masterPDFDocument().removePageAtIndex(0);
    {
        const ImmutableFolder locked(dir.path());
        if (!locked.made())
            GTEST_SKIP() << "this file system cannot make a folder unwritable to this user";
        QString reason;
        ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save, &reason))
            << reason.toStdString();
        // A new package cannot go there.
        EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(
            document.held.whole(), dir.filePath(QStringLiteral("New.pdfw")), OVSaveOperation::SaveTo, &reason));
        EXPECT_EQ(reason, QStringLiteral("You don’t have permission to write in the folder “%1”.").arg(dir.path()));
    }
    EXPECT_EQ(savedPageCount(path), 2);
    EXPECT_EQ(sortedListing(path),
              sorted({PDFOrvelPackage::DirectoryFileName, PDFOrvelPackage::IconName,
                      PDFOrvelPackage::QuickLookFolderName, PDFOrvelPackage::ArchiveName, PDFOrvelPackage::MasterName,
                      QStringLiteral("notes.txt")}));
}

TEST(PackageSaveFailure, SaysWhyTheFolderCannotTakeThePackage)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("gone/X.pdfw"), QStringLiteral("The folder “%1/gone” does not exist.")},
        {QStringLiteral("file/X.pdfw"), QStringLiteral("The folder “%1/file” does not exist.")},
    };
    for (const auto &[where, expected] : cases) {
        SCOPED_TRACE(where.toStdString());
        PackageTestDocument document(1);
        QString reason;
        EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), dir.filePath(where),
                                                          OVSaveOperation::Save, &reason));
        EXPECT_EQ(reason, expected.arg(dir.path()));
    }
}

} // namespace
