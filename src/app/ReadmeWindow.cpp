/*
 * Shows the README built into the application's resources as rendered Markdown, or a short notice
 * when it cannot be opened.
 */
#include "ReadmeWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

ReadmeWindow::ReadmeWindow(QWidget *parent)
    : QTextBrowser(parent)
{
    setWindowTitle(tr("%1 Help").arg(QApplication::applicationDisplayName()));
    setOpenExternalLinks(true);
    QFile readme(QStringLiteral(":/help/README.md"));
    if (readme.open(QIODevice::ReadOnly))
        setMarkdown(QString::fromUtf8(readme.readAll()));
    else
        setPlainText(tr("The help text could not be read."));
    resize(760, 820);
}

ReadmeWindow *ReadmeWindow::showShared()
{
    // QPointer turns null when the closed window is deleted, so the next call builds a new one
    // instead of using a dangling pointer.
    static QPointer<ReadmeWindow> shared;
    if (!shared) {
        shared = new ReadmeWindow;
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    shared->show();
    shared->raise();
    shared->activateWindow();
    return shared;
}

#include "moc_ReadmeWindow.cpp"
