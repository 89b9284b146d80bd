/*
 * Checks where a save may put a package and what it leaves around it. The cases cover links,
 * leftovers of interrupted saves, folders that cannot be written to, missing folders, and names
 * that are not UTF-8 or are near the length limit. The pattern is to save with saveDocument, then
 * compare the listing of the folder or the package with the exact names expected, so a stray
 * temporary folder fails the test. savedPageCount reads a package back to tell which version is on
 * disk.
 */
#include "PackageTestSupport.h"
#include "document/DocumentPagesContext.h"

#include "platform/core/NativePath.h"
#include "platform/core/RegularFile.h"
#include "storage/OVPackagePath.h"
#include "storage/PDFOrvelDocumentInput.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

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

// Sorted on both sides of a comparison, because the order of a listing is not what these tests are
// about.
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

// Reads the package into a fresh document, so the count comes from the disk and not from the
// document that was saved. -1 means it could not be read, which no expected count equals.
int savedPageCount(const QString &package)
{
    PackageTestDocument opened(0);
    return readPackage(package, opened.held.whole()) ? opened.held.pages().masterPDFDocument().pageCount() : -1;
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

    // Going from two pages to one makes the second save tell itself apart from the first.
    document.held.pages().masterPDFDocument().removePageAtIndex(0);
    QString reason;
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), link, OVSaveOperation::Save, &reason))
        << reason.toStdString();
    // Replacing the name Doc.pdfw itself would have turned the link into a folder and left the
    // real package at two pages.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(savedPageCount(real), 1);
    EXPECT_EQ(sortedListing(dir.path()), sorted({QStringLiteral("Doc.pdfw"), QStringLiteral("real")}));
    // The work of the save must not leave anything beside the real package either.
    EXPECT_EQ(folderListing(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("Doc.pdfw")});
}

TEST(PackageSaveThroughLink, ALinkToNothingIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("Doc.pdfw"));
    // The folder "gone" is never made, so the link leads nowhere.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone/Doc.pdfw")), link));
    PackageTestDocument document(1);
    QString reason;
    EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), link, OVSaveOperation::Save, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("link"))) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // QDir::System is needed for a broken link to be listed at all. With it, the listing proves
    // both that the link is still there and that nothing was put beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Doc.pdfw")});
}

// A folder of the name an interrupted save leaves, written to long ago.
QString leftFolder(const QDir &dir, const QString &name)
{
    EXPECT_TRUE(dir.mkpath(name + QStringLiteral("/QuickLook")));
    const QString path = dir.filePath(name);
    // Set after mkpath, since making QuickLook inside the folder updates the folder's own time. An
    // hour back is old enough for the folder to count as abandoned.
    const struct utimbuf times = {std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    EXPECT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    return path;
}

// Of five folders that look like leftovers, only the first, old and unlocked and named exactly
// after this package, may go. The others each differ in one point: a lock, a fresh time, another
// package's name, or extra text after the six characters.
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
    // A flock lock belongs to the open file description, not to the process. The save opens the
    // folder anew, so this lock stops it just as one held by another process would.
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
    // An empty path, or a folder that cannot be opened, makes an object that does nothing. Callers
    // use this to lock only in some cases and must ask made() before relying on the lock.
    explicit ImmutableFolder(const QString &path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY))
    {
        // The old flags are read first so that they can be put back. m_made becomes true only when
        // the folder was opened, its flags were read and the new ones were accepted; setting this
        // flag takes a privilege that ordinary users lack.
        m_made = m_descriptor >= 0 && ::ioctl(m_descriptor, FS_IOC_GETFLAGS, &m_flags) == 0
                 && setFlags(m_flags | FS_IMMUTABLE_FL);
    }
    ~ImmutableFolder()
    {
        // The flags go back before the descriptor is closed, as the call needs it. A folder left
        // immutable could not be emptied or removed, so an ImmutableFolder must be destroyed
        // before the QTemporaryDir it locks.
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

// An immutable folder refuses new, renamed and removed entries, but the package inside it can
// still change its own. The save therefore cannot put a new package beside the old one and swap
// them.
TEST(PackageSaveUnwritableFolder, APackageThatCanBeWrittenIsSavedInsideItself)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Doc.pdfw"));
    PackageTestDocument document(3);
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    QFile notes(QDir(path).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    document.held.pages().masterPDFDocument().removePageAtIndex(0);
    {
        // The inner block ends the lock before the package is read back and before dir removes
        // itself.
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
    // Two pages instead of three show that the new master was written, and the exact listing below
    // shows that the work inside the package left nothing behind but kept notes.txt.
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
    // A parent that is a regular file gets the same words as one that is missing, because in
    // neither case is there a folder of that name.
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

// What a save of a document with pages writes at the top level of a package, in the order
// sortedListing gives.
QStringList packageMembers()
{
    return sorted({PDFOrvelPackage::DirectoryFileName, PDFOrvelPackage::IconName, PDFOrvelPackage::QuickLookFolderName,
                   PDFOrvelPackage::ArchiveName, PDFOrvelPackage::MasterName});
}

// The old package has three pages plus a hidden file and a nested folder of the user's. The new
// document has one page, so a count of one proves the replacement in each case.
TEST(PackageSaveReplace, SaveAsAndSaveToLeaveOnlyWhatTheyWroteWhereSaveKeepsTheUsersFiles)
{
    const struct {
        const char *what;
        OVSaveOperation operation;
        // With the folder locked the package cannot be swapped as a whole, so Save As has to clear
        // the user's files out from within.
        bool folderLocked;
        bool keeps;
    } cases[] = {
        {"Save", OVSaveOperation::Save, false, true},
        {"Save As", OVSaveOperation::SaveAs, false, false},
        {"Save To", OVSaveOperation::SaveTo, false, false},
        {"Save As in a locked folder", OVSaveOperation::SaveAs, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Doc.pdfw"));
        PackageTestDocument old(3);
        ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(old.held.whole(), path, OVSaveOperation::Save));
        ASSERT_TRUE(QDir(path).mkpath(QStringLiteral("Sources/Scans")));
        QFile notes(QDir(path).filePath(QStringLiteral(".notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.close();

        PackageTestDocument replacing(1);
        // An empty path gives a lock that does nothing. The object is declared after dir, so each
        // round unlocks the folder before dir is deleted.
        const ImmutableFolder locked(c.folderLocked ? dir.path() : QString());
        // Skipping leaves the whole test, not just this round. The locked case stands last, so the
        // others have run by then.
        if (c.folderLocked && !locked.made())
            GTEST_SKIP() << "this file system cannot make a folder unwritable to this user";
        QString reason;
        ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(replacing.held.whole(), path, c.operation, &reason))
            << reason.toStdString();
        EXPECT_EQ(savedPageCount(path), 1);
        EXPECT_EQ(sortedListing(path),
                  c.keeps
                      ? sorted(packageMembers() + QStringList{QStringLiteral(".notes.txt"), QStringLiteral("Sources")})
                      : packageMembers());
    }
}

// A name of another system's encoding: "café" in Latin-1 and two bytes no
// UTF-8 name holds.
const QByteArray kLatin1Name = "caf\xe9-\xff\xfe";

// Joins folder and name as bytes and converts the whole path with NativePath, because a name that
// is not valid UTF-8 would not survive the usual conversion to QString and back.
QString nativeFilePath(const QTemporaryDir &dir, const QByteArray &name)
{
    return NativePath::fromBytes(QFile::encodeName(dir.path()) + '/' + name);
}

TEST(PackageSaveNames, AFileNamedInAnotherEncodingOpensAndIsSavedAsAPackageBesideIt)
{
    QTemporaryDir dir;
    const QString pdf = nativeFilePath(dir, kLatin1Name + ".pdf");
    QFile corpus(TestEnvironment::corpusFile(QStringLiteral("cairo-drawing.pdf")));
    ASSERT_TRUE(corpus.open(QIODevice::ReadOnly));
    const QByteArray bytes = corpus.readAll();
    {
        // Made with the system's own calls so that the name reaches the disk byte for byte. O_EXCL
        // makes the open fail if the name is already taken.
        const int file = ::open(NativePath::toBytes(pdf).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(file);
    }
    PackageTestDocument document(0);
    PDFOrvelDocumentInput input(document.defaults.defaults);
    const OVOpenResult opened = input.readFromURL(document.held.whole(), pdf);
    ASSERT_EQ(opened.status, OVOpenResult::Status::Opened) << opened.errorMessage.toStdString();
    const int pages = document.held.pages().masterPDFDocument().pageCount();
    EXPECT_GT(pages, 0);
    // Opening a PDF yields the name of a package beside it, with the odd bytes kept, so that a
    // save does not overwrite the PDF.
    EXPECT_EQ(opened.fileURL, nativeFilePath(dir, kLatin1Name + ".pdfw"));

    QString reason;
    ASSERT_TRUE(
        PDFOrvelDocumentSaving::saveDocument(document.held.whole(), opened.fileURL, OVSaveOperation::SaveAs, &reason))
        << reason.toStdString();
    // Read by folder and member name, since the folder's path holds bytes that are not UTF-8.
    const QByteArray master = RegularFile::openInFolder(opened.fileURL, PDFOrvelPackage::MasterName).readAll();
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(master).exitCode, 0);
    EXPECT_EQ(PDFDocument::makeWithData(master)->pageCount(), pages);
    // Saved again in place, as Save does from then on.
    ASSERT_TRUE(
        PDFOrvelDocumentSaving::saveDocument(document.held.whole(), opened.fileURL, OVSaveOperation::Save, &reason))
        << reason.toStdString();
    // Only the PDF and one package may be there. A name that lost its odd bytes on the way would
    // show up as a further entry.
    EXPECT_EQ(sorted(NativePath::entryNames(dir.path())),
              sorted({NativePath::fromBytes(kLatin1Name + ".pdf"), NativePath::fromBytes(kLatin1Name + ".pdfw")}));
    // And the package opens again by its name.
    PackageTestDocument reopened(0);
    const OVOpenResult again = PDFOrvelDocumentInput(reopened.defaults.defaults).readFromURL(reopened.held.whole(),
                                                                                           opened.fileURL);
    ASSERT_EQ(again.status, OVOpenResult::Status::Opened) << again.errorMessage.toStdString();
    EXPECT_EQ(again.fileURL, opened.fileURL);
    EXPECT_EQ(reopened.held.pages().masterPDFDocument().pageCount(), pages);
}

// The limit is 255 bytes, not characters. Names that fit must save although a temporary name made
// from them might not fit.
TEST(PackageSaveNames, ANameAsLongAsAFileNameMayBeIsSavedAndALongerOneRefusedByName)
{
    const struct {
        const char *what;
        QByteArray name;
    } fitting[] = {
        {"250 bytes", QByteArray(245, 'x') + ".pdfw"},
        {"two-byte characters", QByteArray("\xc3\xa9").repeated(122) + "a.pdfw"},
        {"another encoding", QByteArray(242, 'x') + kLatin1Name.right(3) + ".pdfw"},
    };
    for (const auto &c : fitting) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.name.size(), 255);
        // A working folder named like ".Doc.pdfw.saving-a1B2c3" adds 15 bytes to the package's
        // name. Above 240 bytes that no longer fits: 241 + 15 is 256.
        ASSERT_GT(c.name.size(), 240);
        QTemporaryDir dir;
        const QString path = nativeFilePath(dir, c.name);
        PackageTestDocument document(2);
        // Save As makes the package and Save then replaces it, so both paths have to cope with the
        // long name.
        for (const OVSaveOperation operation : {OVSaveOperation::SaveAs, OVSaveOperation::Save}) {
            QString reason;
            ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, operation, &reason))
                << reason.toStdString();
        }
        EXPECT_EQ(NativePath::entryNames(dir.path()), QStringList{NativePath::fromBytes(c.name)});
        EXPECT_EQ(PDFDocument::makeWithData(RegularFile::openInFolder(path, PDFOrvelPackage::MasterName).readAll())
                      ->pageCount(),
                  2);
    }

    QTemporaryDir dir;
    // 251 + 5 is 256 bytes, one more than the limit.
    const QString tooLong = QString(251, QLatin1Char('y')) + QStringLiteral(".pdfw");
    PackageTestDocument document(1);
    QString reason;
    EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), dir.filePath(tooLong),
                                                      OVSaveOperation::SaveAs, &reason));
    EXPECT_EQ(reason, QStringLiteral("The name “%1” is too long: a name in the folder “%2” holds at most 255 bytes.")
                          .arg(tooLong, dir.path()));
    EXPECT_EQ(folderListing(dir.path()), QStringList());
}

} // namespace
