/*
 * Builds a window from the application-wide menus and a centred label. The menus' model and state
 * come from the shared menu context through callbacks; opening a document is left to whoever
 * connects to openRequested.
 */
#include "StartWindow.h"

#include "app/ApplicationMenuContext.h"
#include "app/MenuAction.h"
#include "app/MenuBarBuilder.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>

StartWindow::StartWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QApplication::applicationDisplayName());

    ApplicationMenuContext &application = ApplicationMenuContext::application();
    QHash<QString, MenuBarBuilder::Handler> handlers = application.menuHandlers();
    // Works on a local copy of the handlers: insert replaces an entry already there for this
    // command, and the shared context keeps its own.
    handlers.insert(MenuAction::openDocument, [this](int) { emit openRequested(); });
    new MenuBarBuilder(
        menuBar(), [&application] { return application.menuModel(); },
        [&application] { return application.menuState(); }, handlers, this);

    auto *label = new QLabel(tr("Open a PDF, an image, a text or a Word file to start."), this);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(48);
    setCentralWidget(label);
    resize(720, 480);
}

#include "moc_StartWindow.cpp"
