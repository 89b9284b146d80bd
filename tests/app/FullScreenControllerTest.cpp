/*
 * Checks that a view can be lifted out of its window into a full-screen window and put back. The
 * first tests drive a FullScreenController of their own with a plain label in a splitter; the
 * later ones go through a document window's menu and keys, which use the one controller of the
 * application. That controller outlasts a test, so those tests must leave full screen before they
 * end. The window and cursor are also checked after leaving, since the override cursor belongs to
 * the whole application.
 */
#include "app/ApplicationMenuContext.h"
#include "app/DocumentWindow.h"
#include "app/FullScreenController.h"
#include "app/FullScreenWindow.h"
#include "app/MenuBarBuilder.h"
#include "document/PDFOrvelDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/ui/PDFView.h"
#include "support/OpenedOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Deferred deletions wait for an event loop, which these tests do not run, so they are delivered
// by hand.
void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window whose view sits between two neighbours in a splitter.
struct SplitWindow {
    // The splitter takes ownership of the view, and the window owns the splitter. While the view
    // is in full screen its parent is another window, so destroying this one does not delete it.
    SplitWindow()
    {
        auto *splitter = new QSplitter(&window);
        splitter->addWidget(new QLabel("left"));
        splitter->addWidget(view);
        splitter->addWidget(new QLabel("right"));
        window.resize(600, 400);
        window.show();
    }

    QSplitter *splitter() const { return window.findChild<QSplitter *>(); }

    QWidget window;
    // Member initialisers run before the constructor's body, so the label exists when the splitter
    // takes it.
    QLabel *view = new QLabel("view");
};

TEST(FullScreenController, ShowsTheViewOverTheScreenAndPutsItBackWhereItWas)
{
    SplitWindow split;
    FullScreenController controller;
    QMenuBar sourceBar;
    QMenu *file = sourceBar.addMenu("File");
    QAction *leave = file->addAction("Full Screen");

    // The second round enters again with the same controller and view, which works only if the
    // first round put everything back.
    for (bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk);
        controller.enter(split.view, {kiosk, sourceBar.actions(), {leave}});
        ASSERT_TRUE(controller.isShowingFullscreen());
        FullScreenWindow *window = controller.window();
        EXPECT_EQ(split.view->window(), window);
        EXPECT_TRUE(window->isFullScreen());
        EXPECT_EQ(window->geometry(), split.view->screen()->geometry());
        EXPECT_TRUE(window->actions().contains(leave));
        // A menu bar is expected for kiosk false and none for kiosk true.
        EXPECT_EQ(window->menuBar() != nullptr, !kiosk);
        EXPECT_TRUE(window->hidesCursor());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

        controller.exit();
        EXPECT_FALSE(controller.isShowingFullscreen());
        // Index 1 is the place between the two labels; a view merely appended again would be at 2.
        EXPECT_EQ(split.splitter()->indexOf(split.view), 1);
        EXPECT_TRUE(split.view->isVisible());
        // Override cursors are stacked, so one left behind would keep the pointer blank in later
        // tests.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        processDeletions();
    }
}

TEST(FullScreenController, ShowsTheMenusWhileTheMouseIsAtTheTopAndTheCursorOnceItMoves)
{
    SplitWindow split;
    FullScreenController controller;
    QMenuBar sourceBar;
    sourceBar.addMenu("File")->addAction("Open");
    controller.enter(split.view, {false, sourceBar.actions(), {}});
    FullScreenWindow *window = controller.window();
    ASSERT_NE(window->menuBar(), nullptr);
    // The bar exists from the start but stays hidden until the mouse reaches the top edge.
    EXPECT_FALSE(window->menuBar()->isVisible());

    // Sends the move straight to the window, so the result does not depend on where the real
    // pointer is.
    auto moveTo = [window](QPoint local) {
        QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    };
    moveTo(QPoint(200, 0));
    EXPECT_TRUE(window->menuBar()->isVisible());
    EXPECT_FALSE(window->hidesCursor());
    moveTo(QPoint(200, 300));
    EXPECT_FALSE(window->menuBar()->isVisible());
    controller.exit();
}

TEST(FullScreenController, LeavesWhenItsWindowClosesOrTheViewsWindowGoes)
{
    FullScreenController controller;
    {
        SplitWindow split;
        controller.enter(split.view, {});
        QLabel other("other");
        // Asking to leave for a widget that is not the one shown changes nothing.
        controller.exitShowing(&other);
        EXPECT_TRUE(controller.isShowingFullscreen());
        controller.window()->close();
        EXPECT_FALSE(controller.isShowingFullscreen());
        EXPECT_EQ(split.splitter()->indexOf(split.view), 1);
        processDeletions();
    }
    // Held by pointer so that the window can be destroyed while its view is in full screen. The
    // splitter is then gone and the view has no place to return to.
    auto split = std::make_unique<SplitWindow>();
    controller.enter(split->view, {});
    QPointer<QWidget> view = split->view;
    split.reset();
    EXPECT_FALSE(controller.isShowingFullscreen());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    processDeletions();
    EXPECT_TRUE(view.isNull()); // gone with the full-screen window
}

TEST(FullScreenDocumentWindow, GoesFullScreenFromItsMenuAndLeavesAsItCloses)
{
    auto *window = new DocumentWindow(openedOrvelDocument(PDFFixtures::textPDF(3), UserDefaults::standard()), QString());
    window->show();
    // Shared by the application's windows, not owned by this one.
    FullScreenController &fullScreen = ApplicationMenuContext::application().fullScreen;
    QAction *toggle = window->menus()->action("toggleFullscreenMode");
    QAction *quit = window->menus()->action("terminate");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(quit->isEnabled());

    toggle->trigger();
    ASSERT_TRUE(fullScreen.isShowingFullscreen());
    EXPECT_EQ(fullScreen.view(), window->pdfView());
    EXPECT_TRUE(toggle->isChecked());
    // Quitting is disabled during full screen, though it was enabled just before.
    EXPECT_FALSE(quit->isEnabled());
    // The window's commands keep their keys in full screen.
    EXPECT_TRUE(fullScreen.window()->actions().contains(toggle));

    toggle->trigger();
    EXPECT_FALSE(fullScreen.isShowingFullscreen());
    EXPECT_EQ(window->pdfView()->window(), window);
    EXPECT_FALSE(toggle->isChecked());

    // Enters once more so that the document window closes while its view is away in the
    // full-screen window.
    toggle->trigger();
    ASSERT_TRUE(fullScreen.isShowingFullscreen());
    window->close();
    EXPECT_FALSE(fullScreen.isShowingFullscreen());
    processDeletions();
}

// The keys a user presses in full screen reach the full-screen window, not
// the document window behind it.
TEST(FullScreenDocumentWindow, EntersWithF11AndLeavesWithEscapeOrF11)
{
    auto *window = new DocumentWindow(openedOrvelDocument(PDFFixtures::textPDF(3), UserDefaults::standard()), QString());
    window->show();
    FullScreenController &fullScreen = ApplicationMenuContext::application().fullScreen;
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F11}) {
        SCOPED_TRACE(leave);
        // Shortcuts are matched against the active window, so it is set before each key. The key
        // goes to the view both times, as the view itself moves between the windows.
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->pdfView(), Qt::Key_F11);
        ASSERT_TRUE(fullScreen.isShowingFullscreen());
        QApplication::setActiveWindow(fullScreen.window());
        QTest::keyClick(window->pdfView(), leave);
        EXPECT_FALSE(fullScreen.isShowingFullscreen());
        EXPECT_EQ(window->pdfView()->window(), window);
        processDeletions();
    }
    window->close();
    processDeletions();
}

} // namespace
