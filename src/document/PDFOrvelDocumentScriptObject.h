#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

class QJSEngine;

class PDFOrvelDocument;

// The document as scripts see it. Scripts get a new one on every read; it
// holds the document weakly, so a script keeping it after the document
// closed reads nothing and changes nothing.
class PDFOrvelDocumentScriptObject : public QObject
{
    Q_OBJECT
public:
    explicit PDFOrvelDocumentScriptObject(PDFOrvelDocument *document);

    PDFOrvelDocument *document() const { return m_document; }

    // The object a script gets for document, owned by the script. Use this
    // rather than newQObject alone: it adds the commands whose script names
    // C++ reserves (export, import).
    static QJSValue scriptValue(QJSEngine &engine, PDFOrvelDocument *document);

    // ---- Properties and elements ----

    // ---- Commands ----
    // Each takes one object of named arguments and throws an Error with
    // `number` and `message` when it fails.

    // {File, FileType}: saves as a package (see docs/scripting.md).
    Q_INVOKABLE QJSValue save(const QJSValue &arguments = QJSValue());
    // Scripts call it as export({to, exportType, pageRanges, groupSize,
    // splitting, DPI}); the answer is the count of files written.
    Q_INVOKABLE QJSValue exportDocument(const QJSValue &arguments = QJSValue());
    // Scripts call it as import({Files, before, interleaving}).
    Q_INVOKABLE QJSValue importFiles(const QJSValue &arguments = QJSValue());

private:
    using FilesCommand = QVariant (*)(PDFOrvelDocument &, const QVariantMap &);
    QJSValue runFilesCommand(const QJSValue &arguments, FilesCommand command);

    QPointer<PDFOrvelDocument> m_document;
};
