#include "DocumentOpener.h"

#include "DocumentWindow.h"
#include "platform/pdf/PDFDocument.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

std::optional<QString> askForPassword(const QString &fileName, bool wrongPassword)
{
    const QString question =
        wrongPassword ? DocumentOpener::tr("The password is not correct. Enter the password of “%1”:").arg(fileName)
                      : DocumentOpener::tr("“%1” is protected by a password. Enter it to open the document:")
                            .arg(fileName);
    bool ok = false;
    const QString password = QInputDialog::getText(QApplication::activeWindow(), DocumentOpener::tr("Password"),
                                                   question, QLineEdit::Password, QString(), &ok);
    return ok ? std::optional(password) : std::nullopt;
}

void showError(const QString &message)
{
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

} // namespace

DocumentOpener::DocumentOpener(QObject *parent)
    : QObject(parent), m_passwordPrompt(askForPassword), m_errorReporter(showError)
{
}

std::unique_ptr<PDFDocument> DocumentOpener::openDocument(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    QString reason;
    std::unique_ptr<PDFDocument> document = PDFDocument::makeWithURL(path, &reason);
    if (!document) {
        m_errorReporter(tr("The document “%1” could not be opened. %2").arg(fileName, reason));
        return nullptr;
    }
    if (document->isLocked() && !unlock(*document, fileName))
        return nullptr;
    return document;
}

bool DocumentOpener::unlock(PDFDocument &document, const QString &fileName)
{
    bool wrongPassword = false;
    while (document.isLocked()) {
        const std::optional<QString> password = m_passwordPrompt(fileName, wrongPassword);
        if (!password)
            return false;
        wrongPassword = !document.unlockWithPassword(*password) || document.isLocked();
    }
    return true;
}

QList<DocumentWindow *> DocumentOpener::openFiles(const QStringList &paths)
{
    QList<DocumentWindow *> windows;
    for (const QString &path : paths) {
        std::unique_ptr<PDFDocument> document = openDocument(path);
        if (!document)
            continue;
        auto *window = new DocumentWindow(std::move(document), QFileInfo(path).absoluteFilePath());
        connect(window, &DocumentWindow::openRequested, this, [this, window] { chooseAndOpen(window); });
        window->show();
        windows.append(window);
    }
    return windows;
}

QList<DocumentWindow *> DocumentOpener::chooseAndOpen(QWidget *parent)
{
    const QStringList paths = QFileDialog::getOpenFileNames(parent, tr("Open"), QString(),
                                                            tr("PDF documents (*.pdf);;All files (*)"));
    return openFiles(paths);
}
