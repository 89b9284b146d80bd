#pragma once

#include "document/DocumentPartsPointer.h"
#include "model/pages/OVPageScriptingHost.h"

// The document's side of its pages' script objects.
class PDFOrvelDocumentPageScripting final : public OVPageScriptingHost
{
public:
    explicit PDFOrvelDocumentPageScripting(DocumentParts *document) : m_document(document) {}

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
    QJSValue makeObject(QJSEngine &engine, const QString &className, const QJSValue &properties,
                        const QJSValue &index, const std::shared_ptr<OVPDFPage> &page) override;
    bool removeObject(const QJSValue &object, const std::shared_ptr<OVPDFPage> &page) override;

private:
    DocumentPartsPointer m_document;
};
