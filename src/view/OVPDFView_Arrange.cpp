// The editing view's arranging of the selected objects: their stacking
// order, and the alignment and distribution of their frames.

#include "OVPDFView.h"

#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVNamedUndoStep.h"
#include "document/ObjectCommands.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVShape.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The callers pass literals picked at run time, so each such string has to exist in the catalogue
// under the "Localizable" context; Qt hands back the source text when no translation is found.
QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// Spans the rectangle between two opposite corners, with the bottom left as its origin. An object
// without a shape must carry an annotation, since that pointer is dereferenced unchecked.
QRectF frameOf(const OVSelectableObject &object)
{
    if (object.shape)
        return QRectF(object.shape->bottomLeft(), object.shape->topRight());
    return QRectF(bottomLeft(*object.annotation), topRight(*object.annotation));
}

// The page an object lies on.
std::shared_ptr<OVPDFPage> pageOf(const OVSelectableObject &object)
{
    // Yields null for an object with neither shape nor annotation, and for a page that is no
    // OVPDFPage. The raw page is turned into a shared pointer so that an undo action can keep the
    // page alive.
    PDFPage *page = object.shape ? dynamic_cast<OVPDFPage *>(object.shape->page())
                                 : object.annotation ? object.annotation->page() : nullptr;
    return page ? std::dynamic_pointer_cast<OVPDFPage>(page->shared_from_this()) : nullptr;
}

// The stacking list of object's kind on page, bottom first.
QList<OVSelectableObject> stackOf(const OVPDFPage &page, bool annotations)
{
    // Positions in this list equal positions in the page's own list, and restack passes them
    // straight on as move indices. A page object that is not an OVShape therefore still takes up
    // an entry instead of being skipped.
    QList<OVSelectableObject> stack;
    if (annotations) {
        for (const auto &annotation : page.annotations())
            stack.append(OVSelectableObject::of(annotation));
    } else {
        for (const auto &object : page.pageObjects())
            stack.append(OVSelectableObject::of(std::dynamic_pointer_cast<OVShape>(object)));
    }
    return stack;
}

// One object of page's shapes or annotations from one place of its
// stacking order to another (to counts without it), unnamed; undo moves it
// back.
void undoableMoveOnPage(DocumentUndoContext &undo, DocumentViewLink &link, const std::shared_ptr<OVPDFPage> &page,
                        bool annotations, int from, int to)
{
    const int count = int(annotations ? page->annotations().size() : page->pageObjects().size());
    // A move that changes nothing or lies out of range ends here, before registration, so it
    // leaves no empty undo action behind.
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    // Undo calls this same function with the places swapped, which registers the opposite move in
    // turn and so provides redo. For A B C D, moving 1 to 3 gives A C D B, and undo moves 3 to 1.
    // The page is captured by shared pointer, but undo and link by reference, so those two must
    // outlive the registered action.
    undo.undoManager().registerUndo(undo.documentObject(), [&undo, &link, page, annotations, from, to] {
        undoableMoveOnPage(undo, link, page, annotations, to, from);
    });
    if (annotations)
        page->moveAnnotationFromIndexToIndex(from, to);
    else
        page->moveShapeFromIndexToIndex(from, to);
    page->markDirtyIfAppropriate();
    // Annotation changes are also reported to the editing view; a shape move needs just the redraw
    // requested below.
    if (annotations && link.editingView())
        link.editingView()->annotationsChangedOnPage(*page);
    link.setEditingViewNeedsDisplay();
}

} // namespace

// Gives the bounds to set on an object so that it appears moved by shift; the object itself is
// left unchanged.
QRectF OVPDFView::boundsShiftedBy(const OVSelectableObject &object, const QPointF &shift)
{
    const QRectF bounds = object.bounds();
    QRectF result = bounds.translated(shift);
    // A line keeps its end point in its size: both ends move.
    if (object.shape && dynamic_cast<const OVLine *>(object.shape.get()))
        result.setSize(bounds.size() + QSizeF(shift.x(), shift.y()));
    return result;
}

QList<OVSelectableObject> OVPDFView::selectedObjectsThatCanMove(bool forward) const
{
    const OVPDFPage *page = orvelPage(currentPage());
    const QList<OVSelectableObject> selection = selectedObjects();
    // Annotations and shapes are stacked in separate lists, so a selection can be moved only in a
    // view mode that settles on one of them; the mixed mode gets an empty result.
    if (!page || selection.isEmpty() || (m_viewMode != Annotations && m_viewMode != Shapes))
        return {};
    const QList<OVSelectableObject> stack = stackOf(*page, m_viewMode == Annotations);
    // One flag per stack entry, at the same index, so the indices that come back from
    // OVArrangement can be looked up in stack. Selected objects on another page match no entry and
    // drop out.
    QList<bool> selected;
    for (const OVSelectableObject &object : stack)
        selected.append(selection.contains(object));
    QList<OVSelectableObject> movable;
    for (const int index : OVArrangement::movable(selected, forward))
        movable.append(stack[index]);
    return movable;
}

void OVPDFView::restack(const QList<OVSelectableObject> &objects, Restacking restacking)
{
    if (objects.isEmpty() || !undoContext())
        return;
    // The first object decides the page and the kind for the whole call. Objects of another page
    // or kind are not found in the stack below and are passed over.
    const std::shared_ptr<OVPDFPage> page = pageOf(objects.first());
    if (!page)
        return;
    const bool annotations = bool(objects.first().annotation);
    const bool one = objects.size() == 1;
    const bool upwards = restacking == Restacking::Forward || restacking == Restacking::ToFront;
    const char *name = nullptr;
    switch (restacking) {
    case Restacking::Forward: name = one ? "Bring Object Forward" : "Bring Objects Forward"; break;
    case Restacking::Backward: name = one ? "Send Object Backward" : "Send Objects Backward"; break;
    case Restacking::ToFront: name = one ? "Bring Object To Front" : "Bring Objects To Front"; break;
    case Restacking::ToBack: name = one ? "Send Object To Back" : "Send Objects To Back"; break;
    }
    // Walking a block from its far end keeps its inner order.
    QList<OVSelectableObject> order = objects;
    // The one-place moves use the given order, the moves to an end its reverse. Take the stack A B
    // C D and objects given as B, A. Forward moves B, then A, for C A B D. To the front, A goes
    // first and then B, for C D A B; without the reversal the pair would end up as B A.
    if (restacking == Restacking::ToFront || restacking == Restacking::ToBack)
        std::reverse(order.begin(), order.end());
    {
        // The inner block limits the life of the step, so all the moves are registered while it is
        // open and are undone together under one name.
        OVNamedUndoStep step(undoContext()->undoManager(), localized(name));
        for (const OVSelectableObject &object : order) {
            // Read anew for each object, because the previous move has shifted the indices of
            // others.
            const QList<OVSelectableObject> stack = stackOf(*page, annotations);
            const int from = int(stack.indexOf(object));
            if (from < 0)
                continue;
            // A locked shape stays put going up, unless it lies at the bottom.
            if (upwards && from > 0 && object.shape && object.shape->isLocked())
                continue;
            const int last = int(stack.size()) - 1;
            // The targets are clamped to the ends of the stack. An object already at its end gets
            // to equal to from, which undoableMoveOnPage ignores.
            int to = from;
            switch (restacking) {
            case Restacking::Forward: to = std::min(from + 1, last); break;
            case Restacking::Backward: to = std::max(from - 1, 0); break;
            case Restacking::ToFront: to = last; break;
            case Restacking::ToBack: to = 0; break;
            }
            undoableMoveOnPage(*undoContext(), *viewLink(), page, annotations, from, to);
        }
    }
    viewport()->update();
}

void OVPDFView::shiftSelection(const QList<QPointF> &shifts, const char *name)
{
    // The shifts are matched to the selection by position, so they must have been computed from
    // selectedFrames on the same selection. A differing count cancels the whole operation.
    const QList<OVSelectableObject> selection = selectedObjects();
    if (!undoContext() || shifts.size() != selection.size())
        return;
    QList<QRectF> bounds;
    bounds.reserve(selection.size());
    for (int i = 0; i < selection.size(); ++i)
        bounds.append(boundsShiftedBy(selection[i], shifts[i]));
    // Opened before the command runs, so that what the command registers falls under this name.
    OVNamedUndoStep step(undoContext()->undoManager(), localized(name));
    objectCommands()->undoableSetBoundsOfObjects(bounds, selection);
}

QList<QRectF> OVPDFView::selectedFrames() const
{
    QList<QRectF> frames;
    // Built from corners rather than from bounds(), because the size of a line's bounds holds its
    // end point and not its extent. Frame i belongs to selected object i, as shiftSelection
    // requires.
    for (const OVSelectableObject &object : selectedObjects())
        frames.append(frameOf(object));
    return frames;
}

void OVPDFView::align(OVArrangement::Alignment alignment)
{
    using A = OVArrangement::Alignment;
    const char *name = nullptr;
    switch (alignment) {
    case A::LeftEdges: name = "Align left edges"; break;
    case A::RightEdges: name = "Align right edges"; break;
    case A::BottomEdges: name = "Align bottom edges"; break;
    case A::TopEdges: name = "Align top edges"; break;
    case A::VerticalCentres: name = "Align vertical centers"; break;
    case A::HorizontalCentres: name = "Align horizontal centers"; break;
    }
    // The frames serve to work out the shifts; shiftSelection then applies them to the objects'
    // bounds, so sizes stay as they are except for a line's stored end point.
    shiftSelection(OVArrangement::alignmentShifts(alignment, selectedFrames()), name);
}

void OVPDFView::distributeCentres(Qt::Orientation orientation)
{
    // With fewer than three objects there is none in between whose spacing could be evened out.
    if (selectedObjects().size() < 3)
        return;
    shiftSelection(OVArrangement::centreDistributionShifts(orientation, selectedFrames()),
                   orientation == Qt::Horizontal ? "Distribute centers horizontally" : "Distribute centers vertically");
}

void OVPDFView::distributeFreeSpace(Qt::Orientation orientation)
{
    if (selectedObjects().size() < 3)
        return;
    shiftSelection(OVArrangement::freeSpaceDistributionShifts(orientation, selectedFrames()),
                   orientation == Qt::Horizontal ? "Distribute horizontally" : "Distribute vertically");
}

namespace {

// The selected shapes in selection order, and the page they are grouped on:
// the active object's, else the first shape's.
std::pair<std::vector<std::shared_ptr<OVShape>>, std::shared_ptr<OVPDFPage>>
shapesAndPage(const QList<OVSelectableObject> &selected, const OVSelectableObject &active)
{
    std::vector<std::shared_ptr<OVShape>> shapes;
    for (const OVSelectableObject &object : selected) {
        if (object.shape)
            shapes.push_back(object.shape);
    }
    // A page can be missing even when shapes were found, for example when the deciding shape lies
    // on none, so callers check both parts of the result.
    const std::shared_ptr<OVShape> onPage = active.shape ? active.shape : shapes.empty() ? nullptr : shapes.front();
    auto *page = onPage ? dynamic_cast<OVPDFPage *>(onPage->page()) : nullptr;
    return {shapes, page ? std::static_pointer_cast<OVPDFPage>(page->shared_from_this()) : nullptr};
}

} // namespace

void OVPDFView::groupSelectedObjects()
{
    if (!objectCommands() || viewMode() != Shapes)
        return;
    // Kept as it was before grouping, to tell afterwards which selected objects are new.
    const QList<OVSelectableObject> selected = selectedObjects();
    const auto [shapes, page] = shapesAndPage(selected, activePageObject());
    if (shapes.empty() || !page)
        return;
    objectCommands()->undoableGroupShapesOnPage(shapes, page);
    // Whatever the command has added to the selection stays; the objects that went into the call
    // are taken out, so the grouped shapes are not left selected one by one.
    QList<OVSelectableObject> remaining = selectedObjects();
    remaining.removeIf([&selected](const OVSelectableObject &object) { return selected.contains(object); });
    setSelectedObjects(remaining);
}

void OVPDFView::ungroupSelectedObjects()
{
    if (!objectCommands() || viewMode() != Shapes)
        return;
    // Uses the same choice of page as grouping. The selection is not adjusted here afterwards.
    const auto [shapes, page] = shapesAndPage(selectedObjects(), activePageObject());
    if (!shapes.empty() && page)
        objectCommands()->undoableUngroupShapesOnPage(shapes, page);
}
