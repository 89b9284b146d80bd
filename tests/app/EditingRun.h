#pragma once

#include "app/DesktopServices.h"
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "app/MenuBarBuilder.h"
#include "document/DocumentPrompt.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVDocumentClasses.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// What the tests of document windows share: windows opened by a controller
// of their own whose documents ask a scripted prompt.
namespace {

// Answers questions with the answers given, in order, and keeps what was
// asked and told.
class ScriptedPrompt : public DocumentPrompt
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    int ask(const QString &text, const QStringList &buttons) override
    {
        questions.append(text);
        asked = buttons;
        return answers.isEmpty() ? -1 : int(buttons.indexOf(answers.takeFirst()));
    }

    QStringList answers;
    QStringList questions;
    QStringList asked;
    QStringList messages;
};

// Keeps what would have been handed to the desktop, launching nothing.
class RecordingDesktop : public DesktopServices
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};

// The pages list and the outline are filled once page 1 is on screen.
[[maybe_unused]] bool waitForLists(DocumentWindow *window)
{
    return window && QTest::qWaitFor([window] { return window->areListsFilled(); }, 30000);
}

// A controller on settings of its own whose documents ask a scripted prompt.
struct EditingRun {
    EditingRun()
    {
        // Packages hold the classes the application registers.
        static const bool registered = (OVRegisterDocumentClasses(ArchiveClassRegistry::shared()), true);
        Q_UNUSED(registered);
        controller.setPrompt(&prompt);
        controller.setDesktopServices(desktop);
        controller.opener().setErrorReporter([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    }

    DocumentWindow *open(const QByteArray &pdf, const QString &name = "pages.pdf")
    {
        DocumentHandle *document = controller.openDocumentWithContentsOfURL(writeTestFile(dir, name, pdf));
        EXPECT_TRUE(document);
        return document ? document->window() : nullptr;
    }
    // A window opened with its lists filled; null when they never are.
    DocumentWindow *openWithLists(const QByteArray &pdf, const QString &name = "pages.pdf")
    {
        DocumentWindow *window = open(pdf, name);
        return waitForLists(window) ? window : nullptr;
    }

    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("editing.defaults")};
    ScriptedPrompt prompt;
    RecordingDesktop desktop;
    DocumentController controller{defaults};
};

// Lets the event loop close the undo step of the commands just run.
[[maybe_unused]] void endTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

[[maybe_unused]] QAction *command(DocumentWindow *window, const char *action)
{
    QAction *found = window->menus()->action(QString::fromLatin1(action));
    EXPECT_TRUE(found) << action;
    return found;
}

} // namespace
