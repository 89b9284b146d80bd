#pragma once

#include "document/PDFOrvelDocumentScriptFiles.h"

#include <QString>

#include <functional>

// Storage's answer to the document's script commands save, export and
// import. Where each document lives is the application's knowledge: it
// says so through the two functions.
class ScriptDocumentFiles final : public PDFOrvelDocumentScriptFiles
{
public:
    using PathOf = std::function<QString(const PDFOrvelDocument &document)>;
    using MovedTo = std::function<void(PDFOrvelDocument &document, const QString &path)>;

    ScriptDocumentFiles(PathOf pathOf, MovedTo movedTo);

    QVariant save(PDFOrvelDocument &document, const QVariantMap &arguments) override;
    QVariant exportDocument(DocumentParts &document, const QVariantMap &arguments) override;
    QVariant importFiles(DocumentParts &document, const QVariantMap &arguments) override;
    QString filePath(const PDFOrvelDocument &document) const override { return m_pathOf(document); }
    QString supportFolder() const override;

private:
    PathOf m_pathOf;
    MovedTo m_movedTo;
};
