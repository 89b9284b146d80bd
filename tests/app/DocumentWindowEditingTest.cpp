/*
 * Tests a document window from opening to closing: the defaults it takes over, the undo items, the
 * page commands, the selection they work on and the questions asked before changes are lost. A
 * typical test opens a generated PDF through EditingRun, selects thumbnails, fires a menu command,
 * ends the turn and compares the master's pages with a list taken beforehand. Menu items are
 * validated before their enabled state or text is read. The closing tests prepare the answers
 * first, because closing asks for them at once. The last test works on a document without a
 * window.
 */
#include "app/DocumentController.h"
#include "app/DocumentGridSettings.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "app/MenuBarBuilder.h"
#include "document/DocumentPrompt.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "app/OVDocumentSaveController.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"
#include "EditingRun.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Raw pointers serve as identities: comparing two of these lists shows which pages are present and
// in what order, even where their content is alike. They own nothing, so entries for pages removed
// since may be compared but not followed.
std::vector<PDFPage *> pagesOf(DocumentWindow *window)
{
    const OVPDFDocument &master = window->document()->masterPDFDocument();
    std::vector<PDFPage *> pages;
    for (int index = 0; index < master.pageCount(); ++index)
        pages.push_back(master.pageAtIndex(index).get());
    return pages;
}

std::vector<int> rotationsOf(DocumentWindow *window)
{
    std::vector<int> rotations;
    // Brings equal turns to one value from 0 to 359, since the remainder of a negative number is
    // negative in C++: -90 stays -90, plus 360 is 270, and the last remainder keeps it at 270.
    for (PDFPage *page : pagesOf(window))
        rotations.push_back((page->rotation() % 360 + 360) % 360);
    return rotations;
}

TEST(DocumentWindowDocument, OwnsADocumentMadeWithTheDefaultsOfItsOpening)
{
    EditingRun run;
    run.defaults.setColorForKey(QColor(250, 240, 200), "PaperColor");
    DocumentWindow *first = run.open(PDFFixtures::textPDF(3), "first.pdf");
    ASSERT_TRUE(first);
    PDFOrvelDocument *document = first->document();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->masterPDFDocument().pageCount(), 3);
    EXPECT_EQ(document->masterPDFDocument().delegate(), document);
    EXPECT_EQ(first->pdfView()->document(), &document->masterPDFDocument());
    EXPECT_EQ(run.controller.documentWithSessionID(document->sessionID())->window(), first);
    EXPECT_EQ(document->paperColor(), QColor(250, 240, 200));
    EXPECT_FALSE(first->isWindowModified()) << "an opened PDF has no unsaved changes";

    // The document keeps the colour it found when it was opened. Changing the default now must
    // reach only the document opened next.
    run.defaults.setColorForKey(QColor(10, 20, 30), "PaperColor");
    EXPECT_EQ(document->paperColor(), QColor(250, 240, 200));
    DocumentWindow *second = run.open(PDFFixtures::textPDF(1), "second.pdf");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->document()->paperColor(), QColor(10, 20, 30));

    // A picture opens as a new document, unsaved from the start.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(run.dir.filePath("picture.png")));
    DocumentHandle *untitled = run.controller.openDocumentWithContentsOfURL(run.dir.filePath("picture.png"));
    ASSERT_TRUE(untitled);
    EXPECT_TRUE(untitled->window()->isWindowModified());
}

TEST(DocumentWindowUndo, EditMenuOffersTheNamedStepsThatCanBeUndoneAndRedone)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(4));
    ASSERT_TRUE(window);
    QAction *undo = command(window, "undo");
    QAction *redo = command(window, "redo");
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(redo->shortcut(), QKeySequence("Ctrl+Shift+Z"));

    // The items are validated first, so that text and enabled state describe the undo stack as it
    // is at the moment of the call.
    auto expectMenu = [&](bool canUndo, const QString &undoTitle, bool canRedo, const QString &redoTitle) {
        window->menus()->validate();
        EXPECT_EQ(undo->isEnabled(), canUndo);
        EXPECT_EQ(undo->text(), undoTitle);
        EXPECT_EQ(redo->isEnabled(), canRedo);
        EXPECT_EQ(redo->text(), redoTitle);
    };
    expectMenu(false, "Undo", false, "Redo");

    window->thumbnailView()->selectIndexes({1});
    command(window, "rotateRight")->trigger();
    endTurn();
    expectMenu(true, "Undo Rotate page right", false, "Redo");
    EXPECT_EQ(rotationsOf(window), (std::vector<int>{0, 90, 0, 0}));
    EXPECT_TRUE(window->isWindowModified());

    undo->trigger();
    endTurn();
    EXPECT_EQ(rotationsOf(window), (std::vector<int>{0, 0, 0, 0}));
    expectMenu(false, "Undo", true, "Redo Rotate page right");
    // The flag has to follow the changes themselves: undoing the only step clears it and redoing
    // sets it again.
    EXPECT_FALSE(window->isWindowModified()) << "undone back to the state as opened";

    redo->trigger();
    endTurn();
    EXPECT_EQ(rotationsOf(window), (std::vector<int>{0, 90, 0, 0}));
    expectMenu(true, "Undo Rotate page right", false, "Redo");
    EXPECT_TRUE(window->isWindowModified());

    // A step nobody named is offered by its plain verb.
    window->document()->setFlag(OVPersistentFlag::MirrorPrint, 1);
    endTurn();
    expectMenu(true, "Undo", false, "Redo");
}

TEST(DocumentWindowPages, PageCommandsActOnTheSelectedThumbnailsAndUndoRestoresThePages)
{
    // A reversal swaps the selected pages among the places they hold and leaves the rest alone:
    // selecting 0, 2 and 4 exchanges the outer two, while 2 is its own mirror. The step names turn
    // to the plural with more than one page, and deleting every page is allowed.
    const struct {
        const char *action;
        QList<int> selected;
        std::vector<int> order;     // original indexes of the pages after the command
        std::vector<int> rotations; // of the pages after the command, in their new order
        const char *step;
    } cases[] = {
        {"rotateLeft", {1, 3}, {0, 1, 2, 3, 4}, {0, 270, 0, 270, 0}, "Rotate pages left"},
        {"rotateRight", {4}, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 90}, "Rotate page right"},
        {"reverseSelectedPages", {0, 2, 4}, {4, 1, 2, 3, 0}, {0, 0, 0, 0, 0}, "Reverse Selected Pages"},
        {"reverseSelectedPages", {1, 2, 3, 4}, {0, 4, 3, 2, 1}, {0, 0, 0, 0, 0}, "Reverse Selected Pages"},
        {"delete", {2}, {0, 1, 3, 4}, {0, 0, 0, 0}, "Remove page"},
        {"delete", {0, 3, 4}, {1, 2}, {0, 0}, "Remove pages"},
        {"delete", {0, 1, 2, 3, 4}, {}, {}, "Remove pages"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.selected.size()));
        // Every case gets a new run and window, because the checks need untouched pages and an
        // unmodified document to start from.
        EditingRun run;
        DocumentWindow *window = run.open(PDFFixtures::textPDF(5));
        ASSERT_TRUE(window);
        const std::vector<PDFPage *> original = pagesOf(window);
        window->thumbnailView()->selectIndexes(c.selected);
        window->menus()->validate();
        ASSERT_TRUE(command(window, c.action)->isEnabled());
        command(window, c.action)->trigger();
        endTurn();

        std::vector<PDFPage *> expected;
        for (int index : c.order)
            expected.push_back(original[size_t(index)]);
        EXPECT_EQ(pagesOf(window), expected);
        EXPECT_EQ(rotationsOf(window), c.rotations);
        EXPECT_EQ(window->document()->undoManager().undoActionName(), c.step);
        EXPECT_EQ(window->pdfView()->document()->pageCount(), int(c.order.size()));
        if (c.order.empty()) {
            EXPECT_EQ(window->pageStatus(), "No pages");
        }

        command(window, "undo")->trigger();
        endTurn();
        // Undo has to put back the same page objects in their old places; equal copies would fail
        // this comparison.
        EXPECT_EQ(pagesOf(window), original);
        EXPECT_EQ(rotationsOf(window), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_FALSE(window->isWindowModified());
    }
}

TEST(DocumentWindowPages, PageCommandsNeedASelectionThatTheyCanActOn)
{
    EditingRun run;
    DocumentWindow *window = run.open(PDFFixtures::textPDF(5));
    ASSERT_TRUE(window);
    // Rotating and deleting need one selected page, reversing needs two. One window serves all the
    // cases, since the items are only validated and not fired.
    const struct {
        QList<int> selected;
        bool rotateAndDelete;
        bool reverse;
    } cases[] = {{{}, false, false}, {{3}, true, false}, {{0, 4}, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selected.size());
        window->thumbnailView()->selectIndexes(c.selected);
        window->menus()->validate();
        for (const char *action : {"rotateLeft", "rotateRight", "delete"})
            EXPECT_EQ(command(window, action)->isEnabled(), c.rotateAndDelete) << action;
        EXPECT_EQ(command(window, "reverseSelectedPages")->isEnabled(), c.reverse);
    }
}

// Reading on neither selects the page read nor drops what the user selected
// with the mouse: Delete removes the clicked pages, or nothing.
// Below two selected pages the selection follows the page read, so a page
// command acts on the page the reader sees highlighted; several selected
// pages stay as they were clicked.
TEST(DocumentWindowPages, TheSelectionFollowsThePageReadUnlessSeveralAreSelected)
{
    const struct {
        const char *name;
        QList<int> clicked; // with Ctrl after the first
        QList<int> selected;
        std::vector<int> order;
    } cases[] = {
        {"nothing clicked", {}, {3}, {0, 1, 2, 4}},
        {"one page", {1}, {3}, {0, 1, 2, 4}},
        {"two pages", {0, 2}, {0, 2}, {1, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditingRun run;
        DocumentWindow *window = run.open(PDFFixtures::textPDF(5));
        ASSERT_TRUE(window);
        window->show();
        const std::vector<PDFPage *> original = pagesOf(window);
        PDFThumbnailView *thumbnails = window->thumbnailView();
        // Real clicks are sent, because the modifiers decide what is selected: the plain first
        // click starts a selection and the Ctrl clicks add to it. The window has to be shown
        // beforehand, and the cells are located in the coordinates of the viewport that receives
        // the events.
        for (int index : c.clicked)
            QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton,
                              index == c.clicked.first() ? Qt::NoModifier : Qt::ControlModifier,
                              thumbnails->cellRect(index).center());
        // Going to index 4 and one page back leaves the reader on index 3. With no page or one
        // page clicked the selection becomes 3 and Delete removes that page; with 0 and 2 clicked
        // it stays, and Delete leaves 1, 3 and 4.
        window->pdfView()->goToPage(window->pdfView()->document()->pageAtIndex(4));
        window->pdfView()->goToPreviousPage();
        EXPECT_EQ(thumbnails->selectedIndexes(), c.selected);
        window->menus()->validate();
        command(window, "delete")->trigger();
        endTurn();
        std::vector<PDFPage *> expected;
        for (int index : c.order)
            expected.push_back(original[size_t(index)]);
        EXPECT_EQ(pagesOf(window), expected);
    }
}

TEST(DocumentWindowPages, SelectsAllOddEvenAlternatingOrTheOtherPages)
{
    // Odd and even go by page number, so odd pages have the indexes 0, 2 and 4. Alternating
    // depends on the selection: none starts at the first page, a single page starts there and runs
    // on, so 1 gives 1 and 3, and several are thinned to every other one, so 0, 1, 3 and 4 give 0
    // and 3.
    const struct {
        int pageCount;
        const char *action;
        QList<int> before;
        QList<int> selected;
    } cases[] = {
        {5, "selectAllPages", {}, {0, 1, 2, 3, 4}},
        {5, "selectOddPages", {}, {0, 2, 4}},
        {5, "selectEvenPages", {}, {1, 3}},
        {1, "selectOddPages", {}, {0}},
        {5, "selectAlternatingPages", {}, {0, 2, 4}},
        {5, "selectAlternatingPages", {1}, {1, 3}},
        {5, "selectAlternatingPages", {0, 1, 3, 4}, {0, 3}},
        {5, "invertPageSelection", {0, 3}, {1, 2, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        EditingRun run;
        DocumentWindow *window = run.open(PDFFixtures::textPDF(c.pageCount));
        ASSERT_TRUE(window);
        window->thumbnailView()->selectIndexes(c.before);
        command(window, c.action)->trigger();
        EXPECT_EQ(window->thumbnailView()->selectedIndexes(), c.selected);
    }
    EditingRun run;
    DocumentWindow *single = run.open(PDFFixtures::textPDF(1));
    ASSERT_TRUE(single);
    single->menus()->validate();
    EXPECT_FALSE(command(single, "selectEvenPages")->isEnabled());
}

TEST(DocumentWindowClosing, AsksBeforeChangesAreLostAndKeepsTheWindowUnlessTold)
{
    // NoSaving installs no handler, which leaves saving to the window itself. The other two
    // install one that counts its calls and reports success or failure, and only success may let
    // the window close.
    enum Save { NoSaving, Saves, Fails };
    const struct {
        const char *name;
        bool edited;
        QStringList answers;
        Save save;
        bool closes;
        int saves;
        bool told;
    } cases[] = {
        {"unchanged", false, {}, NoSaving, true, 0, false},
        {"cancelled", true, {"Cancel"}, Saves, false, 0, false},
        {"discarded", true, {"Don't Save"}, Saves, true, 0, false},
        {"saved", true, {"Save"}, Saves, true, 1, false},
        {"save failed", true, {"Save"}, Fails, false, 1, true},
        // The window's own save asks where; a cancelled panel keeps it open.
        {"save panel cancelled", true, {"Save"}, NoSaving, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditingRun run;
        int saves = 0;
        if (c.save != NoSaving) {
            run.controller.setSaveHandler([&saves, save = c.save](DocumentHandle &) {
                ++saves;
                return save == Saves;
            });
        }
        QPointer<DocumentWindow> window = run.open(PDFFixtures::textPDF(3));
        ASSERT_TRUE(window);
        // Answers in place of a file panel, so the window's own save cannot stop the test to wait
        // for a user.
        window->saveController().setPathChooser([](const QString &) { return QString(); });
        if (c.edited) {
            window->thumbnailView()->selectIndexes({0});
            command(window, "delete")->trigger();
            endTurn();
        }
        run.prompt.answers = c.answers;
        EXPECT_EQ(window->close(), c.closes);
        // Deletion of a closed window is deferred and no event loop is running here to carry it
        // out, so it is delivered by hand. The QPointer then turns null if the window is gone and
        // stays set if closing was refused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.isNull(), c.closes);
        EXPECT_EQ(run.prompt.questions.size(), c.edited ? 1 : 0);
        if (c.edited) {
            EXPECT_EQ(run.prompt.asked, (QStringList{"Save", "Cancel", "Don't Save"}));
        }
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(run.prompt.messages.size(), c.told ? 1 : 0);
        if (window) {
            EXPECT_EQ(window->document()->masterPDFDocument().pageCount(), 2) << "nothing undone or lost";
        }
    }
}

// Quitting asks of every window in turn, whichever is in front.
TEST(DocumentWindowClosing, EachQuestionOnQuitIsAskedOverTheWindowOfItsDocument)
{
    // Records which window is active at the moment of each question, which could not be found out
    // afterwards. It answers with the position of "Don't Save" among the buttons offered, so every
    // window goes on to close. It is declared before the run and so outlives the controller that
    // is given its address.
    struct FrontAtEachQuestion : DocumentPrompt {
        void showMessage(const QString &) override {}
        int ask(const QString &text, const QStringList &buttons) override
        {
            asked.append({text, QApplication::activeWindow()});
            return int(buttons.indexOf("Don't Save"));
        }
        QList<std::pair<QString, QWidget *>> asked;
    } prompt;
    EditingRun run;
    run.controller.setPrompt(&prompt);
    QList<DocumentWindow *> windows;
    for (const char *name : {"first.pdf", "second.pdf"}) {
        DocumentWindow *window = run.open(PDFFixtures::textPDF(3), QString::fromLatin1(name));
        ASSERT_TRUE(window);
        window->show();
        window->thumbnailView()->selectIndexes({0});
        command(window, "delete")->trigger();
        endTurn();
        windows.append(window);
    }
    // The last window is put in front on purpose: the question about the first document can only
    // pass if its window is brought forward before asking.
    QApplication::setActiveWindow(windows.last());
    QApplication::closeAllWindows();
    ASSERT_EQ(prompt.asked.size(), 2);
    // The text names the document, so each question is matched to its window by that and the order
    // of asking does not matter.
    for (const auto &[text, front] : prompt.asked) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(front, text.contains("first") ? windows[0] : windows[1]);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DocumentGridSettings, ChangesTheDocumentsGridWithinDrawableBoundsAsAnUnsavedChange)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("grid.defaults"));
    PDFOrvelDocument document(defaults);
    DocumentGridSettings grid(document, document, document);
    int redraws = 0;
    QObject::connect(&document.documentSignals(), &DocumentSignals::editingViewNeedsDisplay, [&redraws] { ++redraws; });

    // Each dimension is limited on its own: the width of 36 is kept, while 0.2 is raised to the
    // minimum spacing and 500 steps are cut to the maximum. Each of the two setters asks for one
    // redraw, even when it had to adjust the value.
    grid.setGridSize(QSizeF(36, 0.2));
    grid.setGridStepsVertical(500);
    EXPECT_EQ(document.settings().gridSize, QSizeF(36, GridSettings::minimumSpacing));
    EXPECT_EQ(grid.gridStepsVertical(), GridSettings::maximumSteps);
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(document.isDocumentEdited());

    // Clearing the change count first means that an edited state below could only come from the
    // next call. That call passes back the size already stored, and the redraw count has to stay
    // at 2 as well.
    document.updateChangeCount(PDFOrvelDocument::ChangeKind::Cleared);
    grid.setGridSize(grid.gridSize());
    EXPECT_FALSE(document.isDocumentEdited()) << "the same value again changes nothing";
    EXPECT_EQ(redraws, 2);
}

} // namespace
