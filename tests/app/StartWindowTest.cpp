#include "app/MenuBarBuilder.h"
#include "app/ReadmeWindow.h"
#include "app/StartWindow.h"

#include <QApplication>

#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(StartWindow, OffersOpenAndQuitInItsFileMenu)
{
    StartWindow window;
    QSignalSpy opened(&window, &StartWindow::openRequested);
    const QList<QAction *> menus = window.menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    QMenu *file = menus.first()->menu();
    ASSERT_NE(file, nullptr);
    file->actions().first()->trigger();
    EXPECT_EQ(opened.count(), 1);
}

TEST(StartWindowHelp, ShowsTheReadmeThatComesWithTheApplicationInOneWindow)
{
    StartWindow window;
    QAction *help = window.findChild<MenuBarBuilder *>()->action("showOnlineUserGuide");
    ASSERT_TRUE(help && help->isEnabled());
    help->trigger();
    help->trigger();
    QList<ReadmeWindow *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *readme = qobject_cast<ReadmeWindow *>(widget))
            shown.append(readme);
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first()->isVisible());
    EXPECT_TRUE(shown.first()->toPlainText().contains("make test"));
    shown.first()->close();
}
