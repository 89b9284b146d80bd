/*
 * Drives the impositions editor through its buttons and checks what reaches the library file, the
 * Imposition menus and three open documents. A snapshot taken before the first edit is compared
 * with one after Cancel, which must match it, and one after OK, which must show the removal. The
 * second half builds on the first, since the reopened editor starts on the row where the cancelled
 * one ended.
 */
#include "EditingRun.h"

#include "app/ApplicationImpositionTemplates.h"
#include "app/ApplicationMenuContext.h"
#include "document/DocumentImposition.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVImpositionTemplateLibrary.h"
#include "imposition/editor/OVImpositionsEditorController.h"
#include "support/PDFFixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The titles of the window's Imposition menu after "No Imposition".
QStringList impositionMenu(DocumentWindow *window)
{
    QStringList titles;
    // Stops at the first mode without an action, so it relies on the modes running on from 1
    // without a gap.
    for (int mode = 1; QAction *action = window->menus()->action(QStringLiteral("setImpositionModeAction"), mode); ++mode)
        titles.append(action->text());
    return titles;
}

// Chooses the command as from its menu, which validates as it opens.
OVImpositionsEditorController *openEditor(DocumentWindow *window)
{
    window->menus()->validate();
    command(window, "showImpositionsEditor")->trigger();
    OVImpositionsEditorController *editor = OVImpositionsEditorController::existingImpositionsEditor();
    EXPECT_TRUE(editor && editor->isVisible());
    // Enabled states change only when the menus are validated, so without this second call the
    // check below would read the answer from before the editor opened.
    window->menus()->validate();
    EXPECT_FALSE(command(window, "showImpositionsEditor")->isEnabled()) << "while the window shows";
    return editor;
}

void click(OVImpositionsEditorController *editor, const char *button)
{
    editor->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    // Objects released with deleteLater go only when this event is delivered, and no event loop
    // runs between the click and the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What an edit may touch, at one moment. The modes and templates have one entry for each window,
// in the order of the windows; the menu is that of the first window.
struct State {
    QByteArray library;
    QStringList menu;
    QList<int> modes;
    QList<std::shared_ptr<OVImpositionTemplate>> active;
};

} // namespace

TEST(ImpositionsEditorWindow, CancelChangesNothingAndOKSavesListsAndImposesAgain)
{
    EditingRun run;
    ApplicationMenuContext &application = ApplicationMenuContext::application();
    ASSERT_TRUE(application.impositionTemplates.load(run.dir.path()));
    application.documents = &run.controller;
    // The application context outlives this test and run does not. Being declared after run, the
    // guard clears the pointer before the controller goes.
    const auto forget = qScopeGuard([&application] { application.documents = nullptr; });
    const QString libraryPath = QDir(run.dir.path()).filePath(OVImpositionTemplateLibrary::fileName);
    QList<DocumentWindow *> windows;
    for (const char *name : {"booklet.pdf", "grid.pdf", "master.pdf"})
        windows.append(run.open(PDFFixtures::textPDF(4), QString::fromLatin1(name)));
    ASSERT_TRUE(windows[0]->documentImposition().setImpositionMode(3)); // the booklet
    ASSERT_TRUE(windows[1]->documentImposition().setImpositionMode(4)); // the 2 x 2 grid
    endTurn();
    const auto state = [&] {
        State now{contents(libraryPath), impositionMenu(windows[0]), {}, {}};
        for (DocumentWindow *window : windows) {
            now.modes.append(window->documentImposition().impositionMode());
            now.active.append(window->documentImposition().impositionMode()
                                  ? window->documentImposition().activeImpositionTemplate()
                                  : nullptr);
        }
        return now;
    };
    const State before = state();
    // An unreadable file also gives empty contents, and two failed reads would then compare as
    // equal.
    ASSERT_FALSE(before.library.isEmpty());
    ASSERT_EQ(before.menu.size(), 5);

    OVImpositionsEditorController *editor = openEditor(windows[0]);
    ASSERT_TRUE(editor);
    // Rows count from 0 and modes from 1, so row 2 is mode 3, the booklet.
    editor->selectTemplateAtIndex(2);
    click(editor, "removeTemplateButton");
    click(editor, "duplicateTemplateButton");
    editor->findChild<QSpinBox *>(QStringLiteral("rowsField"))->setValue(4);
    click(editor, "cancelButton");
    const State cancelled = state();
    EXPECT_EQ(cancelled.library, before.library) << "the file byte for byte";
    EXPECT_EQ(cancelled.menu, before.menu);
    EXPECT_EQ(cancelled.modes, before.modes);
    EXPECT_EQ(cancelled.active, before.active);
    EXPECT_EQ(application.impositionTemplates.templateAt(0)->rows(), 1u);

    editor = openEditor(windows[0]);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->selectedIndex(), 4) << "where the cancelled window ended: on the duplicate";
    editor->selectTemplateAtIndex(2);
    click(editor, "removeTemplateButton");
    click(editor, "okButton");
    const State ok = state();
    EXPECT_NE(ok.library, before.library);
    const QStringList expected{before.menu[0], before.menu[1], before.menu[3], before.menu[4]};
    EXPECT_EQ(ok.menu, expected);
    for (DocumentWindow *window : windows)
        EXPECT_EQ(impositionMenu(window), expected);
    // The first window's mode 3 lost its template and falls to 0, the second's mode 4 becomes 3 as
    // the list closes up, and the third had none.
    EXPECT_EQ(ok.modes, (QList<int>{0, 3, 0})) << "the booklet is gone, the grid moved up";
    EXPECT_EQ(windows[0]->documentImposition().imposedDocument(), nullptr) << "its master pages show";
    EXPECT_EQ(ok.active[1]->name(), before.menu[3]);
    // Compares pointers: the name is the same, but the object must be a new one.
    EXPECT_NE(ok.active[1], before.active[1]) << "imposed with the saved template";

    ApplicationImpositionTemplates reopened;
    ASSERT_TRUE(reopened.load(run.dir.path()));
    QStringList saved;
    for (const auto &entry : reopened.templates())
        saved.append(entry.name);
    EXPECT_EQ(saved, expected);
    // Sort IDs follow the position from 1, so the four templates left carry 1 to 4 with no gap at
    // the removed one.
    for (int index = 0; index < reopened.templateCount(); ++index)
        EXPECT_EQ(reopened.templateAt(index)->sortID(), unsigned(index + 1));
}
