/*
 * Fixes the height of the status bar, which statusBar() creates when first called.
 */
#include "OVBeveledBottombarWindow.h"

#include <QStatusBar>

OVBeveledBottombarWindow::OVBeveledBottombarWindow(QWidget *parent) : QMainWindow(parent)
{
    statusBar()->setFixedHeight(bottomBarHeight);
}

#include "moc_OVBeveledBottombarWindow.cpp"
