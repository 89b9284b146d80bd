#pragma once

#include <QVariant>
#include <QVariantMap>

class DocumentParts;
class PDFOrvelDocument;

// What the document's script commands need of document storage: saving,
// exporting and importing files, and where the document and the user's
// own files live. Declared here, carried out by storage and
// installed by the application. Each command reports failure to the
// current script command and answers its result for the script.
class PDFOrvelDocumentScriptFiles
{
public:
    virtual ~PDFOrvelDocumentScriptFiles() = default;

    virtual QVariant save(PDFOrvelDocument &document, const QVariantMap &arguments) = 0;
    virtual QVariant exportDocument(DocumentParts &document, const QVariantMap &arguments) = 0;
    virtual QVariant importFiles(DocumentParts &document, const QVariantMap &arguments) = 0;
    // The file the document lives in; empty for a document never saved.
    virtual QString filePath(const PDFOrvelDocument &) const { return {}; }
    // The folder of the user's own files (media box templates); empty when
    // there is none.
    virtual QString supportFolder() const { return {}; }

    // Null until the application installs one; not owned.
    static PDFOrvelDocumentScriptFiles *installed() { return s_installed; }
    static void install(PDFOrvelDocumentScriptFiles *files) { s_installed = files; }

private:
    inline static PDFOrvelDocumentScriptFiles *s_installed = nullptr;
};
