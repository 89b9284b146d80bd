// The page's two stacks: its own drawing objects and the kit's annotations.

#include "OVPDFPage.h"

#include "OVPageObject.h"
#include "PDFOrvelDocumentServices.h"
#include "platform/core/MainThread.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QCoreApplication>

#include <algorithm>

// Appends to the end of the list and ignores null. The object's page reference is left as it is;
// claimObjects sets that.
void OVPDFPage::addShape(const std::shared_ptr<OVPageObject> &object)
{
    assertMainThread();
    if (object)
        m_pageObjects.append(object);
}

void OVPDFPage::removeShape(const std::shared_ptr<OVPageObject> &object)
{
    assertMainThread();
    if (!object)
        return;
    // Editing is ended while the object is still in the page's list, before the removal below. A
    // page without document services skips this step.
    if (PDFOrvelDocumentServices *documentServices = services())
        documentServices->endEditingOfObject(*object);
    m_pageObjects.removeAll(object);
}

// The target index is the object's place after the move: with A, B, C, moving 0 to 2 gives B, C,
// A. Equal or out-of-range indexes change nothing.
void OVPDFPage::moveShapeFromIndexToIndex(int from, int to)
{
    assertMainThread();
    const int count = int(m_pageObjects.size());
    if (from == to || from < 0 || from >= count || to < 0 || to >= count)
        return;
    m_pageObjects.move(from, to);
}

// Points the back reference of each object in the list at this page, which matters for objects
// that still name another page, such as fresh copies.
void OVPDFPage::claimObjects()
{
    for (const auto &object : std::as_const(m_pageObjects))
        object->setPage(this);
}

// Rebuilds the annotation order by taking every annotation off the page and adding them again in
// the given order. The shared pointers in ordered keep the annotations alive while they are off
// the page.
void OVPDFPage::replaceAnnotations(const QList<std::shared_ptr<PDFAnnotation>> &ordered)
{
    assertMainThread();
    for (const auto &annotation : annotations())
        removeAnnotation(annotation);
    for (const auto &annotation : ordered)
        addAnnotation(annotation);
}

// Reorders a local list and hands it to replaceAnnotations. Unlike the swap and the reversal
// below, it registers no undo step of its own.
void OVPDFPage::moveAnnotationFromIndexToIndex(int from, int to)
{
    QList<std::shared_ptr<PDFAnnotation>> ordered = annotations();
    const int count = int(ordered.size());
    if (from == to || from < 0 || from >= count || to < 0 || to >= count)
        return;
    ordered.move(from, to);
    replaceAnnotations(ordered);
}

void OVPDFPage::swapAnnotationWithAnnotation(const std::shared_ptr<PDFAnnotation> &first,
                                             const std::shared_ptr<PDFAnnotation> &second)
{
    PDFOrvelDocumentServices *documentServices = services();
    if (documentServices) {
        UndoManager &undo = documentServices->undoManager();
        // A swap is its own inverse, so the undo step is the same call with the same pair, and
        // running it registers the next step in turn.
        undo.registerUndo(this, [page = self(), first, second] { page->swapAnnotationWithAnnotation(first, second); });
        undo.setActionName(QCoreApplication::translate("Localizable", "Swap Annotation Sequence"));
    }
    // iter_swap dereferences both find results, so null annotations and those of another page must
    // be turned away first.
    if (!first || !second || first == second || first->page() != this || second->page() != this)
        return;
    QList<std::shared_ptr<PDFAnnotation>> ordered = annotations();
    std::iter_swap(std::find(ordered.begin(), ordered.end(), first), std::find(ordered.begin(), ordered.end(), second));
    replaceAnnotations(ordered);
    if (documentServices)
        documentServices->setEditingViewNeedsDisplay();
}

// Reversing twice restores the order, so the method serves as its own undo step, as the swap does.
void OVPDFPage::reverseAnnotationLayering()
{
    PDFOrvelDocumentServices *documentServices = services();
    if (documentServices) {
        UndoManager &undo = documentServices->undoManager();
        undo.registerUndo(this, [page = self()] { page->reverseAnnotationLayering(); });
        undo.setActionName(QCoreApplication::translate("Localizable", "Reverse Annotation Sequence"));
    }
    QList<std::shared_ptr<PDFAnnotation>> ordered = annotations();
    std::reverse(ordered.begin(), ordered.end());
    replaceAnnotations(ordered);
    if (documentServices)
        documentServices->setEditingViewNeedsDisplay();
}
