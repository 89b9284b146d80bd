#pragma once

#include "document/DocumentPartsPointer.h"
#include "document/PDFOrvelDocumentPageScripting.h"

#include <QJSValue>
#include <QObject>

#include <memory>

class DocumentNotices;
class DocumentViewLink;

// The document's editing view as scripts see it: what clicks act on, and
// what is selected. Without a view (a document opened by a script alone)
// the mode reads 0 and nothing is selected.
class OVEditingViewScriptObject : public QObject
{
    Q_OBJECT
    // 0 browse, 1 annotations, 2 shapes, 3 both, 4 an area, 5 page splitting.
    Q_PROPERTY(int viewMode READ viewMode WRITE setViewMode)
    // The selected shapes and annotations, in the order they were selected.
    Q_PROPERTY(QJSValue selectedObjects READ selectedObjects)
public:
    // Made where the document's whole type is known; null for none.
    template <class Whole>
    explicit OVEditingViewScriptObject(Whole *document)
        : m_view(document), m_notices(document), m_pages(std::make_shared<PDFOrvelDocumentPageScripting>(document))
    {
    }

    int viewMode() const;
    void setViewMode(int mode);
    QJSValue selectedObjects() const;

private:
    DocumentPartPointer<DocumentViewLink> m_view;
    DocumentPartPointer<DocumentNotices> m_notices;
    // What the selected annotations' script objects act on their pages through.
    std::shared_ptr<PDFOrvelDocumentPageScripting> m_pages;
};
