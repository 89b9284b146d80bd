/*
 * Exercises the document controller as a sequence of application runs that share one settings
 * file. A run opens documents through the controller, which records them in the settings;
 * destroying that run and building another on the same file stands for quitting and launching
 * again. The tests follow the recent list, the choice of what to open at launch, the set of
 * documents restored after quitting and the notion of a frontmost document. Steps that finish
 * later, such as writing the list or deleting a closed window, need the event loop to turn before
 * they can be checked.
 */
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "document/DocumentPagesContext.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"
#include "support/PDFFixtures.h"
#include "support/StalledOffice.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Named as the recent documents name it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The canonical path exists only for a file that exists, so the file is written first. It also
    // resolves symbolic links, without which comparisons could fail where the temporary folder is
    // reached through one.
    return QFileInfo(writeTestFile(dir, name, bytes)).canonicalFilePath();
}

// A controller on a settings file that outlives it, as the application's
// settings outlive a run. Errors are collected, not shown.
struct ControllerRun {
    // The error reporter keeps a pointer to this object, so a run must stay where it was built and
    // not be copied.
    ControllerRun(const QString &settingsFile, const QVariantMap &settings = {})
        : defaults(settingsFile)
    {
        // Registered values are fallbacks for keys without a stored value; the settings passed in
        // are stored, so they win and also remain in the file for later runs.
        defaults.registerDefaults({{"NewEmptyDoc", true}, {"OpenMostRecentDocument", true}});
        for (auto it = settings.begin(); it != settings.end(); ++it)
            defaults.setObjectForKey(it.value(), it.key());
        controller.opener().setErrorReporter([this](const QString &message) { errors.append(message); });
    }

    // Declared before the controller, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    UserDefaults defaults;
    DocumentController controller{defaults};
    QStringList errors;
};

TEST(DocumentControllerRecent, OpenedFilesAreRememberedAcrossRunsMostRecentFirst)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("run.defaults");
    const QString first = writeFile(dir, "first.pdf", PDFFixtures::textPDF(1));
    const QString second = writeFile(dir, "second.pdf", PDFFixtures::textPDF(2));
    const QString image = dir.filePath("picture.png");
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(image));
    {
        // The inner scope ends this run before the next one opens the same settings file.
        ControllerRun run(settings);
        // After these three the list reads second, first, because the picture does not count.
        // Opening first again turns it into first, second.
        ASSERT_EQ(run.controller.openDocuments({first, second, image}).size(), 3);
        // Opening an open file again brings it first.
        run.controller.openDocumentWithContentsOfURL(first);
        // An untitled document made of a picture is no recent document.
        EXPECT_EQ(run.controller.recentDocumentURLs(), (QStringList{first, second}));
    }
    ControllerRun next(settings);
    EXPECT_EQ(next.controller.recentDocumentURLs(), (QStringList{first, second}));

    // A file that is gone is not offered; the list keeps only the latest ones.
    QFile::remove(first);
    EXPECT_EQ(next.controller.recentDocumentURLs(), (QStringList{second}));
    QStringList many;
    // Two files more than the list holds are written. Prepending puts the highest number at the
    // front, so many already stands in the order expected of the list.
    for (int i = 0; i < RecentDocuments::maximumCount + 2; ++i)
        many.prepend(writeFile(dir, QString("many%1.pdf").arg(i), PDFFixtures::textPDF(1)));
    // Going backwards opens many0 first and the highest number last. The two oldest of them, and
    // second.pdf before them, then drop off the end.
    for (auto it = many.crbegin(); it != many.crend(); ++it)
        next.controller.openDocumentWithContentsOfURL(*it);
    EXPECT_EQ(next.controller.recentDocumentURLs(), many.mid(0, RecentDocuments::maximumCount));
}

// Whether the settings file on disk names path (strings are stored as
// big-endian UTF-16).
bool writtenInto(const QString &settingsFile, const QString &path)
{
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The path is spelled out as the file would hold it, high byte first: the letter A, U+0041,
    // becomes the bytes 00 41. Searching the raw bytes avoids a second settings object, which
    // could answer from memory instead of from the disk.
    QByteArray stored;
    for (const QChar character : path)
        stored.append(char(character.unicode() >> 8)).append(char(character.unicode() & 0xff));
    return file.readAll().contains(stored);
}

// Writing the list waits on the disk: a window opening waits for none of it
// before its first page is on screen.
TEST(DocumentControllerRecent, AnOpenedFileIsWrittenToTheListOncePageOneIsOnScreen)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("run.defaults");
    const QString earlier = writeFile(dir, "earlier.pdf", PDFFixtures::textPDF(1));
    const QString opened = writeFile(dir, "opened.pdf", PDFFixtures::textPDF(2));
    ControllerRun run(settings);
    DocumentHandle *shown = run.controller.openDocumentWithContentsOfURL(earlier);
    ASSERT_TRUE(shown);
    // Waiting here lets the write for the earlier file finish, so that it cannot carry the next
    // file along with it.
    ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->window()->areListsFilled(); }, 30000));
    ASSERT_TRUE(writtenInto(settings, earlier));

    shown = run.controller.openDocumentWithContentsOfURL(opened);
    ASSERT_TRUE(shown);
    EXPECT_EQ(run.controller.recentDocumentURLs(), (QStringList{opened, earlier}));
    // This has to follow the opening directly. Turning the event loop in between could draw the
    // page and write the list, and the check would fail for no fault of the controller. The list
    // in memory is already up to date at this point.
    EXPECT_FALSE(writtenInto(settings, opened)) << "written before page 1 was drawn";
    ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->window()->areListsFilled(); }, 30000));
    EXPECT_TRUE(writtenInto(settings, opened));
    EXPECT_EQ(run.controller.recentDocumentURLs(), (QStringList{opened, earlier}));
}

// While LibreOffice converts a word-processing file, a dialog shows the
// conversion going on; its Cancel stops LibreOffice and leaves nothing: no
// window, no message, no recent document, no temporary file.
TEST(DocumentControllerOpening, AConversionShowsItsProgressAndCancelLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString rtf = writeFile(dir, "letter.rtf", "{\\rtf1\\ansi Hello.}");
    ControllerRun run(dir.filePath("run.defaults"));
    StalledOffice office;
    QString shownWhileConverting;
    // Opening does not return until the conversion ends, so the user's part is played by a timer
    // that fires from within that call.
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(widget);
            // The click waits until the office process really runs; an earlier cancel would not
            // show that the process gets stopped.
            if (!dialog || !dialog->isVisible() || !office.anyRunning())
                continue;
            shownWhileConverting = dialog->labelText();
            // Stopped before the click, so that no further tick presses the button again while the
            // cancelling is under way.
            user.stop();
            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        }
    });
    // Must start before the next line, which blocks until the dialog is cancelled.
    user.start();
    EXPECT_EQ(run.controller.openDocumentWithContentsOfURL(rtf), nullptr);
    user.stop();
    EXPECT_EQ(shownWhileConverting, QStringLiteral("Converting \u201cletter.rtf\u201d\u2026"));
    EXPECT_EQ(run.errors, QStringList());
    EXPECT_TRUE(run.controller.documents().isEmpty());
    EXPECT_EQ(run.controller.recentDocumentURLs(), QStringList());
    // The process may take a moment to go away after the call has returned, so it gets up to five
    // seconds before the temporary files are checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !office.anyRunning(); }, 5000));
    EXPECT_EQ(office.temporaryFiles(), QStringList());
}

TEST(DocumentControllerUntitled, OpensTheMostRecentDocumentOnlyWhileStartingAndWhenWanted)
{
    enum Recent { NoRecent, Readable, Unreadable };
    // The answer says whether an empty document is wanted. It is false when the recent document
    // was reopened, and otherwise equals newEmptyDoc: a recent file that fails at the start gives
    // true with the option on and false with it off.
    const struct {
        const char *name;
        bool hasStarted;
        bool openMostRecent;
        Recent recent;
        bool newEmptyDoc;
        bool answer;
        bool reopened;
    } cases[] = {
        {"starting, recent opens", false, true, Readable, true, false, true},
        {"starting, recent opens, no empty docs", false, true, Readable, false, false, true},
        {"starting, recent fails", false, true, Unreadable, true, true, false},
        {"starting, recent fails, no empty docs", false, true, Unreadable, false, false, false},
        {"starting, no recent", false, true, NoRecent, true, true, false},
        {"starting, option off", false, false, Readable, true, true, false},
        {"started", true, true, Readable, true, true, false},
        {"started, no empty docs", true, true, Readable, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString settings = dir.filePath("run.defaults");
        const QString recent = writeFile(dir, "recent.pdf", PDFFixtures::textPDF(2));
        // A separate earlier run puts the file on the recent list, since the list is read from the
        // settings and not from the folder.
        if (c.recent != NoRecent) {
            ControllerRun earlier(settings);
            ASSERT_NE(earlier.controller.openDocumentWithContentsOfURL(recent), nullptr);
        }
        // Overwritten only after that run has opened it, so the list names a file that exists but
        // can no longer be read.
        if (c.recent == Unreadable)
            writeFile(dir, "recent.pdf", "no longer a PDF");

        ControllerRun run(settings, {{"OpenMostRecentDocument", c.openMostRecent}, {"NewEmptyDoc", c.newEmptyDoc}});
        EXPECT_EQ(run.controller.applicationShouldOpenUntitledFile(c.hasStarted), c.answer);
        ASSERT_EQ(run.controller.documents().size(), c.reopened ? 1 : 0);
        if (c.reopened) {
            EXPECT_EQ(run.controller.documents().first()->window()->documentPages().masterPDFDocument().pageCount(), 2);
        }
        // One error is expected just where the file was tried and failed. A run that has started,
        // or has the option off, does not touch it.
        EXPECT_EQ(run.errors.size(), c.recent == Unreadable && c.openMostRecent && !c.hasStarted ? 1 : 0);
    }
}

// Quitting with several documents open brings back every one of them, the
// one in front last; a run that ends otherwise brings back only the most
// recent document, as before.
TEST(DocumentControllerQuit, EveryDocumentOpenAtQuitComesBackAtTheNextLaunch)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("run.defaults");
    const QString first = writeFile(dir, "first.pdf", PDFFixtures::textPDF(1));
    const QString second = writeFile(dir, "second.pdf", PDFFixtures::textPDF(2));
    const QString third = writeFile(dir, "third.pdf", PDFFixtures::textPDF(3));
    const auto openFiles = [](const ControllerRun &run) {
        QStringList files;
        for (const DocumentHandle *document : run.controller.documents())
            files.append(QFileInfo(document->filePath()).canonicalFilePath());
        return files;
    };
    {
        ControllerRun run(settings);
        ASSERT_EQ(run.controller.openDocuments({first, second, third}).size(), 3);
        // Bringing second to the front again changes the order from first, second, third to first,
        // third, second, which is the order expected after the relaunch.
        run.controller.openDocumentWithContentsOfURL(second);
        ASSERT_TRUE(run.controller.closeAllWindowsToQuit());
    }
    {
        // This run ends by leaving its scope, without closeAllWindowsToQuit. The restored set is
        // therefore not recorded again, and the run after it gets back second alone.
        ControllerRun run(settings);
        EXPECT_FALSE(run.controller.applicationShouldOpenUntitledFile(false));
        EXPECT_EQ(openFiles(run), (QStringList{first, third, second}));
        EXPECT_EQ(QFileInfo(run.controller.currentDocument()->filePath()).canonicalFilePath(), second);
        EXPECT_TRUE(run.errors.isEmpty());
    }
    ControllerRun next(settings);
    EXPECT_FALSE(next.controller.applicationShouldOpenUntitledFile(false));
    EXPECT_EQ(openFiles(next), (QStringList{second}));
}

TEST(DocumentControllerDocuments, KnowsTheFrontmostDocumentAndFindsDocumentsBySessionID)
{
    QTemporaryDir dir;
    ControllerRun run(dir.filePath("run.defaults"));
    EXPECT_EQ(run.controller.currentDocument(), nullptr);
    DocumentHandle *one = run.controller.openDocumentWithContentsOfURL(writeFile(dir, "one.pdf", PDFFixtures::textPDF(1)));
    DocumentHandle *two = run.controller.openDocumentWithContentsOfURL(writeFile(dir, "two.pdf", PDFFixtures::textPDF(1)));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(run.controller.currentDocument(), two);

    EXPECT_NE(one->sessionID(), two->sessionID());
    EXPECT_EQ(run.controller.documentWithSessionID(one->sessionID()), one);
    EXPECT_EQ(run.controller.documentWithSessionID(two->sessionID()), two);
    EXPECT_EQ(run.controller.documentWithSessionID("68753A44-4D6F-1226-9C60-0050E4C00067"), nullptr);
    EXPECT_EQ(run.controller.documentWithSessionID(QString()), nullptr);

    // Makes the window active from code, since no window manager can be counted on to do it in a
    // test.
    QApplication::setActiveWindow(one->window());
    EXPECT_EQ(run.controller.currentDocument(), one);

    // Closing the frontmost document leaves the one worked in before it.
    const QString oneID = one->sessionID();
    one->window()->close();
    // The closed document is removed by a deferred deletion, which no running event loop delivers
    // here, so it is pushed through by hand. From this point one may dangle, which is why its
    // identifier was copied before closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run.controller.currentDocument(), two);
    EXPECT_EQ(run.controller.documentWithSessionID(oneID), nullptr);
    EXPECT_EQ(run.controller.documents(), QList<DocumentHandle *>{two});
}

} // namespace
