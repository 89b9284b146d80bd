/*
 * Removes and adds a single annotation, where each method registers the other as its undo, so a
 * removal can be undone and redone back and forth. The index taken at removal travels with the
 * undo action to restore the place among the page's annotations.
 */
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotation.h"

void PDFOrvelDocument::undoableNoFeedbackRemoveAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                                                          bool multiple)
{
    PDFPage *page = annotation ? annotation->page() : nullptr;
    if (!page)
        return;
    // While undoing or redoing, the name is left alone, or undoing a removal would be renamed as
    // an addition.
    if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
        m_undoManager.setActionName(multiple ? tr("Remove annotations") : tr("Remove annotation"));
    // Index and owning page are read before the removal, after which the annotation can no longer
    // be found in the list.
    const int index = int(page->annotations().indexOf(annotation));
    const std::shared_ptr<PDFPage> pageItem = page->shared_from_this();
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, annotation, pageItem, index, multiple] {
        undoableNoFeedbackAddAnnotationToPage(annotation, pageItem, index, multiple);
    });
    page->removeAnnotation(annotation);
}

void PDFOrvelDocument::undoableNoFeedbackAddAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                                             const std::shared_ptr<PDFPage> &page, int index,
                                                             bool multiple)
{
    if (!annotation || !page)
        return;
    if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
        m_undoManager.setActionName(multiple ? tr("Add annotations") : tr("Add annotation"));
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, annotation, multiple] { undoableNoFeedbackRemoveAnnotation(annotation, multiple); });
    page->addAnnotation(annotation);
    auto *orvelPage = dynamic_cast<OVPDFPage *>(page.get());
    // The new annotation is taken to be last and is then moved down. Undoing the removal of index
    // 1 out of 4 adds it at 3 and moves it to 1. A negative index leaves it at the end.
    const int top = int(page->annotations().size()) - 1;
    if (orvelPage && index >= 0 && index < top)
        orvelPage->moveAnnotationFromIndexToIndex(top, index);
}
