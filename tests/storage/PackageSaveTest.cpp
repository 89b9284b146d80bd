/*
 * Checks what a package holds after a save, and what stays as it was when a save fails. Most tests
 * go through saveDocument; some capture a PDFOrvelPackageSaveJob or start an OVDocumentSaveTask
 * directly. Progress callbacks both report the steps and, by throwing, make a chosen step fail.
 * The document's dirty flag and savesInPlace tell whether it now belongs to the package, and the
 * members are read back from disk to compare with what was expected.
 */
#include "PackageTestSupport.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"

#include "document/OVDocumentFlags.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPageObject.h"
#include "model/shapes/OVRectangle.h"
#include "storage/OVDocumentSaveTask.h"
#include "storage/OVSaveProgress.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "storage/PDFOrvelPackageSaveJob.h"
#include "support/ExternalPDFTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {

// -1 stands for bytes that do not open as a PDF, so a missing or broken member fails the
// comparison instead of crashing the test.
int pageCountOf(const QByteArray &pdf)
{
    const auto document = PDFDocument::makeWithData(pdf);
    return document ? document->pageCount() : -1;
}

// The number of pages in the document and the number its preview should have.
struct LayoutCase
{
    int pages;
    int previewPages;
};

class PackageSaveLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(PackageSaveLayout, HoldsArchiveMasterPreviewAndIcon)
{
    PackageTestDocument document(GetParam().pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Layout.pdfw"));
    QString alert;
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save, &alert))
        << alert.toStdString();

    const QByteArray master = packageEntry(path, PDFOrvelPackage::MasterName);
    EXPECT_EQ(pageCountOf(master), GetParam().pages);
    // qpdf judges the structure of the file independently of the code that wrote it.
    const ExternalPDFTools::Result check = ExternalPDFTools::qpdfCheck(master);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_EQ(pageCountOf(packageEntry(path, QStringLiteral("QuickLook/Preview.pdf"))), GetParam().previewPages);
    EXPECT_FALSE(QImage::fromData(packageEntry(path, PDFOrvelPackage::IconName)).isNull());
    EXPECT_TRUE(packageEntry(path, PDFOrvelPackage::DirectoryFileName).contains("Icon=./.icon.png"));
    // Also shows that the save left no working folder beside the package.
    EXPECT_EQ(folderListing(dir.path()), QStringList{QStringLiteral("Layout.pdfw")});
}

// One page gives a preview of one page, while three pages give a preview of two, so the preview
// does not simply copy the master.
INSTANTIATE_TEST_SUITE_P(Pages, PackageSaveLayout, testing::Values(LayoutCase{1, 1}, LayoutCase{3, 2}));

// The first save puts a master and a preview in the package. The second, with no pages left, must
// remove both, though a save otherwise keeps files it finds there.
TEST(PackageSaveEmptyDocument, WritesNoMasterAndDropsTheOldOne)
{
    PackageTestDocument document(2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Emptied.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    OVPDFDocument &master = document.held.pages().masterPDFDocument();
    // Index 0 is removed each time because the remaining pages move down by one.
    while (master.pageCount() > 0)
        master.removePageAtIndex(0);
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));

    const QStringList entries = folderContents(path).keys();
    EXPECT_TRUE(entries.contains(PDFOrvelPackage::ArchiveName));
    EXPECT_TRUE(entries.contains(PDFOrvelPackage::IconName));
    EXPECT_FALSE(entries.contains(PDFOrvelPackage::MasterName));
    EXPECT_FALSE(entries.contains(PDFOrvelPackage::QuickLookFolderName));
    PackageTestDocument reopened(0);
    // A missing master is accepted here, since the document has no pages. A package saved with
    // pages and then stripped of its master is refused by the same reader.
    ASSERT_TRUE(readPackage(path, reopened.held.whole()));
    EXPECT_EQ(reopened.held.pages().masterPDFDocument().pageCount(), 0);
}

// A save in place carries over what it did not write itself, nested folders included, with the
// contents unchanged.
TEST(PackageSaveReplace, FilesTheUserPutInsideThePackageStay)
{
    PackageTestDocument document(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Annotated.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    ASSERT_TRUE(QDir(path).mkpath(QStringLiteral("Sources/Scans")));
    QFile notes(QDir(path).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Ask the printer about the bleed.");
    notes.close();
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));

    const QStringList entries = folderContents(path).keys();
    EXPECT_TRUE(entries.contains(QStringLiteral("notes.txt")));
    EXPECT_TRUE(QFileInfo(QDir(path).filePath(QStringLiteral("Sources/Scans"))).isDir());
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("Ask the printer about the bleed."));
    EXPECT_EQ(folderListing(dir.path()), QStringList{QStringLiteral("Annotated.pdfw")});
}

// The master holds the bare page. Rotation and objects are kept apart from it and put back on
// reading, so writing them into the master too would apply them twice.
TEST(PackageSaveMaster, IsUnrotatedWithoutObjectsWhileThePagesKeepBoth)
{
    PackageTestDocument document(1);
    const auto page = document.held.pages().masterPDFDocument().orvelPageAtIndex(0);
    page->setRotation(90);
    page->setPageObjects({std::make_shared<OVRectangle>(page.get(), QRectF(50, 50, 200, 200))});
    page->claimObjects();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rotated.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));

    // The pages in memory must come out of the save as they went in, including the switch that
    // suppresses drawing of the objects.
    EXPECT_EQ(page->rotation(), 90);
    EXPECT_EQ(page->pageObjects().size(), 1);
    EXPECT_FALSE(document.held.pages().masterPDFDocument().doNotDrawPDFOrvelObjects());
    const QByteArray master = packageEntry(path, PDFOrvelPackage::MasterName);
    EXPECT_EQ(PDFDocument::makeWithData(master)->pageAtIndex(0)->rotation(), 0);
    // Compares the drawn pages, not the bytes, with the plain fixture: neither the rectangle nor
    // the turn may show.
    EXPECT_EQ(ExternalPDFTools::render(master), ExternalPDFTools::render(PDFFixtures::textPDF(1)));

    PackageTestDocument reopened(0);
    ASSERT_TRUE(readPackage(path, reopened.held.whole()));
    const auto read = reopened.held.pages().masterPDFDocument().orvelPageAtIndex(0);
    EXPECT_EQ(read->rotation(), 90);
    EXPECT_EQ(read->pageObjects().size(), 1);
}

// Only capture runs here, so any change to the document comes from taking the snapshot and not
// from writing it.
TEST(PackageSaveCapture, LeavesThePagesAndTheDirtyFlagAsTheyWere)
{
    PackageTestDocument document(2);
    OVPDFDocument &master = document.held.pages().masterPDFDocument();
    const auto turned = master.orvelPageAtIndex(0);
    turned->setRotation(90);
    turned->setBoundsForBox(QRectF(20, 20, 400, 600), PDFDisplayBox::Crop);
    // Cleared after the edits above, which may set it, so that a true flag later can only come
    // from the capture.
    master.setDirty(false);
    QTemporaryDir dir;
    ASSERT_TRUE(PDFOrvelPackageSaveJob::capture(document.held.parts(), dir.filePath(QStringLiteral("Kept.pdfw"))));

    EXPECT_FALSE(master.isDirty());
    EXPECT_EQ(turned->rotation(), 90);
    // The bleed box, never set, still follows the crop box.
    turned->setBoundsForBox(QRectF(30, 30, 300, 300), PDFDisplayBox::Crop);
    // If the capture had put the boxes back by setting each one, the bleed box would now be fixed
    // at (20, 20, 400, 600) instead of following the crop box to (30, 30, 300, 300).
    EXPECT_EQ(turned->boundsForBox(PDFDisplayBox::Bleed), QRectF(30, 30, 300, 300));
}

// The parameter is the step at which the save is made to fail.
class PackageSaveFailure : public testing::TestWithParam<OVPackageSaveStep>
{
};

TEST_P(PackageSaveFailure, LeavesTheOldPackageAndNoTrace)
{
    PackageTestDocument document(2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kept.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    const QMap<QString, QByteArray> before = folderContents(path);
    document.held.pages().masterPDFDocument().removePageAtIndex(0);
    // With the page removed above, this makes the new master and archive differ from the old ones,
    // so any member replaced too early would show in the comparison.
    document.held.settings().settings().paperColor = Qt::yellow;

    const OVPackageSaveStep failing = GetParam();
    PDFOrvelPackageSaveJob::Progress progress;
    // The exception leaves the callback in the middle of the save, as an error of the step itself
    // would. Its text has to arrive unchanged as the reason.
    progress.step = [failing](OVPackageSaveStep step) {
        if (step == failing)
            throw std::runtime_error("The disk is full.");
    };
    QString reason;
    EXPECT_FALSE(
        PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save, &reason, progress));
    EXPECT_EQ(reason, QStringLiteral("The disk is full."));
    // Compares names and bytes of all the old members, and the line after it rules out leftovers
    // beside the package.
    EXPECT_EQ(folderContents(path), before);
    EXPECT_EQ(folderListing(dir.path()), QStringList{QStringLiteral("Kept.pdfw")});
    // The removed page is still not on disk, so the document has to go on counting as edited.
    EXPECT_TRUE(document.held.pages().masterPDFDocument().isDirty());
}

// Without an old package to fall back on, a failed save must leave the folder empty. It also
// passes no place for the reason, which saveDocument allows.
TEST_P(PackageSaveFailure, LeavesNothingWhereNoPackageWas)
{
    PackageTestDocument document(2);
    QTemporaryDir dir;
    const OVPackageSaveStep failing = GetParam();
    PDFOrvelPackageSaveJob::Progress progress;
    progress.step = [failing](OVPackageSaveStep step) {
        if (step == failing)
            throw std::runtime_error("Stopped.");
    };
    EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), dir.filePath(QStringLiteral("New.pdfw")),
                                                      OVSaveOperation::SaveAs, nullptr, progress));
    EXPECT_TRUE(folderListing(dir.path()).isEmpty());
    // The document must not believe it came from a package that was never completed.
    EXPECT_FALSE(document.held.settings().runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile));
}

// Failing at Exchange matters most: the new members are written by then, yet the old package must
// still be the one in place.
INSTANTIATE_TEST_SUITE_P(Steps, PackageSaveFailure,
                         testing::Values(OVPackageSaveStep::Folder, OVPackageSaveStep::Archive,
                                         OVPackageSaveStep::Icon, OVPackageSaveStep::Master,
                                         OVPackageSaveStep::Preview, OVPackageSaveStep::Exchange));

// A drawing object of a kind the package cannot keep.
class UnarchivableObject : public OVPageObject
{
public:
    void drawWithBox(QPainter *, PDFDisplayBox) const override {}
    // Stays null even after setPage, which ignores what it is given.
    OVShapeOwner *page() const override { return nullptr; }
    void setPage(OVShapeOwner *) override {}
    std::shared_ptr<OVPageObject> copyObject() const override { return std::make_shared<UnarchivableObject>(); }
};

// The failure comes from the content and not from a step callback. It must be returned as a
// reason, and no exception may reach the caller.
TEST(PackageSaveFailure, AnObjectThatCannotBeKeptFailsTheSaveNotTheApplication)
{
    PackageTestDocument document(1);
    const auto page = document.held.pages().masterPDFDocument().orvelPageAtIndex(0);
    page->setPageObjects({std::make_shared<UnarchivableObject>()});
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), dir.filePath(QStringLiteral("X.pdfw")),
                                                      OVSaveOperation::Save, &reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Failed to write the data support file to disk.")))
        << reason.toStdString();
    EXPECT_TRUE(folderListing(dir.path()).isEmpty());
    // The object is still on its page, so the user loses nothing by the failed save.
    EXPECT_EQ(page->pageObjects().size(), 1);
}

// An operation and whether the document belongs to the written package afterwards.
struct OperationCase
{
    OVSaveOperation operation;
    bool livesInPackage;
};

class PackageSaveOperation : public testing::TestWithParam<OperationCase>
{
};

// Save and Save As clear the dirty flag and make later saves go to the package. Save To writes the
// same package but leaves the document where it was, still edited.
TEST_P(PackageSaveOperation, SaveAndSaveAsMoveTheDocumentSaveToCopiesIt)
{
    PackageTestDocument document(1);
    // Set by hand so that the check of the flag at the end has something to clear.
    document.held.pages().masterPDFDocument().setDirty(true);
    EXPECT_FALSE(PDFOrvelDocumentSaving::savesInPlace(document.held.whole()));
    QTemporaryDir dir;
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), dir.filePath(QStringLiteral("Op.pdfw")),
                                                     GetParam().operation));
    EXPECT_EQ(PDFOrvelDocumentSaving::savesInPlace(document.held.whole()), GetParam().livesInPackage);
    EXPECT_EQ(document.held.pages().masterPDFDocument().isDirty(), !GetParam().livesInPackage);
}

INSTANTIATE_TEST_SUITE_P(Operations, PackageSaveOperation,
                         testing::Values(OperationCase{OVSaveOperation::Save, true},
                                         OperationCase{OVSaveOperation::SaveAs, true},
                                         OperationCase{OVSaveOperation::SaveTo, false}));

// After the pages, the bar follows the writing of the master's objects: a
// changed master is written anew.
TEST(PackageSaveProgress, ShowsTheFirstAndEveryFifthPageThenPostProcessing)
{
    PackageTestDocument document(13);
    // Removing the last of 13 pages leaves 12 and makes the master a changed one, which the later
    // check of its writing needs.
    document.held.pages().masterPDFDocument().removePageAtIndex(12);
    OVSaveProgress progress;
    QStringList pageTexts;
    QList<int> barValues;
    QList<int> writtenValues;
    QObject::connect(&progress, &OVSaveProgress::extraTextChanged, [&pageTexts](const QString &text) {
        // Other texts are dropped, since the order of the page texts is what is compared.
        if (text.startsWith(QLatin1String("Writing page")) || text == QLatin1String("Post-processing"))
            pageTexts.append(text);
    });
    QObject::connect(&progress, &OVSaveProgress::barChanged, [&](int value, int maximum) {
        // The two uses of the bar are told apart by their maximum: 12 is the number of pages, 100
        // the writing of the master. Values out of 100 count only once "Post-processing" is the
        // latest text kept.
        if (maximum == 12)
            barValues.append(value);
        else if (maximum == 100 && pageTexts.endsWith(QStringLiteral("Post-processing")))
            writtenValues.append(value);
    });
    QTemporaryDir dir;
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), dir.filePath(QStringLiteral("P.pdfw")),
                                                     OVSaveOperation::Save, nullptr, progress.callbacks()));
    EXPECT_EQ(pageTexts, QStringList({"Writing page 1 of 12", "Writing page 5 of 12", "Writing page 10 of 12",
                                      "Post-processing"}));
    // With 12 pages the first and the multiples of five are reported, so 10 is the last; the next
    // would be 15.
    EXPECT_EQ(barValues, QList<int>({1, 5, 10}));
    // More than one value, never falling and ending at 100, shows a bar that moves and does not
    // just jump to its end.
    ASSERT_GT(writtenValues.size(), 1);
    EXPECT_TRUE(std::is_sorted(writtenValues.begin(), writtenValues.end()));
    EXPECT_EQ(writtenValues.last(), 100);
}

TEST(PackageSaveTask, WritesOnTheThreadPoolAndReportsOnTheMainThread)
{
    PackageTestDocument document(3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Async.pdfw"));
    OVDocumentSaveTask *task = OVDocumentSaveTask::start(document.held.parts(), path, OVSaveOperation::SaveAs);
    // Connecting after the start is in time: the signals are due on the main thread, whose event
    // loop does not run until wait() below.
    QSignalSpy finished(task, &OVDocumentSaveTask::finished);
    QStringList texts;
    QObject::connect(&task->progress(), &OVSaveProgress::extraTextChanged,
                     [&texts](const QString &text) { texts.append(text); });
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.at(0).at(0).toBool(), true);
    // The task has to move the document to the package itself, as a direct Save As does.
    EXPECT_TRUE(PDFOrvelDocumentSaving::savesInPlace(document.held.whole()));
    EXPECT_EQ(pageCountOf(packageEntry(path, PDFOrvelPackage::MasterName)), 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("Post-processing")));
}

// A save that ends well normally clears the dirty flag. It must not do so when the document
// changed after the save began.
TEST(PackageSaveTask, ChangesMadeWhileWritingKeepTheDocumentEdited)
{
    PackageTestDocument document(3);
    document.held.pages().masterPDFDocument().setDirty(true);
    QTemporaryDir dir;
    OVDocumentSaveTask *task = OVDocumentSaveTask::start(
        document.held.parts(), dir.filePath(QStringLiteral("Busy.pdfw")), OVSaveOperation::Save);
    QSignalSpy finished(task, &OVDocumentSaveTask::finished);
    // Removed before the event loop runs, so the change falls between the start of the save and
    // the handling of its end.
    document.held.pages().masterPDFDocument().removePageAtIndex(2);
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.at(0).at(0).toBool(), true);
    EXPECT_TRUE(document.held.pages().masterPDFDocument().isDirty());
}

// The name is taken by a regular file, not a package. Save As must put a folder in its place and
// leave no copy of the file under another name.
TEST(PackageSaveReplace, AFileOfThePackagesNameLeavesNoTrace)
{
    PackageTestDocument document(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Taken.pdfw"));
    QFile taken(path);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::SaveAs));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(folderListing(dir.path()), QStringList{QStringLiteral("Taken.pdfw")});
}

// A disk a few pages small, where a user may make one: a tmpfs mounted for
// the test and unmounted after it. Its folder names the test's process, so
// that a run killed before it could unmount leaves a disk the next run finds
// and unmounts.
class PackageSaveFullDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, so that disks left by killed runs do not pile up.
        unmountDisksOfEndedRuns();
        m_disk = diskPrefix() + QString::number(QCoreApplication::applicationPid());
        ASSERT_TRUE(QDir().mkpath(m_disk));
        // The size of 8 KiB has to be too small for the package of three pages that the test
        // saves.
        m_mounted = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                  QStringLiteral("size=8k"), QStringLiteral("tmpfs"), m_disk});
        // Skipping here keeps the test body from running, but TearDown still runs and removes the
        // folder.
        if (!m_mounted)
            GTEST_SKIP() << "no small disk can be mounted here";
    }
    void TearDown() override
    {
        // Unmounting is tried only if mounting worked. It has to come before rmdir, which cannot
        // remove a folder that is still a mount point.
        if (m_mounted) {
            EXPECT_TRUE(run(QStringLiteral("umount"), {m_disk}));
        }
        QDir().rmdir(m_disk);
    }

    QString m_disk;

private:
    static QString diskPrefix() { return QDir::tempPath() + QStringLiteral("/pdforvel-full-disk-"); }
    static bool run(const QString &program, const QStringList &arguments)
    {
        // Waits for the program to end. One that cannot be started gives a negative code, so a
        // system without mount counts as a failure and leads to the skip.
        return QProcess::execute(program, arguments) == 0;
    }
    static void unmountDisksOfEndedRuns()
    {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        if (!mounts.open(QIODevice::ReadOnly))
            return;
        // Read in one go because files under /proc report a size of zero. The mount point is the
        // second field: "tmpfs /tmp/pdforvel-full-disk-4242 tmpfs ..." gives the folder and then
        // the process number 4242. Lines with fewer fields give an empty point and are passed
        // over.
        for (const QByteArray &line : mounts.readAll().split('\n')) {
            const QString point = QString::fromUtf8(line.split(' ').value(1));
            if (!point.startsWith(diskPrefix()))
                continue;
            const QString pid = point.mid(diskPrefix().size());
            // A disk whose process still exists is left alone, as it may belong to a run going on
            // at the same time. The folder is removed only once the unmount has worked.
            if (!QFileInfo::exists(QStringLiteral("/proc/") + pid) && run(QStringLiteral("umount"), {point}))
                QDir().rmdir(point);
        }
    }

    bool m_mounted = false;
};

TEST_F(PackageSaveFullDisk, AFullDiskIsSaidToBeFull)
{
    PackageTestDocument document(3);
    QString reason;
    EXPECT_FALSE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), m_disk + QStringLiteral("/Full.pdfw"),
                                                      OVSaveOperation::Save, &reason));
    // Looks for the text anywhere in the reason, which may say more, such as what was being
    // written.
    EXPECT_TRUE(reason.contains(QStringLiteral("The disk is full."))) << reason.toStdString();
}

TEST(PackageSaveAlert, ShowsTheReasonAsItStands)
{
    // An empty reason leaves out the second line altogether. The other case has a percent sign and
    // a "%1" of its own, which must come through as plain text and not be taken for a placeholder.
    const std::pair<QString, QString> cases[] = {
        {QString(), "The save operation failed!"},
        {"100% full %1", "The save operation failed!\nReason: 100% full %1"},
    };
    for (const auto &[reason, alert] : cases)
        EXPECT_EQ(PDFOrvelDocumentSaving::failureAlert(reason), alert);
}

} // namespace
