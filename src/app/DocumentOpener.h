#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DocumentWindow;
class PDFDocument;
class QWidget;

// Opens files in document windows: asks for the password of an encrypted
// file until it is right or the user cancels, and says in a message why a
// file cannot be opened while the other files still open. A file already
// open in one of its windows brings that window to the front. Images, text
// and word-processing files open as new untitled documents of their pages.
// Every window it opens asks it to open more through its File > Open….
class DocumentOpener : public QObject
{
    Q_OBJECT
public:
    // Asked for the password of fileName; wrongPassword after a failed try.
    // No answer cancels.
    using PasswordPrompt = std::function<std::optional<QString>(const QString &fileName, bool wrongPassword)>;
    using ErrorReporter = std::function<void(const QString &message)>;

    // Dialogs ask and report unless replaced.
    explicit DocumentOpener(QObject *parent = nullptr);

    void setPasswordPrompt(PasswordPrompt prompt) { m_passwordPrompt = std::move(prompt); }
    void setErrorReporter(ErrorReporter reporter) { m_errorReporter = std::move(reporter); }

    // The document of one file, unlocked; null when it cannot be opened or
    // the user cancelled its password. A file that is no PDF gives an
    // untitled document (no documentURL()) of the pages made of it.
    std::unique_ptr<PDFDocument> openDocument(const QString &path);
    // A shown window for each file that opens, in order, each window once.
    QList<DocumentWindow *> openFiles(const QStringList &paths);
    // Lets the user choose files and opens them; parent carries the dialog.
    QList<DocumentWindow *> chooseAndOpen(QWidget *parent);

private:
    bool unlock(PDFDocument &document, const QString &fileName);
    std::unique_ptr<PDFDocument> documentOfContent(const QString &path);
    DocumentWindow *windowOfFile(const QString &path) const;

    PasswordPrompt m_passwordPrompt;
    ErrorReporter m_errorReporter;
    QList<QPointer<DocumentWindow>> m_windows;
};
