#include "document/PDFOrvelDocumentPageScripting.h"

#include "document/PDFOrvelDocument.h"

UndoManager *PDFOrvelDocumentPageScripting::undoManager() const
{
    return m_document ? &m_document->undoManager() : nullptr;
}

std::shared_ptr<PDFSelection> PDFOrvelDocumentPageScripting::currentSelection() const
{
    return m_document ? m_document->currentSelection() : nullptr;
}

void PDFOrvelDocumentPageScripting::setCurrentSelection(const std::shared_ptr<PDFSelection> &selection)
{
    if (m_document)
        m_document->setCurrentSelection(selection);
}

void PDFOrvelDocumentPageScripting::setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                                                          const std::shared_ptr<OVPDFPage> &page)
{
    if (!m_document)
        return;
    m_document->undoableSetBoundsForBoxOfPage(bounds, box, page);
    m_document->refreshLayouts();
}

void PDFOrvelDocumentPageScripting::setForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page)
{
    if (m_document)
        m_document->undoableSetForcedDisplayBoxOfPage(box, page);
}

void PDFOrvelDocumentPageScripting::addAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                                        const std::shared_ptr<OVPDFPage> &page)
{
    if (m_document)
        m_document->undoableAddAnnotationToPageMultiple(annotation, page, false);
}
