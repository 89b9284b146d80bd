/*
 * Tests that reverting a document window throws away its edits by reading its file again, and that
 * a revert which is declined or fails leaves the edited document in place. Each test gets its
 * window from openEdited(), which deletes the first of three pages so that there is a change to
 * lose. The tests then script the answer to the prompt, revert, and tell from the page count which
 * state the window holds. The EditingRun must outlive the window, as it holds the folder,
 * controller and prompt the tests go on using.
 */
#include "EditingRun.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "app/OVDocumentSaveController.h"
#include "support/PDFFixtures.h"
#include "support/PageInView.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSignalSpy>

namespace {

enum class Source { PDF, Package };

// The window of a three-page document read from a PDF, or from a package
// saved from it, with its first page deleted.
DocumentWindow *openEdited(EditingRun &run, Source source)
{
    DocumentWindow *window = run.open(PDFFixtures::textPDF(3));
    if (window && source == Source::Package) {
        const QString package = run.dir.filePath("saved.pdfw");
        window->saveController().setPathChooser([package](const QString &) { return package; });
        // The spy has to exist before the command is triggered, and wait() counts only a signal
        // that arrives while it is waiting.
        QSignalSpy saved(&window->saveController(), &OVDocumentSaveController::saveEnded);
        command(window, "saveDocument")->trigger();
        // The checks here are EXPECT because an ASSERT returns without a value, which cannot
        // compile in a function that returns a pointer. Callers ASSERT on the returned window
        // instead.
        EXPECT_TRUE(saved.wait(30000));
        // The package opens in a window of its own.
        EXPECT_TRUE(window->close());
        // Deferred deletions otherwise wait for an event loop, so any that are pending are
        // delivered here, before the package is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DocumentHandle *opened = run.controller.openDocumentWithContentsOfURL(package);
        window = opened ? opened->window() : nullptr;
    }
    if (!window)
        return nullptr;
    window->menus()->validate();
    // Checked before the edit, so that finding the command enabled later can be put down to the
    // deletion.
    EXPECT_FALSE(command(window, "revertDocumentToSaved")->isEnabled()) << "nothing to revert yet";
    window->thumbnailView()->selectIndexes({0});
    command(window, "delete")->trigger();
    endTurn();
    EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 2);
    return window;
}

TEST(DocumentWindowRevert, ReadsTheFileItWasOpenedFromAgainWithoutUndoOrChanges)
{
    for (Source source : {Source::PDF, Source::Package}) {
        SCOPED_TRACE(source == Source::PDF ? "PDF" : "package");
        // A fresh run for each source keeps the files and prompt messages of one pass out of the
        // next.
        EditingRun run;
        DocumentWindow *window = openEdited(run, source);
        ASSERT_TRUE(window);
        window->menus()->validate();
        ASSERT_TRUE(command(window, "revertDocumentToSaved")->isEnabled());
        // Kept only to compare addresses: after the revert the window should hold another object,
        // so this must not be dereferenced.
        const PDFOrvelDocument *edited = window->document();

        run.prompt.answers = {"Revert"};
        command(window, "revertDocumentToSaved")->trigger();
        endTurn();
        EXPECT_EQ(run.prompt.asked, (QStringList{"Revert", "Cancel"}));
        EXPECT_NE(window->document(), edited);
        EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 3);
        // The view has to follow the window to the new document, or it would go on pointing into
        // the replaced one.
        EXPECT_EQ(window->pdfView()->document(), &window->document()->masterPDFDocument());
        EXPECT_FALSE(window->document()->undoManager().canUndo());
        EXPECT_FALSE(window->document()->isDocumentEdited());
        EXPECT_FALSE(window->isWindowModified());
        EXPECT_FALSE(command(window, "revertDocumentToSaved")->isEnabled());
        EXPECT_TRUE(run.prompt.messages.isEmpty());
        EXPECT_TRUE(showsCurrentPageDrawn(*window->pdfView()));

        // The reverted document is edited and undone as any other.
        window->thumbnailView()->selectIndexes({1, 2});
        command(window, "delete")->trigger();
        endTurn();
        EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 1);
        // A single undo must bring back both deleted pages, taking the count from 1 to 3.
        command(window, "undo")->trigger();
        endTurn();
        EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 3);
    }
}

// Once saved, the document lives in its package: that is what it reverts to,
// not the PDF it came from.
TEST(DocumentWindowRevert, ReadsThePackageItWasSavedAsLast)
{
    EditingRun run;
    DocumentWindow *window = openEdited(run, Source::PDF);
    ASSERT_TRUE(window);
    const QString package = run.dir.filePath("saved.pdfw");
    window->saveController().setPathChooser([package](const QString &) { return package; });
    QSignalSpy saved(&window->saveController(), &OVDocumentSaveController::saveEnded);
    command(window, "saveDocumentAs")->trigger();
    ASSERT_TRUE(saved.wait(30000));
    // The signal also comes when a save does not succeed; its first argument tells which.
    ASSERT_TRUE(saved.first().first().toBool());
    // A second deletion makes the states distinct: the PDF has 3 pages, the package 2 and the
    // window 1, so a count of 2 after reverting can only come from the package.
    window->thumbnailView()->selectIndexes({0});
    command(window, "delete")->trigger();
    endTurn();
    ASSERT_EQ(window->document()->masterPDFDocument().pageCount(), 1);

    run.prompt.answers = {"Revert"};
    command(window, "revertDocumentToSaved")->trigger();
    endTurn();
    EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 2);
    EXPECT_FALSE(window->document()->isDocumentEdited());
    EXPECT_TRUE(showsCurrentPageDrawn(*window->pdfView()));
}

TEST(DocumentWindowRevert, KeepsTheDocumentWhenDeclinedOrWhenItsFileCannotBeRead)
{
    const struct {
        const char *name;
        QString answer;
        bool sourceGone;
        bool told;
    } cases[] = {
        {"declined", "Cancel", false, false},
        {"box left without a choice", QString(), false, false},
        {"file gone", "Revert", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditingRun run;
        DocumentWindow *window = openEdited(run, Source::PDF);
        ASSERT_TRUE(window);
        if (c.sourceGone) {
            // The file goes only after it has been opened and edited, so the reading that fails is
            // the one the revert makes.
            ASSERT_TRUE(QFile::remove(window->filePath()));
        }
        const PDFOrvelDocument *edited = window->document();
        // An empty answer queues nothing, which stands for a box closed without a choice.
        if (!c.answer.isEmpty())
            run.prompt.answers = {c.answer};

        // Called directly rather than through the command, to check the result it returns.
        EXPECT_FALSE(window->revertDocumentToSaved());
        endTurn();
        EXPECT_EQ(window->document(), edited);
        EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 2);
        EXPECT_TRUE(window->document()->undoManager().canUndo());
        EXPECT_TRUE(window->document()->isDocumentEdited());
        // This stops the test on a wrong count, since first() below needs a message to be there.
        ASSERT_EQ(run.prompt.messages.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(run.prompt.messages.first().contains("could not be reverted")) << run.prompt.messages.first().toStdString();
            EXPECT_TRUE(run.prompt.messages.first().contains("pages.pdf"));
        }
    }
}

} // namespace
