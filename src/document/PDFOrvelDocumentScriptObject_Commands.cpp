/*
 * Carries out the commands scripts call on a document: saving, exporting, importing and adding a
 * media box template. The three file commands share one path, runFilesCommand, which turns the
 * script's argument object into a map and passes it to the installed PDFOrvelDocumentScriptFiles.
 * addMediaBoxTemplate goes its own way, resolving a page and a folder first. Failures are set on a
 * ScriptCommand and the method then returns undefined; a missing engine or a closed document
 * returns undefined with no error set.
 */
#include "document/PDFOrvelDocumentScriptObject.h"

#include "document/OVMediaBoxTemplatesMenu.h"
#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentScriptFiles.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "platform/scripting/ScriptCommand.h"

#include <QJSEngine>

namespace {

// Anything but an object, such as the undefined of a call without arguments, gives an empty map,
// so the commands see absent keys.
QVariantMap argumentMap(const QJSValue &arguments)
{
    return arguments.isObject() ? arguments.toVariant().toMap() : QVariantMap();
}

} // namespace

QJSValue PDFOrvelDocumentScriptObject::scriptValue(QJSEngine &engine, PDFOrvelDocument *document)
{
    QJSValue object = engine.newQObject(new PDFOrvelDocumentScriptObject(document));
    // Both names reach the same method, so exportDocument and importFiles stay callable as well.
    object.setProperty(QStringLiteral("export"), object.property(QStringLiteral("exportDocument")));
    object.setProperty(QStringLiteral("import"), object.property(QStringLiteral("importFiles")));
    return object;
}

QJSValue PDFOrvelDocumentScriptObject::save(const QJSValue &arguments)
{
    // The lambda must capture nothing, since FilesCommand is a plain function pointer. It can use
    // installed() unchecked because runFilesCommand tests it before calling.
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
    // Takes the document's undo manager, unlike addMediaBoxTemplate, whose result goes to a
    // folder.
    ScriptCommand scriptCommand(engine, &m_document->undoManager());
    if (!PDFOrvelDocumentScriptFiles::installed()) {
        scriptCommand.setScriptError(ScriptCommandErrors::CommandFailed,
                                     tr("Files cannot be saved, exported or imported here."));
        return {};
    }
    // A variant the engine cannot carry (an empty one) reads as undefined.
    return engine->toScriptValue(command(*m_document, argumentMap(arguments)));
}

QJSValue PDFOrvelDocumentScriptObject::addMediaBoxTemplate(const QJSValue &arguments)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_document)
        return {};
    ScriptCommand command(engine);
    const QJSValue pageArgument = arguments.property(QStringLiteral("page"));
    std::shared_ptr<OVPDFPage> page;
    // A page object must still have an index and belong to this document's master. Otherwise page
    // stays null and the call fails below, with no fallback to the current page.
    if (const auto *object = qobject_cast<OVPDFPageScriptObject *>(pageArgument.toQObject()))
        page = object->index() >= 0 && object->page()->document() == &m_document->masterPDFDocument() ? object->page()
                                                                                                      : nullptr;
    else if (pageArgument.isNumber())
        page = m_document->masterPDFDocument().orvelPageAtIndex(pageArgument.toInt());
    else if (pageArgument.isUndefined())
        page = m_document->masterPDFDocument().orvelPageAtIndex(currentPageIndex());
    if (!page) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, tr("There is no page with this index."));
        return {};
    }
    const PDFOrvelDocumentScriptFiles *files = PDFOrvelDocumentScriptFiles::installed();
    const QString folder = files ? files->supportFolder() : QString();
    if (folder.isEmpty()) {
        command.setScriptError(ScriptCommandErrors::CommandFailed,
                               tr("Media box templates cannot be kept: there is no folder for them."));
        return {};
    }
    QString message;
    OVMediaBoxTemplatesMenu templates(folder, &message);
    // The constructor returns nothing, so a filled message is the sign that it failed; stop before
    // adding to the list.
    if (!message.isEmpty()) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, message);
        return {};
    }
    const QJSValue name = arguments.property(QStringLiteral("name"));
    // An undefined name is tested first because toString would turn it into the text "undefined".
    if (!templates.addTemplateFromPage(*page, name.isUndefined() ? QString() : name.toString(), &message)) {
        command.setScriptError(ScriptCommandErrors::CommandFailed, message);
        return {};
    }
    // Counted after the addition: three templates before it give the answer 4.
    return int(templates.templates().size());
}
