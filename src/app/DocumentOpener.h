#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class OVPDFDocument;
class PDFDocument;
class PDFOrvelDocument;
struct OVOpenResult;

// Reads the document of a file: asks for the password of an encrypted file
// until it is right or the user cancels, and says in a message why a file
// cannot be opened. Images, text and word-processing files open as new
// untitled documents of their pages.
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
    std::unique_ptr<OVPDFDocument> openDocument(const QString &path);

    // Reads the file into document by its type (package, older document,
    // PDF, image, text), asking for a locked PDF's password in a panel.
    // Reports why a file does not open; a cancelled password reports nothing.
    OVOpenResult openIntoDocument(PDFOrvelDocument &document, const QString &path);

private:
    bool unlock(PDFDocument &document, const QString &fileName);
    std::unique_ptr<OVPDFDocument> documentOfContent(const QString &path);

    PasswordPrompt m_passwordPrompt;
    ErrorReporter m_errorReporter;
};
