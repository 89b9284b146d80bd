/*
 * Carries out undoable edits to the annotations and shapes of a page, and keeps the editing view's
 * selection and the inspectors in step with them. Adding and removing are each other's inverse:
 * each registers a call to the other, so replaying one during undo registers the redo. Bounds and
 * grouping changes instead record the earlier state and return to it through the function that
 * applied the new one. The registered closures hold shared pointers, which keep removed objects
 * alive while a step may still need them. The selection helpers accept a null view, so edits do
 * not depend on one being there.
 */
#include "document/OVEditingView.h"
#include "document/PDFOrvelDocument.h"

#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/pages/OVObjectNotifications.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVShapeChangeBatch.h"
#include "model/shapes/OVShapeGeometry.h"
#include "model/shapes/OVShapeKind.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QCoreApplication>

#include <algorithm>
#include <typeindex>
#include <unordered_set>
#include <utility>

namespace {

// Without a translation in the "Localizable" context, Qt returns the text itself, so the English
// words double as keys.
QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// The word that names one shape in its add and remove steps. Only the exact
// kind counts: a kind derived from a listed one has no word.
QString kindWord(const OVShape &shape)
{
    const OVShapeKind *kind = OVShapeKind::of(shape);
    if (!kind || !kind->word || kind->type != std::type_index(typeid(shape)))
        return QString();
    return localized(kind->word);
}

// The cast is not checked, so page has to be an OVPDFPage, and a shared pointer must already own
// it for shared_from_this to work. pageOfShape differs in that it tests the type and gives null
// for another kind of page.
std::shared_ptr<OVPDFPage> sharedPage(PDFPage *page)
{
    return page ? std::static_pointer_cast<OVPDFPage>(page->shared_from_this()) : nullptr;
}

std::shared_ptr<OVPDFPage> pageOfShape(const OVShape &shape)
{
    auto *page = dynamic_cast<OVPDFPage *>(shape.page());
    return page ? std::static_pointer_cast<OVPDFPage>(page->shared_from_this()) : nullptr;
}

// Works on a copy of the list and sets it once, so the view gets one new selection however many
// objects leave it. Objects that were not selected do no harm.
void removeFromSelection(OVEditingView *view, const QList<OVSelectableObject> &objects)
{
    if (!view)
        return;
    QList<OVSelectableObject> selection = view->selectedObjects();
    for (const OVSelectableObject &object : objects)
        selection.removeAll(object);
    view->setSelectedObjects(selection);
}

// New objects go to the end and the existing order is kept. The test is made against the growing
// list, so an object given twice joins once.
void addToSelection(OVEditingView *view, const QList<OVSelectableObject> &objects)
{
    if (!view)
        return;
    QList<OVSelectableObject> selection = view->selectedObjects();
    for (const OVSelectableObject &object : objects)
        if (!selection.contains(object))
            selection.append(object);
    view->setSelectedObjects(selection);
}

// Brings the view into mode unless it already edits that kind of object
// (or both kinds).
void enterEditingMode(OVEditingView *view, int mode)
{
    if (view && view->viewMode() != mode && view->viewMode() != OVEditingView::AnnotationsAndShapes)
        view->setViewMode(mode);
}

// The view's selection rule with object alone: it becomes the only selected
// object and the active one.
void selectOnly(OVEditingView *view, const OVSelectableObject &object, bool canRemoveAll)
{
    if (view)
        view->selectObject(object, false, canRemoveAll);
}

// An object going from its page is no longer the one the inspector shows.
void forgetActive(OVEditingView *view, const OVSelectableObject &object)
{
    if (view && view->activePageObject() == object)
        view->setActivePageObject({});
}

} // namespace

// What grouping changes on one page: the stacking order of its objects and
// the members of the groups involved (none for a group unbound).
struct PDFOrvelDocument::GroupingState
{
    // The whole list in stacking order, not just the objects that move, so setting it also
    // restores the places of the others.
    OVPageObjectList pageObjects;
    // Each group is paired with the members it is to have in this state. The groups are shared,
    // not copied, so undo and redo work on the same group objects.
    std::vector<std::pair<std::shared_ptr<OVObjectGroup>, std::vector<std::shared_ptr<OVShape>>>> groups;

    // Reads the members that the given groups have now. Taken just before a change, this is the
    // state that undoing it must bring back.
    static GroupingState current(const OVPDFPage &page, const std::vector<std::shared_ptr<OVObjectGroup>> &groups)
    {
        GroupingState state{page.pageObjects(), {}};
        for (const auto &group : groups)
            state.groups.emplace_back(group, group->objects());
        return state;
    }

    std::vector<std::shared_ptr<OVObjectGroup>> groupList() const
    {
        std::vector<std::shared_ptr<OVObjectGroup>> list;
        for (const auto &entry : groups)
            list.push_back(entry.first);
        return list;
    }
};

// False while a step is replayed. Undoing "Add annotation" runs removeAnnotation, whose own name,
// "Remove annotation", must not be put on the step.
bool PDFOrvelDocument::namesSteps() const
{
    return !m_undoManager.isUndoing() && !m_undoManager.isRedoing();
}

void PDFOrvelDocument::nameStep(const QString &name)
{
    if (namesSteps())
        m_undoManager.setActionName(name);
}

// The signal goes out before the notification, and both carry the same object. removeAnnotation
// relies on the signal being sent from here when it follows up with an empty one.
void PDFOrvelDocument::postObjectAttributesChangedNotification(const QVariant &object)
{
    emit objectShouldBeInspected(object);
    NotificationCenter::defaultCenter().post(OVObjectAttributesChangedNotification, this,
                                             {{QStringLiteral("object"), object}});
}

void PDFOrvelDocument::undoableAddAnnotationToPageMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                           const std::shared_ptr<OVPDFPage> &page, bool multiple)
{
    addAnnotation(annotation, page, multiple, true);
}

void PDFOrvelDocument::undoableRemoveAnnotationMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                        bool multiple)
{
    removeAnnotation(annotation, multiple, true);
}

// The feedback flag travels with the registered inverse, so an edit made without feedback is also
// undone and redone without it.
void PDFOrvelDocument::undoableNoFeedbackAddAnnotationToPageMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                                     const std::shared_ptr<OVPDFPage> &page,
                                                                     bool multiple)
{
    addAnnotation(annotation, page, multiple, false);
}

void PDFOrvelDocument::undoableNoFeedbackRemoveAnnotationMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                                  bool multiple)
{
    removeAnnotation(annotation, multiple, false);
}

void PDFOrvelDocument::addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                                     const std::shared_ptr<OVPDFPage> &page, bool multiple, bool feedback)
{
    if (!annotation || !page)
        return;
    nameStep(multiple ? localized("Add annotations") : localized("Add annotation"));
    // The page is not captured, because removeAnnotation finds it through annotation->page().
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, annotation, multiple, feedback] {
        removeAnnotation(annotation, multiple, feedback);
    });
    page->addAnnotation(annotation);
    // Without feedback the page has changed and the step is registered, but the view's mode and
    // selection stay as they are and no notice is sent.
    if (!feedback)
        return;
    // Annotations of the Text kind are added without switching the view's mode.
    if (annotation->kind() != PDFAnnotation::Kind::Text)
        enterEditingMode(m_editingView, OVEditingView::Annotations);
    selectOnly(m_editingView, OVSelectableObject::of(annotation), false);
    if (m_session.trackAnnotationChanges)
        annotationsChangedOnPage(*page);
    postObjectAttributesChangedNotification(QVariant::fromValue(annotation));
}

// An annotation that lies on no page is ignored and leaves no step. Even without feedback it
// leaves the view's selection and stops being the active object, as neither may go on pointing at
// something taken off the page.
void PDFOrvelDocument::removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple,
                                        bool feedback)
{
    const std::shared_ptr<OVPDFPage> page = annotation ? sharedPage(annotation->page()) : nullptr;
    if (!page)
        return;
    nameStep(multiple ? localized("Remove annotations") : localized("Remove annotation"));
    const OVSelectableObject object = OVSelectableObject::of(annotation);
    forgetActive(m_editingView, object);
    // Undo puts it back where it lay: the order is the drawing order and the
    // tab order.
    const int place = int(page->annotations().indexOf(annotation));
    // With A, B and C on the page, removing A records place 0. Undo appends A at index 2 and then
    // moves it from 2 to 0. The place has to be read before the removal, and the move needs no
    // step of its own, since a redo removes the annotation and reads its place afresh.
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, annotation, page, multiple, feedback, place] {
        addAnnotation(annotation, page, multiple, feedback);
        page->moveAnnotationFromIndexToIndex(int(page->annotations().size()) - 1, place);
    });
    page->removeAnnotation(annotation);
    removeFromSelection(m_editingView, {object});
    if (!feedback)
        return;
    // A view that already edits annotations, alone or along with shapes, keeps its mode and is
    // only redrawn.
    if (m_editingView && m_editingView->viewMode() != OVEditingView::Annotations
        && m_editingView->viewMode() != OVEditingView::AnnotationsAndShapes)
        m_editingView->setViewMode(OVEditingView::Annotations);
    else
        setEditingViewNeedsDisplay();
    if (m_session.trackAnnotationChanges)
        annotationsChangedOnPage(*page);
    postObjectAttributesChangedNotification(QVariant::fromValue(annotation));
    // This has to come last: the call above has just emitted the same signal with the removed
    // annotation, and the empty value takes its place.
    emit objectShouldBeInspected(QVariant());
}

// The caller names the step after the kind of markup.
void PDFOrvelDocument::addMarkupToPage(const std::shared_ptr<PDFAnnotation> &markup,
                                       const std::shared_ptr<OVPDFPage> &page)
{
    if (!markup || !page)
        return;
    // The page is captured too, because removeMarkupFromPage is told the page and does not ask the
    // markup for it.
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, markup, page] { removeMarkupFromPage(markup, page); });
    page->addAnnotation(markup);
    selectOnly(m_editingView, OVSelectableObject::of(markup), false);
    setEditingViewNeedsDisplay();
}

// The inverse of addMarkupToPage, and like it sets no step name, sends no notice and does not
// switch the view's mode. The selection and the active object are still cleared of the markup.
void PDFOrvelDocument::removeMarkupFromPage(const std::shared_ptr<PDFAnnotation> &markup,
                                            const std::shared_ptr<OVPDFPage> &page)
{
    if (!markup || !page)
        return;
    const OVSelectableObject object = OVSelectableObject::of(markup);
    forgetActive(m_editingView, object);
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, markup, page] { addMarkupToPage(markup, page); });
    page->removeAnnotation(markup);
    removeFromSelection(m_editingView, {object});
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::undoableAddShapeToPageMultiple(const std::shared_ptr<OVShape> &shape,
                                                      const std::shared_ptr<OVPDFPage> &page, bool multiple)
{
    // A shape already on the page is refused before anything is registered; otherwise it would be
    // listed twice, and undoing would take away a shape that was there before.
    if (!shape || !page || page->pageObjects().contains(shape))
        return;
    nameStep(multiple ? localized("Add objects") : localized("Add %1").arg(kindWord(*shape)));
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, shape, multiple] { undoableRemoveShapeMultiple(shape, multiple); });
    // The shape must know its page: undoableRemoveShapeMultiple, which undoes this step, finds the
    // page through the shape.
    shape->setPage(page.get());
    page->addShape(shape);
    page->markDirtyIfAppropriate();
    enterEditingMode(m_editingView, OVEditingView::Shapes);
    selectOnly(m_editingView, OVSelectableObject::of(shape), true);
    shape->propagateChangesWithRect(QRectF());
    postObjectAttributesChangedNotification(QVariant::fromValue(shape));
}

// Adds several shapes as one step, with one change of the view's mode and one redraw request. Null
// entries, repeats and shapes already on the page are passed over; if nothing is left, no step is
// registered.
void PDFOrvelDocument::undoableAddShapesToPage(const std::vector<std::shared_ptr<OVShape>> &shapes,
                                               const std::shared_ptr<OVPDFPage> &page)
{
    if (!page)
        return;
    // The page's objects walked once for all the shapes, not once each.
    std::unordered_set<const OVPageObject *> adding;
    adding.reserve(shapes.size());
    for (const auto &shape : shapes)
        if (shape)
            adding.insert(shape.get());
    for (const auto &object : page->pageObjects())
        adding.erase(object.get());
    std::vector<std::shared_ptr<OVShape>> added;
    // Erasing succeeds once for each shape, which drops repeats and keeps the given order. For A,
    // B, A, null with B already on the page, the set holds only A: the first A is taken, the
    // second finds nothing to erase, and the result is A alone.
    for (const auto &shape : shapes)
        if (shape && adding.erase(shape.get()))
            added.push_back(shape);
    if (added.empty())
        return;
    // Counts the shapes asked for, not those added: in a list of two where one is already on the
    // page, the step is still called "Add objects".
    const bool multiple = shapes.size() > 1;
    nameStep(multiple ? localized("Add objects") : localized("Add %1").arg(kindWord(*added.front())));
    // The shapes are removed last first, so each is on top of the ones added before it when its
    // place is recorded. Replaying those removals backwards adds the first shape first, and each
    // recorded place is right again.
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, added, multiple] {
        for (auto shape = added.crbegin(); shape != added.crend(); ++shape)
            undoableRemoveShapeMultiple(*shape, multiple);
    });
    for (const auto &shape : added) {
        shape->setPage(page.get());
        page->addShape(shape);
    }
    page->markDirtyIfAppropriate();
    enterEditingMode(m_editingView, OVEditingView::Shapes);
    // Where the view keeps its selection, every shape joins it.
    if (m_editingView && m_editingView->viewMode() == OVEditingView::AnnotationsAndShapes) {
        QList<OVSelectableObject> joining;
        // Stops before the last shape, which selectOnly handles below so that it also becomes the
        // active object. The list is known not to be empty here, so shape + 1 is valid.
        for (auto shape = added.cbegin(); shape + 1 != added.cend(); ++shape)
            joining.append(OVSelectableObject::of(*shape));
        addToSelection(m_editingView, joining);
    }
    selectOnly(m_editingView, OVSelectableObject::of(added.back()), true);
    {
        // The added shapes are drawn with one request per page; inspectors
        // hear of each.
        OVShapeChangeBatch redraws;
        NotificationCenter &center = NotificationCenter::defaultCenter();
        // Asked once before the loop, so that no notification is built for each shape when nobody
        // listens.
        const bool inspected = center.isObserved(OVObjectAttributesChangedNotification, this);
        for (const auto &shape : added) {
            shape->propagateChangesWithRect(QRectF());
            if (inspected)
                center.post(OVObjectAttributesChangedNotification, this,
                            {{QStringLiteral("object"), QVariant::fromValue(shape)}});
        }
    }
    // Sent for the last shape only, the one just made active, and after the block has ended the
    // redraw batch.
    emit objectShouldBeInspected(QVariant::fromValue(added.back()));
}

// The page comes from the shape itself, so a shape without an OVPDFPage is ignored. The place, the
// page and the covered area are all read before the shape is taken off.
void PDFOrvelDocument::undoableRemoveShapeMultiple(const std::shared_ptr<OVShape> &shape, bool multiple)
{
    const std::shared_ptr<OVPDFPage> page = shape ? pageOfShape(*shape) : nullptr;
    if (!page)
        return;
    nameStep(multiple ? localized("Remove objects") : localized("Remove %1").arg(kindWord(*shape)));
    const OVSelectableObject object = OVSelectableObject::of(shape);
    forgetActive(m_editingView, object);
    // Undo puts the shape back where it lay in the stacking order, not on top of the others.
    const int place = int(page->pageObjects().indexOf(shape));
    // Adding puts the shape on top, so the move starts from the last index. Removing the bottom
    // one of three records place 0, and undo moves it from 2 to 0. The move comes second because
    // the shape must be on the page first.
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, shape, page, multiple, place] {
        undoableAddShapeToPageMultiple(shape, page, multiple);
        page->moveShapeFromIndexToIndex(int(page->pageObjects().size()) - 1, place);
    });
    // Kept from before the removal and passed on afterwards, so that the area the shape used to
    // cover is the one reported as changed.
    const QRectF area = shape->rotatedBounds();
    page->removeShape(shape);
    page->markDirtyIfAppropriate();
    enterEditingMode(m_editingView, OVEditingView::Shapes);
    selectOnly(m_editingView, {}, true);
    shape->propagateChangesWithRect(area);
    postObjectAttributesChangedNotification(QVariant::fromValue(shape));
}

void PDFOrvelDocument::undoableSetBoundsOfObject(const QRectF &bounds, const OVSelectableObject &object)
{
    undoableSetBoundsOfObjects({bounds}, {object});
}

// Pairs bounds and objects by index, and surplus entries of the longer list are ignored. Null
// objects and bounds that stay the same are skipped, so a call that changes nothing sets no name
// and registers no step for shapes.
void PDFOrvelDocument::undoableSetBoundsOfObjects(const QList<QRectF> &bounds, const QList<OVSelectableObject> &objects)
{
    bool named = false;
    QList<QRectF> shapeBounds;
    QList<std::shared_ptr<OVShape>> shapes;
    for (qsizetype i = 0; i < std::min(bounds.size(), objects.size()); ++i) {
        const OVSelectableObject &object = objects[i];
        const QRectF old = object.bounds();
        if (object.isNull() || OVSameRect(bounds[i], old))
            continue;
        // Only the first object that really changes names the step; exchange returns the old flag
        // and sets it in one go.
        if (!std::exchange(named, true)) {
            // The wording follows the view's active object, not the object being changed. An equal
            // origin means a resize: from (10, 10, 50, 20) to (10, 10, 80, 20) is "Resize
            // annotation", while to (15, 10, 50, 20) is "Move annotation".
            const bool annotationActive = m_editingView && m_editingView->activePageObject().annotation;
            if (!annotationActive)
                nameStep(localized("Adjust bounds"));
            else if (bounds[i].topLeft() == old.topLeft())
                nameStep(localized("Resize annotation"));
            else
                nameStep(localized("Move annotation"));
        }
        // Annotations are changed here one by one. Shapes are only collected, so that one
        // registration and one redraw cover them all.
        if (object.annotation) {
            ::undoableSetBounds(object.annotation, bounds[i]);
        } else {
            shapeBounds.append(bounds[i]);
            shapes.append(object.shape);
        }
    }
    setBoundsOfShapesAsOneChange(shapeBounds, shapes);
}

void PDFOrvelDocument::setBoundsOfShapesAsOneChange(const QList<QRectF> &bounds,
                                                    const QList<std::shared_ptr<OVShape>> &shapes)
{
    // Each shape's own change and notice as before; its registration is
    // taken over, and its redraw asked for once with the others' after the
    // step's inverse is registered. Listed last first, as the shapes' own
    // inverses would have been replayed.
    OVShapeChangeBatch redraws;
    QList<QRectF> before;
    QList<std::shared_ptr<OVShape>> changed;
    // With registration off, undoableSetBounds cannot add a step for each shape. Every way out has
    // to turn it on again, the exception path included, or later edits could not be undone.
    m_undoManager.disableUndoRegistration();
    try {
        for (qsizetype i = 0; i < std::min(bounds.size(), shapes.size()); ++i) {
            const QRectF old = shapes[i]->bounds();
            shapes[i]->undoableSetBounds(bounds[i]);
            // Compares what the shape ended up with, not what was asked for, so a shape whose
            // bounds did not move is left out of the inverse.
            if (!OVSameRect(shapes[i]->bounds(), old)) {
                // Both lists grow at the front together, which keeps each old rectangle beside its
                // shape. After changing A and then B they read B, A; undo handles B first and in
                // turn records A, B for the redo.
                before.prepend(old);
                changed.prepend(shapes[i]);
            }
        }
    } catch (...) {
        m_undoManager.enableUndoRegistration();
        throw;
    }
    // Must come before registerUndo below, which would otherwise be dropped along with the shapes'
    // own registrations.
    m_undoManager.enableUndoRegistration();
    if (changed.isEmpty())
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, before, changed] { setBoundsOfShapesAsOneChange(before, changed); });
}

// Describes the wanted result as a GroupingState and leaves the change itself to restoreGrouping.
// Members keep the order of shapes, not their stacking order, and shapes that do not lie on the
// page are left out.
void PDFOrvelDocument::undoableGroupShapesOnPage(const std::vector<std::shared_ptr<OVShape>> &shapes,
                                                 const std::shared_ptr<OVPDFPage> &page)
{
    if (shapes.empty() || !page)
        return;
    // Only objects lying on the page itself: not members of its groups, not
    // objects of other pages.
    std::vector<std::shared_ptr<OVShape>> members;
    for (const auto &shape : shapes) {
        if (shape && page->pageObjects().contains(shape))
            members.push_back(shape);
    }
    if (members.empty())
        return;
    auto group = std::make_shared<OVObjectGroup>(page.get(), QRectF());
    // With A, B, C on the page, grouping A and C gives the page list B, group and the group's
    // members A, C. The group goes on top, and until restoreGrouping runs only this description
    // has changed.
    GroupingState grouped{page->pageObjects(), {{group, members}}};
    for (const auto &member : members)
        grouped.pageObjects.removeAll(member);
    grouped.pageObjects.append(group);
    restoreGrouping(page, grouped);
    nameStep(localized("Group static annotations"));
    // The members have already left the selection in restoreGrouping, as they are no longer
    // objects of the page.
    addToSelection(m_editingView, {OVSelectableObject::of(std::static_pointer_cast<OVShape>(group))});
}

namespace {

// The selected shapes in selection order, and the page they are grouped on:
// the active object's, else the first shape's.
std::pair<std::vector<std::shared_ptr<OVShape>>, std::shared_ptr<OVPDFPage>> selectedShapesAndPage(
    const OVEditingView &view)
{
    std::vector<std::shared_ptr<OVShape>> shapes;
    for (const OVSelectableObject &object : view.selectedObjects()) {
        if (object.shape)
            shapes.push_back(object.shape);
    }
    const std::shared_ptr<OVShape> &active = view.activePageObject().shape;
    // The active shape decides the page even if it is not among the selected ones. With no shape
    // at all the page is null, and the callers do nothing.
    const std::shared_ptr<OVShape> onPage = active ? active : shapes.empty() ? nullptr : shapes.front();
    return {shapes, onPage ? pageOfShape(*onPage) : nullptr};
}

} // namespace

void PDFOrvelDocument::groupSelectedObjects()
{
    if (!m_editingView || m_editingView->viewMode() != 2)
        return;
    // A copy from before the grouping. Afterwards everything in it is taken out of the selection,
    // including annotations that restoreGrouping leaves selected, so the new group alone remains.
    const QList<OVSelectableObject> selected = m_editingView->selectedObjects();
    const auto [shapes, page] = selectedShapesAndPage(*m_editingView);
    if (shapes.empty() || !page)
        return;
    undoableGroupShapesOnPage(shapes, page);
    QList<OVSelectableObject> remaining = m_editingView->selectedObjects();
    remaining.removeIf([&selected](const OVSelectableObject &object) { return selected.contains(object); });
    m_editingView->setSelectedObjects(remaining);
}

void PDFOrvelDocument::ungroupSelectedObjects()
{
    if (!m_editingView || m_editingView->viewMode() != 2)
        return;
    const auto [shapes, page] = selectedShapesAndPage(*m_editingView);
    if (!shapes.empty() && page)
        undoableUngroupShapesOnPage(shapes, page);
}

// Ungroups a single group without naming the step. From a page list of group, B, where the group
// holds A and C, the result is B, A, C: the freed members go on top in their order within the
// group, and undo restores the earlier list exactly.
void PDFOrvelDocument::undoableUngroup(const std::shared_ptr<OVObjectGroup> &group)
{
    const std::shared_ptr<OVPDFPage> page = group ? pageOfShape(*group) : nullptr;
    if (!page)
        return;
    GroupingState ungrouped{page->pageObjects(), {{group, {}}}};
    ungrouped.pageObjects.removeAll(group);
    for (const auto &member : group->objects())
        ungrouped.pageObjects.append(member);
    restoreGrouping(page, ungrouped);
}

void PDFOrvelDocument::undoableUngroupShapesOnPage(const std::vector<std::shared_ptr<OVShape>> &objects,
                                                   const std::shared_ptr<OVPDFPage> &page)
{
    if (objects.empty() || !page)
        return;
    GroupingState ungrouped{page->pageObjects(), {}};
    for (const auto &object : objects) {
        auto group = std::dynamic_pointer_cast<OVObjectGroup>(object);
        // Kinds derived from OVObjectGroup are not taken apart. The test looks at the list being
        // built, not the page: a group given twice is handled once, and an inner group given after
        // its outer one counts as lying on the page by then.
        if (!group || typeid(*group) != typeid(OVObjectGroup) || !ungrouped.pageObjects.contains(object))
            continue;
        ungrouped.groups.emplace_back(group, std::vector<std::shared_ptr<OVShape>>());
        ungrouped.pageObjects.removeAll(object);
        for (const auto &member : group->objects())
            ungrouped.pageObjects.append(member);
    }
    // Without a group to take apart there is neither a step nor a name.
    if (ungrouped.groups.empty())
        return;
    restoreGrouping(page, ungrouped);
    nameStep(localized("Ungroup static annotations"));
}

// Brings page's objects and the groups of state to state, registering the
// state they leave as the way back: the same groups are bound and unbound
// again, so later steps that act on a group still find it.
void PDFOrvelDocument::restoreGrouping(const std::shared_ptr<OVPDFPage> &page, const GroupingState &state)
{
    // Must be read before the loop below changes the groups. For a newly made group it records no
    // members, so undoing a grouping empties the group again.
    const GroupingState before = GroupingState::current(*page, state.groupList());
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, page, before] { restoreGrouping(page, before); });
    QRectF area;
    // Each group lets go of its old members before it takes the new ones. Its bounds are added to
    // the area both before and after, so that the old and the new extent are covered.
    for (const auto &[group, members] : state.groups) {
        area = area.united(group->rotatedBounds());
        group->ungroup();
        group->group(members);
        area = area.united(group->rotatedBounds());
    }
    page->setPageObjects(state.pageObjects);
    page->markDirtyIfAppropriate();
    if (m_editingView) {
        QList<OVSelectableObject> gone;
        // Selected shapes that are not in the new page list are dropped: members now inside a
        // group, or a group just dissolved. Selected annotations are kept.
        for (const OVSelectableObject &selected : m_editingView->selectedObjects()) {
            if (selected.shape && !state.pageObjects.contains(selected.shape))
                gone.append(selected);
        }
        removeFromSelection(m_editingView, gone);
    }
    // The first group reports the area of all the groups, so one call covers the whole change.
    if (!state.groups.empty())
        state.groups.front().first->propagateChangesWithRect(area);
    postObjectAttributesChangedNotification(QVariant::fromValue(page));
}

// Changes nothing in the document. It registers itself again each time it runs, so the view is
// redrawn on undo and on redo alike.
void PDFOrvelDocument::undoableRedrawPDFView()
{
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this] { undoableRedrawPDFView(); });
    setEditingViewNeedsDisplay();
}
