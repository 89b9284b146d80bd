#pragma once

#include "DocumentTestFixtures.h"
#include "document/PDFOrvelDocument.h"
#include "support/OpenedOrvelDocument.h"

#include "document/PDFOrvelDocumentScriptObject.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include "platform/scripting/ScriptHost.h"

#include <QJSEngine>

#include <gtest/gtest.h>

namespace {

// A document driven by scripts, which run as scripts sent to the
// application do, on a thread of their own: `doc` is its script object.
class ScriptedDocument
{
public:
    explicit ScriptedDocument(const QByteArray &pdf) : document(openedOrvelDocument(pdf, defaults.defaults))
    {
        document->undoManager().setGroupsByEvent(false);
        host.setGlobal(QStringLiteral("doc"), host.engine().newQObject(new PDFOrvelDocumentScriptObject(document.get())));
    }

    QJSValue run(const QString &script)
    {
        bool threw = false;
        const QJSValue result = host.evaluate(script, QString(), &threw);
        EXPECT_FALSE(threw || result.isError()) << script.toStdString() << ": " << result.toString().toStdString();
        return result;
    }
    // The error a script throws, as "number: message".
    QString error(const QString &script)
    {
        const QJSValue result = host.evaluate(script);
        if (!result.isError())
            return {};
        return QStringLiteral("%1: %2")
            .arg(result.property(QStringLiteral("number")).toInt())
            .arg(result.property(QStringLiteral("message")).toString());
    }
    UndoManager &undo() { return document->undoManager(); }
    std::shared_ptr<OVPDFPage> page(int index) { return document->masterPDFDocument().orvelPageAtIndex(index); }

    TestDefaults defaults;
    std::unique_ptr<PDFOrvelDocument> document;
    ScriptHost host{[](const QString &) {}};
};

} // namespace
