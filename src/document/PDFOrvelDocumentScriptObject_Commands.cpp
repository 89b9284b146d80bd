#include "document/PDFOrvelDocumentScriptObject.h"

#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentScriptFiles.h"
#include "platform/scripting/ScriptCommand.h"

#include <QJSEngine>

namespace {

QVariantMap argumentMap(const QJSValue &arguments)
{
    return arguments.isObject() ? arguments.toVariant().toMap() : QVariantMap();
}

} // namespace

QJSValue PDFOrvelDocumentScriptObject::scriptValue(QJSEngine &engine, PDFOrvelDocument *document)
{
    QJSValue object = engine.newQObject(new PDFOrvelDocumentScriptObject(document));
    object.setProperty(QStringLiteral("export"), object.property(QStringLiteral("exportDocument")));
    object.setProperty(QStringLiteral("import"), object.property(QStringLiteral("importFiles")));
    return object;
}

QJSValue PDFOrvelDocumentScriptObject::save(const QJSValue &arguments)
{
    return runFilesCommand(arguments, [](PDFOrvelDocument &document, const QVariantMap &map) {
        return PDFOrvelDocumentScriptFiles::installed()->save(document, map);
    });
}

QJSValue PDFOrvelDocumentScriptObject::exportDocument(const QJSValue &arguments)
{
    return runFilesCommand(arguments, [](PDFOrvelDocument &document, const QVariantMap &map) {
        return PDFOrvelDocumentScriptFiles::installed()->exportDocument(document, map);
    });
}

QJSValue PDFOrvelDocumentScriptObject::importFiles(const QJSValue &arguments)
{
    return runFilesCommand(arguments, [](PDFOrvelDocument &document, const QVariantMap &map) {
        return PDFOrvelDocumentScriptFiles::installed()->importFiles(document, map);
    });
}

QJSValue PDFOrvelDocumentScriptObject::runFilesCommand(const QJSValue &arguments, FilesCommand command)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    ScriptCommand scriptCommand(engine, &m_document->undoManager());
    if (!PDFOrvelDocumentScriptFiles::installed()) {
        scriptCommand.setScriptError(ScriptCommandErrors::CommandFailed,
                                     tr("Files cannot be saved, exported or imported here."));
        return {};
    }
    // A variant the engine cannot carry (an empty one) reads as undefined.
    return engine->toScriptValue(command(*m_document, argumentMap(arguments)));
}
