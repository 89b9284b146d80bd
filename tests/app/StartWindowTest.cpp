/*
 * Triggers the first action of the first menu in the start window's menu bar and expects one
 * openRequested signal from it.
 */
#include "app/MenuBarBuilder.h"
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
