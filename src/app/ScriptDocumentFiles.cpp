/*
 * Forwards a document's script commands to the storage commands, adding what only the application
 * knows: where a document lives and where the support folder is.
 */
#include "app/ScriptDocumentFiles.h"

#include "app/ApplicationMenuContext.h"
#include "storage/ScriptExportCommand.h"
#include "storage/import/ScriptImportCommand.h"
#include "storage/ScriptSaveCommand.h"

ScriptDocumentFiles::ScriptDocumentFiles(PathOf pathOf, MovedTo movedTo)
    : m_pathOf(std::move(pathOf)), m_movedTo(std::move(movedTo))
{
}

QVariant ScriptDocumentFiles::save(PDFOrvelDocument &document, const QVariantMap &arguments)
{
    // The command gets the present path and a callback for reporting a new one, through which the
    // application learns that the document moved. Scripts get no value back.
    ScriptSaveCommand::run(document, arguments,
                           {m_pathOf(document), [&](const QString &path) { m_movedTo(document, path); }});
    return {};
}

QVariant ScriptDocumentFiles::exportDocument(DocumentParts &document, const QVariantMap &arguments)
{
    return ScriptExportCommand::run(document, arguments);
}

QVariant ScriptDocumentFiles::importFiles(DocumentParts &document, const QVariantMap &arguments)
{
    return ScriptImportCommand::run(document, arguments);
}

QString ScriptDocumentFiles::supportFolder() const
{
    return ApplicationMenuContext::application().supportFolder;
}
