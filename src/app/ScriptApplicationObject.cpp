#include "ScriptApplicationObject.h"

#include "ScriptDocuments.h"
#include "document/PDFOrvelDocument.h"
#include "document/PDFOrvelDocumentScriptObject.h"
#include "platform/scripting/ScriptCommand.h"
#include "storage/ScriptFilePath.h"

#include <QJSEngine>

namespace {

constexpr int FileError = 6;

} // namespace

QJSValue ScriptApplicationObject::open(const QString &path)
{
    QJSEngine *engine = qjsEngine(this);
    ScriptCommand command(engine);
    const std::optional<QString> localPath = scriptFilePath(path);
    QString errorMessage;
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
    QJSValue list = engine->newArray(uint(documents.size()));
    for (int i = 0; i < documents.size(); ++i)
        list.setProperty(quint32(i), PDFOrvelDocumentScriptObject::scriptValue(*engine, documents[i]));
    return list;
}

QJSValue ScriptApplicationObject::activeDocument() const
{
    PDFOrvelDocument *document = m_documents.activeDocument();
    return document ? PDFOrvelDocumentScriptObject::scriptValue(*qjsEngine(this), document) : QJSValue(QJSValue::NullValue);
}
