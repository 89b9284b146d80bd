/*
 * Gives scripts access to the open documents and the imposition templates by wrapping them in
 * script objects of the calling engine. Documents come from the ScriptDocuments passed in, so the
 * same code serves runs with and without windows. Failures are raised as script errors through
 * ScriptCommand. The engine is found with qjsEngine(this), so the object must have been handed to
 * a QJSEngine before its methods are used.
 */
#include "ScriptApplicationObject.h"

#include "ScriptDocuments.h"
#include "app/ApplicationImpositionTemplates.h"
#include "app/ApplicationMenuContext.h"
#include "app/MenuBarBuilder.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVImpositionTemplateScriptObject.h"
#include "imposition/OVImpositionTemplateLibrary.h"
#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentScriptObject.h"
#include "platform/scripting/ScriptCommand.h"
#include "storage/ScriptFilePath.h"

#include <QJSEngine>

namespace {

// The number scripts see for each error raised here.
constexpr int FileError = 6;

} // namespace

ScriptApplicationObject::ScriptApplicationObject(ScriptDocuments &documents, ApplicationImpositionTemplates *impositions)
    : m_documents(documents),
      m_impositions(impositions ? *impositions : ApplicationMenuContext::application().impositionTemplates)
{
}

QJSValue ScriptApplicationObject::open(const QString &path)
{
    QJSEngine *engine = qjsEngine(this);
    ScriptCommand command(engine);
    const std::optional<QString> localPath = scriptFilePath(path);
    QString errorMessage;
    // A path that cannot be turned into a local one skips the opening and leaves errorMessage
    // empty, which selects the general text below.
    PDFOrvelDocument *document = localPath ? m_documents.open(*localPath, &errorMessage) : nullptr;
    if (!document) {
        command.setScriptError(FileError, errorMessage.isEmpty() ? tr("Missing file argument.") : errorMessage);
        return {};
    }
    return PDFOrvelDocumentScriptObject::scriptValue(*engine, document);
}

QJSValue ScriptApplicationObject::documents() const
{
    QJSEngine *engine = qjsEngine(this);
    const QList<PDFOrvelDocument *> documents = m_documents.documents();
    // A new array for each read: a script that keeps it does not see documents opened later.
    QJSValue list = engine->newArray(uint(documents.size()));
    for (int i = 0; i < documents.size(); ++i)
        list.setProperty(quint32(i), PDFOrvelDocumentScriptObject::scriptValue(*engine, documents[i]));
    return list;
}

QJSValue ScriptApplicationObject::activeDocument() const
{
    PDFOrvelDocument *document = m_documents.activeDocument();
    // An explicit null, because a default QJSValue would reach the script as undefined.
    return document ? PDFOrvelDocumentScriptObject::scriptValue(*qjsEngine(this), document) : QJSValue(QJSValue::NullValue);
}

QJSValue ScriptApplicationObject::impositionTemplates() const
{
    QJSEngine *engine = qjsEngine(this);
    QJSValue list = engine->newArray(uint(m_impositions.templateCount()));
    ApplicationImpositionTemplates *library = &m_impositions;
    for (int i = 0; i < m_impositions.templateCount(); ++i) {
        // The script object holds the template's ID, not its pointer, and looks it up on each use,
        // so it still finds the right template after the library's order changes.
        const QString uniqueID = m_impositions.templateAt(i)->uniqueID();
        const auto lookup = [library, uniqueID] {
            // Modes count from 1 and 0 means no such template: mode 3 is templateAt(2), and a
            // template that has gone gives null.
            const int mode = library->impositionModeForTemplateWithID(uniqueID);
            return mode ? library->templateAt(mode - 1) : nullptr;
        };
        // A new name shows in the imposition menus at once.
        list.setProperty(quint32(i), engine->newQObject(new OVImpositionTemplateScriptObject(lookup, [] {
                             MenuBarBuilder::rebuildAll();
                         })));
    }
    return list;
}

void ScriptApplicationObject::saveImpositionTemplates(const QJSValue &path)
{
    ScriptCommand command(qjsEngine(this));
    QString target;
    // Without a path, target stays empty and the library is written to its own file. A path that
    // is given but unusable is an error and does not fall back to that file.
    if (!path.isUndefined() && !path.isNull()) {
        const std::optional<QString> localPath = scriptFilePath(path.toString());
        if (!localPath) {
            command.setScriptError(FileError, tr("Missing file argument."));
            return;
        }
        target = OVImpositionTemplateLibrary::scriptSavePath(*localPath);
    }
    if (!m_impositions.save(target))
        command.setScriptError(FileError, tr("An error occured while trying to save the imposition templates."));
}
