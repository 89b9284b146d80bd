/*
 * Runs the save commands of OVDocumentSaveController on a two-page document, with the save panel
 * replaced by a list of prepared answers and the messages caught by a prompt. A test fills the
 * answers, starts a command through waitForSave, then checks the paths proposed, the signals sent
 * and the messages shown. Saving goes on after the command returns, so results may be read only
 * once saveEnded has arrived.
 */
#include "storage/PackageTestSupport.h"

#include "app/OVDocumentSaveController.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// A window whose save commands answer the save panel with the paths given.
struct SavingWindow
{
    SavingWindow()
    {
        document.held.setPrompt(&prompt);
        // Each question is recorded and uses up one answer. With none left the path is empty,
        // which the controller takes as a cancelled panel.
        controller.setPathChooser([this](const QString &proposed) {
            proposals.append(proposed);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }

    // Runs a command and waits for its save to end; false when none began.
    bool waitForSave(const std::function<void()> &command)
    {
        // The spy listens before the command runs. A command that starts no save gives false at
        // once, because isSaving is read before the wait of up to 60 seconds.
        QSignalSpy ended(&controller, &OVDocumentSaveController::saveEnded);
        command();
        return controller.isSaving() && ended.wait(60000);
    }

    // The controller is built from document and window, so both have to be declared before it.
    PackageTestDocument document{2};
    AnsweringPrompt prompt;
    QWidget window;
    OVDocumentSaveController controller{document.held.whole(), &window};
    QStringList answers;
    QStringList proposals;
};

TEST(PackageSaveCommands, SaveAsksOnceThenWritesInPlace)
{
    SavingWindow window;
    QTemporaryDir dir;
    // Given without an extension; the package is expected as Chosen.pdfw.
    window.answers = {dir.filePath(QStringLiteral("Chosen"))};
    QSignalSpy saved(&window.controller, &OVDocumentSaveController::documentSaved);
    const QString opened = dir.filePath(QStringLiteral("Report.pdf"));
    ASSERT_TRUE(window.waitForSave([&] { window.controller.saveDocument(opened); }));
    EXPECT_EQ(window.proposals, QStringList{dir.filePath(QStringLiteral("Report.pdfw"))});
    const QString package = dir.filePath(QStringLiteral("Chosen.pdfw"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), package);

    // The path is a package by now, so it is written without a question: still one proposal, but a
    // second documentSaved.
    ASSERT_TRUE(window.waitForSave([&] { window.controller.saveDocument(package); }));
    EXPECT_EQ(window.proposals.size(), 1);
    EXPECT_EQ(saved.size(), 2);
    EXPECT_TRUE(window.prompt.messages.isEmpty());
}

TEST(PackageSaveCommands, CancellingThePanelSavesNothing)
{
    SavingWindow window;
    QTemporaryDir dir;
    window.controller.saveDocumentAs(dir.filePath(QStringLiteral("Report.pdf")));
    EXPECT_FALSE(window.controller.isSaving());
    EXPECT_TRUE(folderListing(dir.path()).isEmpty());
}

TEST(PackageSaveCommands, AFailedSaveIsToldThroughTheDocument)
{
    SavingWindow window;
    QTemporaryDir dir;
    // The folder "missing" does not exist. The save still begins, so waitForSave is true and the
    // failure comes as a message.
    window.answers = {dir.filePath(QStringLiteral("missing/Report.pdfw"))};
    ASSERT_TRUE(window.waitForSave([&] { window.controller.saveDocumentAs(QString()); }));
    ASSERT_EQ(window.prompt.messages.size(), 1);
    EXPECT_TRUE(window.prompt.messages[0].startsWith(QStringLiteral("The save operation failed!\nReason: ")));
}

} // namespace
