#pragma once

#include <QObject>
#include <QPointer>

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

    // ---- Properties and elements ----

    // ---- Commands ----

private:
    QPointer<PDFOrvelDocument> m_document;
};
