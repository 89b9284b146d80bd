#pragma once

#include "storage/import/OVImportedFile.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class DocumentImposition;
class DocumentSettingsContext;
class DocumentPrompt;
class PDFOrvelDocument;
class UserDefaults;

// Reads the files of an import as opening reads them (PDFs, packages with
// their pages' own records, images, texts), laid out with the settings of the
// document they go into and named by the source-name rule of the defaults.
// Reading changes nothing in that document.
class OVImportLoader
{
    Q_DECLARE_TR_FUNCTIONS(OVImportLoader)
public:
    struct Loaded
    {
        // Null when the file gave no pages; errorMessage says why.
        std::shared_ptr<OVImportedFile> file;
        QString errorMessage;
        // The file is a PDF that needs a password.
        bool locked = false;
    };

    // Files are read with the settings and the paper of the document they go
    // into. settings, imposition and defaults must outlive the loader.
    // invertsSourceNameRule swaps titles and file names as source names for
    // this import.
    OVImportLoader(const DocumentSettingsContext &settings, const DocumentImposition &imposition,
                   const UserDefaults &defaults, bool invertsSourceNameRule);

    // Annotations are read when first asked for, their links finding their
    // pages through the document the pages are in; pages whose annotations
    // are copied rather than the pages themselves read them while they are
    // still in their file's document.
    void setReadsAnnotations(bool reads) { m_readsAnnotations = reads; }

    // A file opened, whose pages are then taken a few at a time, so that
    // reading a long one can stop between pages.
    class Reading;

    // A locked PDF is refused: importing never asks for passwords.
    Loaded load(const QString &path) const;
    // The file at path opened; null, with *failure saying why, when it
    // cannot be.
    std::unique_ptr<Reading> open(const QString &path, Loaded *failure) const;
    // Takes up to count more pages; true when every page is taken.
    bool readPages(Reading &reading, int count) const;
    // The pages taken, with the file's outline.
    Loaded finish(Reading &reading) const;

private:
    const DocumentSettingsContext &m_settings;
    const DocumentImposition &m_imposition;
    const UserDefaults &m_defaults;
    bool m_invertsSourceNameRule;
    bool m_readsAnnotations = false;
};

class OVImportLoader::Reading
{
public:
    ~Reading();
    int pagesRead() const { return m_next; }
    int pageCount() const;

private:
    friend class OVImportLoader;
    Reading();

    std::unique_ptr<DocumentPrompt> m_prompt;
    std::unique_ptr<PDFOrvelDocument> m_reader;
    std::shared_ptr<OVImportedFile> m_file;
    int m_next = 0;
};
