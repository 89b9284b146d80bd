#include "EditingRun.h"

#include "app/OVDocumentSaveController.h"
#include "platform/core/NativePath.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "storage/PDFOrvelPackage.h"
#include "support/HeldJobPool.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

namespace {

// Every file under folder, by its path, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// Cancel on the save sheet stops the save before the new package takes the
// old one's place: the package stays as it was, nothing of the new one is
// left, no failure is told and the document keeps its changes.
TEST(DocumentWindowSave, CancelLeavesTheSavedPackageAsItWas)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    ASSERT_TRUE(window);
    window->show();
    const QString package = run.dir.filePath("saved.pdfw");
    window->saveController().setPathChooser([package](const QString &) { return package; });
    QSignalSpy ended(&window->saveController(), &OVDocumentSaveController::saveEnded);
    command(window, "saveDocument")->trigger();
    ASSERT_TRUE(ended.wait(30000));
    const QMap<QString, QByteArray> saved = filesUnder(package);
    window->thumbnailView()->selectIndexes({0});
    command(window, "delete")->trigger();
    endTurn();

    // The save waits for a worker until the user has cancelled.
    HeldJobPool pool;
    command(window, "saveDocument")->trigger();
    auto *sheet = window->findChild<QProgressDialog *>();
    ASSERT_TRUE(sheet);
    auto *cancel = sheet->findChild<QPushButton *>();
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    pool.release();
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_FALSE(ended.last().at(0).toBool());
    EXPECT_EQ(filesUnder(package), saved);
    EXPECT_EQ(QDir(run.dir.path()).entryList({".saved*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_TRUE(run.prompt.messages.isEmpty());
    EXPECT_TRUE(window->isWindowModified());
}

// Saving a file of another kind proposes the first package name that no file
// takes, never one the user saved before.
TEST(DocumentWindowSave, SaveProposesTheFirstFreePackageName)
{
    EditingRun run;
    for (const char *taken : {"Report.pdfw", "Report 1.pdfw"})
        ASSERT_TRUE(QDir(run.dir.path()).mkdir(QString::fromUtf8(taken)));
    DocumentWindow *window = run.open(PDFFixtures::textPDF(2), "Report.pdf");
    ASSERT_TRUE(window);
    QString proposed;
    window->saveController().setPathChooser([&proposed](const QString &path) {
        proposed = path;
        return QString();
    });
    window->thumbnailView()->selectIndexes({0});
    command(window, "delete")->trigger();
    endTurn();
    command(window, "saveDocument")->trigger();
    EXPECT_EQ(proposed, run.dir.filePath("Report 2.pdfw"));
    command(window, "saveDocumentAs")->trigger();
    EXPECT_EQ(proposed, run.dir.filePath("Report 2.pdfw"));
}

// The save panel shows a name that is not UTF-8 with "�" and hands that
// back: accepted as proposed, the package is saved beside the file under the
// file's own bytes, and opens again by them.
TEST(DocumentWindowSave, APackageAcceptedAsProposedKeepsTheBytesOfANameThatIsNotUTF8)
{
    EditingRun run;
    const QString pdf = NativePath::fromBytes(QFile::encodeName(run.dir.path()) + "/caf\xe9-\xff\xfe.pdf");
    {
        QFile written(writeTestFile(run.dir, "plain.pdf", PDFFixtures::textPDF(2)));
        ASSERT_EQ(::rename(QFile::encodeName(written.fileName()).constData(), NativePath::toBytes(pdf).constData()), 0);
    }
    // Named from its folder, as on a command line.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(run.dir.path()));
    DocumentHandle *opened = run.controller.openDocumentWithContentsOfURL(QFileInfo(pdf).fileName());
    QDir::setCurrent(current);
    ASSERT_TRUE(opened && opened->window());
    DocumentWindow *window = opened->window();
    window->saveController().setPathChooser([](const QString &path) { return NativePath::displayed(path); });
    window->thumbnailView()->selectIndexes({0});
    command(window, "delete")->trigger();
    endTurn();
    QSignalSpy saved(&window->saveController(), &OVDocumentSaveController::saveEnded);
    command(window, "saveDocument")->trigger();
    ASSERT_TRUE(saved.wait(30000));
    EXPECT_TRUE(saved.first().first().toBool());
    const QString package = pdf.chopped(3) + QStringLiteral("pdfw");
    EXPECT_TRUE(RegularFile::openInFolder(package, PDFOrvelPackage::MasterName).isOpen());
    EXPECT_FALSE(QFileInfo::exists(NativePath::displayed(package)));
    window->close();
    // Qt cannot name what is in the folder: it goes by its bytes.
    std::filesystem::remove_all(QFile::encodeName(run.dir.path()).toStdString());
}

} // namespace
