#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PDFOrvelDocument;
struct OVOpenResult;

// Reads the document of a file into a document by the file's type, and says
// in a message why a file cannot be opened. A locked PDF asks for its
// password in the unlock panel, or through the password prompt when one is set.
class DocumentOpener : public QObject
{
    Q_OBJECT
public:
    // Asked for the password of fileName; wrongPassword after a failed try.
    // No answer cancels.
    using PasswordPrompt = std::function<std::optional<QString>(const QString &fileName, bool wrongPassword)>;
    using ErrorReporter = std::function<void(const QString &message)>;

    // A message box reports unless replaced.
    explicit DocumentOpener(QObject *parent = nullptr);

    void setPasswordPrompt(PasswordPrompt prompt) { m_passwordPrompt = std::move(prompt); }
    void setErrorReporter(ErrorReporter reporter) { m_errorReporter = std::move(reporter); }
    const ErrorReporter &errorReporter() const { return m_errorReporter; }
    // The folder of the application's own files, which open unchanged.
    void setResourceFolder(const QString &folder) { m_resourceFolder = folder; }
    const QString &resourceFolder() const { return m_resourceFolder; }

    // Reads the file into document (package, older document, PDF, image,
    // text). Reports why a file does not open, and what of an opened file was
    // left out; a cancelled password reports nothing. A word-processing file
    // is converted, and the pages of a long text are made, under a progress
    // dialog whose Cancel stops the opening and reports nothing.
    OVOpenResult openIntoDocument(PDFOrvelDocument &document, const QString &path);
    // The same, leaving the telling to the caller.
    OVOpenResult readIntoDocument(PDFOrvelDocument &document, const QString &path);

private:
    PasswordPrompt m_passwordPrompt;
    ErrorReporter m_errorReporter;
    QString m_resourceFolder;
};
