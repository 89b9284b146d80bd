#pragma once

#include "foundation/OVOfficeConverter.h"
#include "storage/OVTextPagination.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

class OVPDFDocument;
class OVUnlockPrompt;
class PDFOrvelDocument;
class UserDefaults;

// What opening a file did.
struct OVOpenResult
{
    enum class Status { Opened, Cancelled, Failed };

    Status status = Status::Failed;
    // Why the file did not open, in the user's words.
    QString errorMessage;
    // Where saving writes: the package itself, or for any other file a
    // package name beside it that nothing lies at yet.
    QString fileURL;
    // The document counts as changed, so closing it asks to save it.
    bool edited = false;
    // The file is one of the application's own (its user guide): it opens
    // unchanged and is none of the user's recent documents.
    bool fromResources = false;
    // What of the file was left out of an opened document, in the user's
    // words; empty when nothing was.
    QString notice;
};

// Turns a file the user opens into a document: its package, an older
// single-file document, a PDF (unlocked with the user's password), an image
// or a text. Opening leaves the document's undo history empty. A file that
// cannot be read does not open, and opening never writes to it.
class PDFOrvelDocumentInput
{
    Q_DECLARE_TR_FUNCTIONS(PDFOrvelDocumentInput)
public:
    using UnlockPromptFactory = std::function<std::unique_ptr<OVUnlockPrompt>(const QString &fileName)>;

    // defaults must outlive the input.
    explicit PDFOrvelDocumentInput(const UserDefaults &defaults);

    // The panel asking for passwords; without one, a locked PDF does not open.
    void setUnlockPromptFactory(UnlockPromptFactory factory) { m_unlockPromptFactory = std::move(factory); }
    // Inverts the source-name rule of "SourceNameSource" for the next PDF,
    // as the Ctrl key held while opening does; read from the keyboard unless set.
    void setInvertsSourceNameRule(std::function<bool()> inverts) { m_invertsSourceNameRule = std::move(inverts); }
    // Files inside this folder are the application's own and open unchanged.
    void setResourceFolder(const QString &folder) { m_resourceFolder = folder; }
    // Told how far making the pages of a text has come; answering false
    // cancels the opening.
    void setTextProgress(OVTextPaginationProgress progress) { m_textProgress = std::move(progress); }
    // Asked again and again while a word-processing file is converted;
    // answering false cancels the opening.
    void setConversionProgress(OVOfficeConverter::StillWanted progress) { m_conversionProgress = std::move(progress); }

    OVOpenResult readFromURL(PDFOrvelDocument &document, const QString &path);

    // Whether the last file opened was a PDF, image or text (true) or one of
    // the system's own documents (false), for every document alike.
    static bool loadingNonPDFOrvelDocument();

private:
    OVOpenResult readImage(PDFOrvelDocument &document, const QString &path);
    OVOpenResult readText(PDFOrvelDocument &document, const QString &path);
    OVOpenResult readPDF(PDFOrvelDocument &document, const QString &path);
    OVOpenResult readLegacyDocument(PDFOrvelDocument &document, const QString &path);
    OVOpenResult readPackage(PDFOrvelDocument &document, const QString &path);
    QString sourceName(const OVPDFDocument &master, const QString &path) const;
    bool isResource(const QString &path) const;
    OVOpenResult editedResult(const QString &path) const;

    const UserDefaults &m_defaults;
    UnlockPromptFactory m_unlockPromptFactory;
    std::function<bool()> m_invertsSourceNameRule;
    QString m_resourceFolder;
    OVTextPaginationProgress m_textProgress;
    OVOfficeConverter::StillWanted m_conversionProgress;
};
