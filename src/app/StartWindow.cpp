#include "StartWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>

StartWindow::StartWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QApplication::applicationDisplayName());

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    QAction *open = fileMenu->addAction(tr("&Open…"), this, &StartWindow::openRequested);
    open->setShortcut(QKeySequence::Open);
    fileMenu->addSeparator();
    QAction *quit = fileMenu->addAction(tr("&Quit"), qApp, &QApplication::quit);
    quit->setShortcut(QKeySequence::Quit);

    auto *label = new QLabel(tr("Open a PDF, an image, a text or a Word file to start."), this);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(48);
    setCentralWidget(label);
    resize(720, 480);
}
