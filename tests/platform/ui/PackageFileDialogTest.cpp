/*
 * Drives a shown PackageFileDialog with simulated mouse and keyboard input and checks that a
 * folder ending in .pdfw is chosen like a document, while a plain folder is entered instead. A
 * table holds one row per gesture: the dialog's modes, the action and the expected outcome. For
 * every row the loop builds a new folder and dialog, waits until the dialog is exposed, runs the
 * action, then compares either the chosen files or the folder still on show. An action that leads
 * to a question arms the answer before it triggers the question.
 */
#include "platform/ui/PackageFileDialog.h"
#include "support/FilePanels.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A folder with a package, a plain folder and a PDF.
struct PanelFolder {
    PanelFolder()
    {
        // mkpath creates missing parents too, so Book.pdfw comes into being as a real directory.
        QDir(dir.path()).mkpath("Book.pdfw/QuickLook");
        QDir(dir.path()).mkpath("Plain");
        QFile page(dir.filePath("Page.pdf"));
        page.open(QIODevice::WriteOnly);
        page.write("%PDF-1.4\n");
    }
    // Cleaned so that it compares equal to cleaned dialog paths; "." gives the folder itself,
    // without a trailing "/.".
    QString path(const QString &name) const { return QDir::cleanPath(dir.filePath(name)); }
    QTemporaryDir dir;
};

// The object name is that of Qt's own widget dialog, and callers rely on the field being found.
QLineEdit *nameField(QFileDialog &panel)
{
    return panel.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Real key events make the field report edits as it does for a user, which setText would not;
// Return then accepts the name.
void typeName(QFileDialog &panel, const QString &name)
{
    QLineEdit *field = nameField(panel);
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}

// Presses the accept button, answering the question that follows.
void acceptAnswering(QFileDialog &panel, QMessageBox::StandardButton answer)
{
    bool asked = false;
    // Armed before the press, since the flag is read as soon as the press returns.
    answerNextQuestion(answer, &asked);
    pressPanelAccept(panel);
    EXPECT_TRUE(asked);
}

TEST(PackageFileDialog, ChoosesPackagesAsDocumentsAndGoesIntoOtherFolders)
{
    using Act = std::function<void(QFileDialog &, const PanelFolder &)>;
    const struct {
        const char *name;
        QFileDialog::AcceptMode acceptMode;
        QFileDialog::FileMode fileMode;
        Act act;
        // None: the panel is still open, showing the folder directoryAfter.
        QStringList chosen;
        // Relative to the PanelFolder and read only when chosen is empty: "Plain" means the panel
        // went in, "." that it stayed.
        QString directoryAfter;
    } cases[] = {
        {"double-click", QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         [](QFileDialog &panel, const PanelFolder &folder) { doubleClickInPanel(panel, folder.path("Book.pdfw")); },
         {"Book.pdfw"}, {}},
        {"Return on its row", QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         [](QFileDialog &panel, const PanelFolder &folder) {
             selectInPanel(panel, {folder.path("Book.pdfw")});
             QTest::keyClick(panel.focusWidget(), Qt::Key_Return);
         },
         {"Book.pdfw"}, {}},
        {"selected, then Open", QFileDialog::AcceptOpen, QFileDialog::ExistingFiles,
         [](QFileDialog &panel, const PanelFolder &folder) {
             selectInPanel(panel, {folder.path("Book.pdfw")});
             // QFileDialog itself leaves folders out of this field in the file modes, so the name
             // appearing here shows the package counts as a file.
             EXPECT_EQ(nameField(panel)->text(), "Book.pdfw");
             pressPanelAccept(panel);
         },
         {"Book.pdfw"}, {}},
        {"with a PDF", QFileDialog::AcceptOpen, QFileDialog::ExistingFiles,
         [](QFileDialog &panel, const PanelFolder &folder) {
             selectInPanel(panel, {folder.path("Book.pdfw"), folder.path("Page.pdf")});
             pressPanelAccept(panel);
         },
         {"Book.pdfw", "Page.pdf"}, {}},
        {"typed", QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         [](QFileDialog &panel, const PanelFolder &) { typeName(panel, "Book.pdfw"); }, {"Book.pdfw"}, {}},
        {"a plain folder", QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
         [](QFileDialog &panel, const PanelFolder &folder) { doubleClickInPanel(panel, folder.path("Plain")); }, {},
         "Plain"},
        {"saved over, replacing", QFileDialog::AcceptSave, QFileDialog::AnyFile,
         [](QFileDialog &panel, const PanelFolder &folder) {
             selectInPanel(panel, {folder.path("Book.pdfw")});
             EXPECT_EQ(nameField(panel)->text(), "Book.pdfw");
             // QFileDialog relabels this button "&Open" when a save points at a folder; for a
             // package it must stay as it is.
             EXPECT_EQ(panel.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text(), "&Save");
             acceptAnswering(panel, QMessageBox::Yes);
         },
         {"Book.pdfw"}, {}},
        {"saved over, not replacing", QFileDialog::AcceptSave, QFileDialog::AnyFile,
         [](QFileDialog &panel, const PanelFolder &folder) {
             selectInPanel(panel, {folder.path("Book.pdfw")});
             acceptAnswering(panel, QMessageBox::No);
         },
         {}, "."},
        {"saved over by its name without extension", QFileDialog::AcceptSave, QFileDialog::AnyFile,
         [](QFileDialog &panel, const PanelFolder &) {
             // "Book" plus this suffix gives Book.pdfw, which exists, so the replace question must
             // come up.
             panel.setDefaultSuffix("pdfw");
             bool asked = false;
             answerNextQuestion(QMessageBox::Yes, &asked);
             typeName(panel, "Book");
             EXPECT_TRUE(asked);
         },
         {"Book.pdfw"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the panel, so the directory is removed only after the panel is
        // destroyed.
        PanelFolder folder;
        PackageFileDialog panel(nullptr, "Choose", folder.dir.path(), {"pdfw"});
        panel.setAcceptMode(c.acceptMode);
        panel.setFileMode(c.fileMode);
        QStringList heard;
        // Keeps what the signal delivered apart from selectedFiles(). These paths are compared
        // uncleaned, so the signal must already carry clean ones.
        QObject::connect(&panel, &QFileDialog::filesSelected, [&](const QStringList &files) { heard = files; });
        // open() returns at once, unlike exec(), which leaves the test free to act on the visible
        // panel.
        panel.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        c.act(panel, folder);
        if (c.chosen.isEmpty()) {
            EXPECT_TRUE(panel.isVisible());
            EXPECT_EQ(QDir::cleanPath(panel.directory().absolutePath()), folder.path(c.directoryAfter));
            panel.reject();
            continue;
        }
        QStringList expected;
        for (const QString &name : c.chosen)
            expected.append(folder.path(name));
        EXPECT_FALSE(panel.isVisible());
        EXPECT_EQ(panel.result(), QDialog::Accepted);
        QStringList chosen = panel.selectedFiles();
        for (QString &file : chosen)
            file = QDir::cleanPath(file);
        EXPECT_EQ(chosen, expected);
        EXPECT_EQ(heard, expected);
    }
}

} // namespace
