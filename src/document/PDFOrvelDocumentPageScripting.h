/*
 * Connects the script objects of pages to one document through three separate part pointers, for
 * undo, view and commands. Objects handed to scripts hold a shared copy of this host, so it
 * carries no state but these pointers and is cheap to copy. Requests arrive through the
 * OVPageScriptingHost interface and go on to the parts.
 */
#pragma once

#include "document/DocumentPartsPointer.h"
#include "model/pages/OVPageScriptingHost.h"

#include <utility>

class DocumentCommandFamilies;
class DocumentUndoContext;
class DocumentViewLink;

// The document's side of its pages' script objects.
class PDFOrvelDocumentPageScripting final : public OVPageScriptingHost
{
public:
    // Made where the document's whole type is known; null for none.
    template <class Whole>
    explicit PDFOrvelDocumentPageScripting(Whole *document) : m_undo(document), m_view(document), m_families(document)
    {
    }
    // Takes the parts one by one, for callers that don't know the whole type. They have to belong
    // to the same document: several methods test the undo part alone before they use the other
    // two.
    PDFOrvelDocumentPageScripting(DocumentPartPointer<DocumentUndoContext> undo,
                                  DocumentPartPointer<DocumentViewLink> view,
                                  DocumentPartPointer<DocumentCommandFamilies> families)
        : m_undo(std::move(undo)), m_view(std::move(view)), m_families(std::move(families))
    {
    }

    UndoManager *undoManager() const override;
    std::shared_ptr<PDFSelection> currentSelection() const override;
    void setCurrentSelection(const std::shared_ptr<PDFSelection> &selection) override;
    void setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page) override;
    void setForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page) override;
    void rotatePageBy(int degrees, const std::shared_ptr<OVPDFPage> &page) override;
    void addAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                             const std::shared_ptr<OVPDFPage> &page) override;
    QJSValue shapeObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                          const QString &kind) const override;
    QJSValue annotationObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &page,
                               const QString &kind) const override;
    // The index counts shapes of the class asked for, not objects of the page, and is used for
    // shapes alone. Null is the answer on failure.
    QJSValue makeObject(QJSEngine &engine, const QString &className, const QJSValue &properties,
                        const QJSValue &index, const std::shared_ptr<OVPDFPage> &page) override;
    bool removeObject(const QJSValue &object, const std::shared_ptr<OVPDFPage> &page) override;

private:
    // Tested before use; the pointers do not make this object an owner that scripts could rely on
    // to keep a document open.
    DocumentPartPointer<DocumentUndoContext> m_undo;
    DocumentPartPointer<DocumentViewLink> m_view;
    DocumentPartPointer<DocumentCommandFamilies> m_families;
};
