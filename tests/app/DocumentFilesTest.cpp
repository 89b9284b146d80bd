/*
 * Exercises saving, reopening and importing through the menus, commands and file panels a user
 * would work, then checks what the resulting documents hold. Each test builds its own EditingRun
 * and starts from savedPackage, which leaves a two-page package on disk and its window closed.
 * Handlers for modal panels are queued before the command is triggered, because the trigger does
 * not return until the panel is dismissed. Tests that use the recent menu lend their controller to
 * the application-wide menu context and take it back on leaving.
 */
#include "EditingRun.h"

#include "app/ApplicationMenuContext.h"
#include "app/DocumentImports.h"
#include "app/OVDocumentSaveController.h"
#include "app/StartWindow.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/FilePanels.h"
#include "support/PDFFixtures.h"
#include "support/PageInView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

// Lets two spellings of one path compare equal. Qt gives an empty string for a file that does not
// exist, so use it only on files already written.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool save(DocumentWindow *window, const char *saveCommand)
{
    // wait() counts only a signal that arrives while it waits, so this relies on saveEnded coming
    // in a later turn of the event loop. No signal within 30 seconds counts as a failed save.
    QSignalSpy ended(&window->saveController(), &OVDocumentSaveController::saveEnded);
    command(window, saveCommand)->trigger();
    return ended.wait(30000) && ended.first().first().toBool();
}

// Book.pdfw saved from a three-page PDF whose first page was deleted, its
// window closed; its path.
QString savedPackage(EditingRun &run)
{
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3), "Book.pdf");
    // Leaves two pages of three, so a later count of 2 shows that the package was read and not
    // Book.pdf.
    window->thumbnailView()->selectIndexes({0});
    command(window, "delete")->trigger();
    endTurn();
    const QString package = run.dir.filePath("Book.pdfw");
    window->saveController().setPathChooser([package](const QString &) { return package; });
    EXPECT_TRUE(save(window, "saveDocument"));
    EXPECT_TRUE(window->close());
    // Carries out deletions put off with deleteLater now, so callers start with the window really
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return package;
}

// The window's File › Open Recent, filled as the File menu opens.
QMenu *openRecentMenu(QMainWindow &window)
{
    // File is taken to be the bar's first menu. The signal is sent by hand because the menu never
    // pops up here.
    QMenu *file = window.menuBar()->actions().first()->menu();
    emit file->aboutToShow();
    for (QAction *action : file->actions()) {
        // text() returns a copy, so stripping the mnemonic mark leaves the action as it was.
        if (action->menu() && action->text().remove('&') == "Open Recent")
            return action->menu();
    }
    ADD_FAILURE() << "no Open Recent menu";
    return nullptr;
}

QStringList titles(const QMenu *menu)
{
    QStringList titles;
    for (const QAction *action : menu->actions())
        titles.append(action->text());
    return titles;
}

// What opened the document: one window, with the saved pages, page 1 drawn.
void expectReopened(EditingRun &run, const QString &package)
{
    // A failed ASSERT leaves only this helper, not the calling test; it guards the first() below.
    ASSERT_EQ(run.controller.documents().size(), 1);
    DocumentWindow *window = run.controller.documents().first()->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(canonical(window->filePath()), canonical(package));
    EXPECT_EQ(window->documentPages().masterPDFDocument().pageCount(), 2);
    EXPECT_TRUE(showsCurrentPageDrawn(*window->pdfView()));
}

TEST(DocumentFiles, SavesAreRecentDocumentsListedByOpenRecent)
{
    EditingRun run;
    ApplicationMenuContext &menus = ApplicationMenuContext::application();
    menus.documents = &run.controller;
    // Declared after run, so the shared context lets go of the controller before run is destroyed,
    // even when an ASSERT ends the test early.
    const auto forget = qScopeGuard([&menus] { menus.documents = nullptr; });
    const QString package = savedPackage(run);
    // Newest first: the package was saved after the PDF had been opened.
    EXPECT_EQ(run.controller.recentDocumentURLs(),
              (QStringList{canonical(package), canonical(run.dir.filePath("Book.pdf"))}));

    DocumentWindow *other = run.open(PDFFixtures::textPDF(1), "A&B.pdf");
    QMenu *recent = openRecentMenu(*other);
    ASSERT_TRUE(recent);
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    // A single & in menu text marks a mnemonic, so the one in the file name must be doubled to
    // show.
    EXPECT_EQ(titles(recent), (QStringList{"A&&B.pdf", "Book.pdfw", "Book.pdf"}));
    // A save of another document comes first as the menu opens again.
    const QString saved = run.dir.filePath("Other.pdfw");
    other->saveController().setPathChooser([saved](const QString &) { return saved; });
    ASSERT_TRUE(save(other, "saveDocumentAs"));
    recent = openRecentMenu(*other);
    EXPECT_EQ(titles(recent).first(), "Other.pdfw");
    // The three earlier entries plus Other.pdfw; saving under a new name does not drop A&B.pdf.
    EXPECT_EQ(titles(recent).size(), 4);
}

TEST(DocumentFiles, SavedPackagesReopenFromOpenAndOpenRecent)
{
    for (const bool recent : {false, true}) {
        SCOPED_TRACE(recent ? "File › Open Recent" : "File › Open");
        EditingRun run;
        ApplicationMenuContext &menus = ApplicationMenuContext::application();
        menus.documents = &run.controller;
        const auto forget = qScopeGuard([&menus] { menus.documents = nullptr; });
        const QString package = savedPackage(run);
        ASSERT_TRUE(run.controller.documents().isEmpty());

        // The window shown when no document is.
        StartWindow start;
        QObject::connect(&start, &StartWindow::openRequested, [&] { run.controller.chooseAndOpen(&start); });
        start.show();
        if (recent) {
            QMenu *menu = openRecentMenu(start);
            ASSERT_TRUE(menu);
            ASSERT_FALSE(menu->actions().isEmpty());
            // The first entry is the package, the last file savedPackage touched.
            menu->actions().first()->trigger();
        } else {
            bool panelCame = false;
            actOnNextModalPanel(
                [&](QFileDialog &panel) {
                    panel.setDirectory(run.dir.path());
                    doubleClickInPanel(panel, package);
                },
                &panelCame);
            start.menuBar()->actions().first()->menu()->actions().first()->trigger();
            EXPECT_TRUE(panelCame);
        }
        expectReopened(run, package);
    }
}

// Import, Interleave and Overlay take a package as they take a PDF.
TEST(DocumentFiles, ImportPanelsChooseAPackage)
{
    // The package brings two pages: importing or interleaving makes 3 + 2 = 5, while an overlay
    // leaves the count at 3.
    const struct {
        const char *command;
        int pagesAfter;
    } cases[] = {{"importFiles", 5}, {"interleaveFiles", 5}, {"overlayPDFDocument", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        EditingRun run;
        const QString package = savedPackage(run);
        DocumentWindow *window = run.open(PDFFixtures::textPDF(3), "Three.pdf");
        actOnNextModalPanel([&](QFileDialog &panel) { doubleClickInPanel(panel, package); });
        command(window, c.command)->trigger();
        endTurn();
        // For the overlay this is the check that something happened, since its page count does not
        // change.
        EXPECT_TRUE(window->documentUndo().undoManager().canUndo());
        EXPECT_EQ(window->documentPages().masterPDFDocument().pageCount(), c.pagesAfter);
    }
}

TEST(DocumentFiles, SaveAsReplacesAPackageChosenInThePanel)
{
    EditingRun run;
    const QString package = savedPackage(run);
    DocumentWindow *window = run.open(PDFFixtures::textPDF(4), "Four.pdf");
    QSignalSpy ended(&window->saveController(), &OVDocumentSaveController::saveEnded);
    bool asked = false;
    actOnNextModalPanel([&](QFileDialog &panel) {
        selectInPanel(panel, {package});
        // Armed before accept is pressed, as pressing it is what raises the question about
        // replacing the package.
        answerNextQuestion(QMessageBox::Yes, &asked);
        pressPanelAccept(panel);
    });
    command(window, "saveDocumentAs")->trigger();
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ended.first().first().toBool());
    EXPECT_EQ(canonical(window->filePath()), canonical(package));
    ASSERT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DocumentHandle *reopened = run.controller.openDocumentWithContentsOfURL(package);
    ASSERT_TRUE(reopened);
    // Four pages prove the old contents were replaced; the package held two before.
    EXPECT_EQ(reopened->window()->documentPages().masterPDFDocument().pageCount(), 4);
}

} // namespace
