/*
 * Carries out the undoable edits of annotations and shapes on pages: adding, removing, setting
 * bounds, grouping and rotating. A command typically checks its input, registers its inverse,
 * changes the page and only then sends notices to the signals and the view. The inverses are
 * mostly commands of this class too, so running one registers the opposite change and redo works
 * the same way. They hold shared pointers, which keep removed objects and their pages alive, and a
 * plain this, so this object must outlive the steps it registers.
 */
#include "document/ObjectCommands.h"

#include "document/DocumentNotices.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVEditingView.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVObjectsChange.h"
#include "document/PDFOrvelDocumentSession.h"

#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVShapeChangeBatch.h"
#include "model/shapes/OVShapeGeometry.h"
#include "model/shapes/OVShapeKind.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QCoreApplication>

#include <algorithm>
#include <typeindex>
#include <unordered_set>
#include <utility>

namespace {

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

std::shared_ptr<OVPDFPage> sharedPage(PDFPage *page)
{
    // The cast is not tested, so the page must be an OVPDFPage. pageOfShape tests with
    // dynamic_cast and gives null for another kind of page.
    return page ? std::static_pointer_cast<OVPDFPage>(page->shared_from_this()) : nullptr;
}

std::shared_ptr<OVPDFPage> pageOfShape(const OVShape &shape)
{
    auto *page = dynamic_cast<OVPDFPage *>(shape.page());
    return page ? std::static_pointer_cast<OVPDFPage>(page->shared_from_this()) : nullptr;
}

// The angle a rotation menu item's tag gives objects.
float objectAngleForTag(int tag)
{
    // These are absolute angles, not turns: tag 2 gives -22 whatever the rotation was before, and
    // a tag outside 1 to 3 sets the object upright.
    switch (tag) {
    case 1: return 22;
    case 2: return -22;
    case 3: return 180;
    default: return 0;
    }
}

// Degrees added to the present rotation by rotateObjectsRight: an object at 10 goes to 32.5.
constexpr float kObjectTurn = 22.5f;

} // namespace

// Callers send this after the page has been changed, so listeners that look at the page find the
// new state.
void ObjectCommands::tell(OVObjectsChange::Kind kind, QList<OVSelectableObject> objects,
                          OVObjectsChange::Presentation presentation)
{
    emit m_notices.documentSignals().objectsChanged({kind, std::move(objects), presentation, nullptr});
}

// What grouping changes on one page: the stacking order of its objects and
// the members of the groups involved (none for a group unbound).
struct ObjectCommands::GroupingState
{
    OVPageObjectList pageObjects;
    std::vector<std::pair<std::shared_ptr<OVObjectGroup>, std::vector<std::shared_ptr<OVShape>>>> groups;

    // Reads the state as it is now. Taken just before a change, it is exactly what restoreGrouping
    // needs to go back.
    static GroupingState current(const OVPDFPage &page, const std::vector<std::shared_ptr<OVObjectGroup>> &groups)
    {
        GroupingState state{page.pageObjects(), {}};
        for (const auto &group : groups)
            state.groups.emplace_back(group, group->objects());
        return state;
    }

    // Lets restoreGrouping record the present members of the same groups that a target state is
    // about to change.
    std::vector<std::shared_ptr<OVObjectGroup>> groupList() const
    {
        std::vector<std::shared_ptr<OVObjectGroup>> list;
        for (const auto &entry : groups)
            list.push_back(entry.first);
        return list;
    }
};

void ObjectCommands::undoableAddAnnotationToPageMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                         const std::shared_ptr<OVPDFPage> &page, bool multiple)
{
    addAnnotation(annotation, page, multiple, true);
}

void ObjectCommands::undoableRemoveAnnotationMultiple(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple)
{
    removeAnnotation(annotation, multiple, true);
}

void ObjectCommands::undoableNoFeedbackAddAnnotationToPageMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                                   const std::shared_ptr<OVPDFPage> &page,
                                                                   bool multiple)
{
    addAnnotation(annotation, page, multiple, false);
}

void ObjectCommands::undoableNoFeedbackRemoveAnnotationMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                                bool multiple)
{
    removeAnnotation(annotation, multiple, false);
}

void ObjectCommands::addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                                   const std::shared_ptr<OVPDFPage> &page, bool multiple, bool feedback)
{
    if (!annotation || !page)
        return;
    m_undo.nameStep(multiple ? localized("Add annotations") : localized("Add annotation"));
    // The inverse carries the same feedback flag, so an edit made quietly is also undone and
    // redone quietly.
    m_undo.registerUndo([this, annotation, multiple, feedback] { removeAnnotation(annotation, multiple, feedback); });
    page->addAnnotation(annotation);
    // A quiet add ends here with no notice at all, while a quiet removal still tells listeners
    // that the object is gone.
    if (!feedback)
        return;
    tell(OVObjectsChange::Kind::Added, {OVSelectableObject::of(annotation)}, OVObjectsChange::Presentation::Edited);
    if (m_settings.session().trackAnnotationChanges)
        m_view.annotationsChangedOnPage(*page);
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(annotation));
}

void ObjectCommands::removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple, bool feedback)
{
    // The page comes from the annotation itself, so one that lies on no page is passed over
    // without leaving an undo step.
    const std::shared_ptr<OVPDFPage> page = annotation ? sharedPage(annotation->page()) : nullptr;
    if (!page)
        return;
    m_undo.nameStep(multiple ? localized("Remove annotations") : localized("Remove annotation"));
    // Undo puts it back where it lay: the order is the drawing order and the
    // tab order.
    const int place = int(page->annotations().indexOf(annotation));
    // The re-added annotation is last, so it is moved from size - 1 to its old place. Removing B
    // from A, B, C records place 1; undo makes A, C, B and then moves index 2 to 1, which gives A,
    // B, C again.
    m_undo.registerUndo([this, annotation, page, multiple, feedback, place] {
        addAnnotation(annotation, page, multiple, feedback);
        page->moveAnnotationFromIndexToIndex(int(page->annotations().size()) - 1, place);
    });
    page->removeAnnotation(annotation);
    tell(OVObjectsChange::Kind::Removed, {OVSelectableObject::of(annotation)},
         feedback ? OVObjectsChange::Presentation::Edited : OVObjectsChange::Presentation::Quiet);
    if (!feedback)
        return;
    m_view.setEditingViewNeedsDisplay();
    if (m_settings.session().trackAnnotationChanges)
        m_view.annotationsChangedOnPage(*page);
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(annotation));
    // The invalid variant names no object, as the annotation just removed is no longer there to
    // inspect.
    emit m_notices.documentSignals().objectShouldBeInspected(QVariant());
}

// The caller names the step after the kind of markup.
void ObjectCommands::addMarkupToPage(const std::shared_ptr<PDFAnnotation> &markup,
                                     const std::shared_ptr<OVPDFPage> &page)
{
    if (!markup || !page)
        return;
    // Markup has its own pair of commands that register each other. Both are handed the page, so
    // neither has to ask the markup for it.
    m_undo.registerUndo([this, markup, page] { removeMarkupFromPage(markup, page); });
    page->addAnnotation(markup);
    tell(OVObjectsChange::Kind::Added, {OVSelectableObject::of(markup)}, OVObjectsChange::Presentation::Selected);
    m_view.setEditingViewNeedsDisplay();
}

void ObjectCommands::removeMarkupFromPage(const std::shared_ptr<PDFAnnotation> &markup,
                                          const std::shared_ptr<OVPDFPage> &page)
{
    if (!markup || !page)
        return;
    m_undo.registerUndo([this, markup, page] { addMarkupToPage(markup, page); });
    page->removeAnnotation(markup);
    tell(OVObjectsChange::Kind::Removed, {OVSelectableObject::of(markup)}, OVObjectsChange::Presentation::Quiet);
    m_view.setEditingViewNeedsDisplay();
}

void ObjectCommands::undoableAddShapeToPageMultiple(const std::shared_ptr<OVShape> &shape,
                                                    const std::shared_ptr<OVPDFPage> &page, bool multiple)
{
    // A shape already on the page must stop here: registering the inverse would make undo remove a
    // shape that this call never added.
    if (!shape || !page || page->pageObjects().contains(shape))
        return;
    m_undo.nameStep(multiple ? localized("Add objects") : localized("Add %1").arg(kindWord(*shape)));
    m_undo.registerUndo([this, shape, multiple] { undoableRemoveShapeMultiple(shape, multiple); });
    shape->setPage(page.get());
    page->addShape(shape);
    page->markDirtyIfAppropriate();
    tell(OVObjectsChange::Kind::Added, {OVSelectableObject::of(shape)}, OVObjectsChange::Presentation::Edited);
    // An added shape has no former area to pass on, hence the empty rectangle; removal passes the
    // area the shape covered.
    shape->propagateChangesWithRect(QRectF());
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(shape));
}

void ObjectCommands::undoableAddShapesToPage(const std::vector<std::shared_ptr<OVShape>> &shapes,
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
    // What stays in the set are the given shapes that are not on the page yet.
    for (const auto &object : page->pageObjects())
        adding.erase(object.get());
    std::vector<std::shared_ptr<OVShape>> added;
    // erase answers 1 only the first time, so a shape given twice is added once and the given
    // order is kept. For A, B, A with B already on the page, added holds just A.
    for (const auto &shape : shapes)
        if (shape && adding.erase(shape.get()))
            added.push_back(shape);
    if (added.empty())
        return;
    // The wording follows the number of shapes passed in, not the number added: three given with
    // one new is still "Add objects".
    const bool multiple = shapes.size() > 1;
    m_undo.nameStep(multiple ? localized("Add objects") : localized("Add %1").arg(kindWord(*added.front())));
    m_undo.registerUndo([this, added, multiple] {
        // The last added goes first, so each removal records the place its shape had when it was
        // added. With A at 4 and B at 5, B records 5 and then A records 4; the other way round
        // both would record 4.
        for (auto shape = added.crbegin(); shape != added.crend(); ++shape)
            undoableRemoveShapeMultiple(*shape, multiple);
    });
    // All shapes are placed before the first notice, so no listener sees the page with only some
    // of them.
    for (const auto &shape : added) {
        shape->setPage(page.get());
        page->addShape(shape);
    }
    page->markDirtyIfAppropriate();
    QList<OVSelectableObject> objects;
    for (const auto &shape : added)
        objects.append(OVSelectableObject::of(shape));
    tell(OVObjectsChange::Kind::Added, objects, OVObjectsChange::Presentation::Edited);
    {
        // The added shapes are drawn with one request per page; inspectors
        // hear of each.
        OVShapeChangeBatch redraws;
        for (const auto &shape : added)
            shape->propagateChangesWithRect(QRectF());
    }
    // added cannot be empty here because of the return above, so back() is valid.
    emit m_notices.documentSignals().objectShouldBeInspected(QVariant::fromValue(added.back()));
}

void ObjectCommands::undoableRemoveShapeMultiple(const std::shared_ptr<OVShape> &shape, bool multiple)
{
    // A null shape, or one whose page is not an OVPDFPage, ends the call before anything is
    // registered.
    const std::shared_ptr<OVPDFPage> page = shape ? pageOfShape(*shape) : nullptr;
    if (!page)
        return;
    m_undo.nameStep(multiple ? localized("Remove objects") : localized("Remove %1").arg(kindWord(*shape)));
    // Undo puts the shape back where it lay in the stacking order, not on top of the others.
    const int place = int(page->pageObjects().indexOf(shape));
    // The add puts the shape on top, at size - 1, and the move takes it from there to place. The
    // page is captured because the shape need not know it once removed.
    m_undo.registerUndo([this, shape, page, multiple, place] {
        undoableAddShapeToPageMultiple(shape, page, multiple);
        page->moveShapeFromIndexToIndex(int(page->pageObjects().size()) - 1, place);
    });
    // Taken while the shape is still on the page; it is the area that has to be drawn again
    // without it.
    const QRectF area = shape->rotatedBounds();
    page->removeShape(shape);
    page->markDirtyIfAppropriate();
    tell(OVObjectsChange::Kind::Removed, {OVSelectableObject::of(shape)}, OVObjectsChange::Presentation::Edited);
    shape->propagateChangesWithRect(area);
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(shape));
}

void ObjectCommands::undoableSetBoundsOfObject(const QRectF &bounds, const OVSelectableObject &object)
{
    undoableSetBoundsOfObjects({bounds}, {object});
}

void ObjectCommands::undoableSetBoundsOfObjects(const QList<QRectF> &bounds, const QList<OVSelectableObject> &objects)
{
    bool named = false;
    QList<QRectF> shapeBounds;
    QList<std::shared_ptr<OVShape>> shapes;
    // Bounds and objects are paired by position, and whatever the longer list has beyond the
    // shorter one is ignored.
    for (qsizetype i = 0; i < std::min(bounds.size(), objects.size()); ++i) {
        const OVSelectableObject &object = objects[i];
        const QRectF old = object.bounds();
        // Skipping unchanged bounds here also keeps a call that changes nothing from naming an
        // undo step.
        if (object.isNull() || OVSameRect(bounds[i], old))
            continue;
        // exchange answers false just once, so the first object that really changes names the step
        // for all.
        if (!std::exchange(named, true)) {
            // The step is named by what the inspector shows, not by what changed.
            const OVEditingView *view = m_view.editingView();
            const bool annotationActive = view && view->activePageObject().annotation;
            // An unmoved top left corner counts as a resize: 50 x 20 at (10, 10) becoming 80 x 20
            // at (10, 10) is "Resize annotation". Any other corner is "Move annotation", even if
            // the size changes too.
            if (!annotationActive)
                m_undo.nameStep(localized("Adjust bounds"));
            else if (bounds[i].topLeft() == old.topLeft())
                m_undo.nameStep(localized("Resize annotation"));
            else
                m_undo.nameStep(localized("Move annotation"));
        }
        // Annotations are changed one by one as they come, while shapes are gathered so that they
        // share a single inverse below.
        if (object.annotation) {
            ::undoableSetBounds(object.annotation, bounds[i]);
        } else {
            shapeBounds.append(bounds[i]);
            shapes.append(object.shape);
        }
    }
    setBoundsOfShapesAsOneChange(shapeBounds, shapes);
}

void ObjectCommands::setBoundsOfShapesAsOneChange(const QList<QRectF> &bounds,
                                                  const QList<std::shared_ptr<OVShape>> &shapes)
{
    // Each shape's own change and notice as before; its registration is
    // taken over, and its redraw asked for once with the others' after the
    // step's inverse is registered. Listed last first, as the shapes' own
    // inverses would have been replayed.
    OVShapeChangeBatch redraws;
    QList<QRectF> before;
    QList<std::shared_ptr<OVShape>> changed;
    // Keeps the shapes' own setters from registering, as one inverse for all of them follows.
    // Registration has to be switched on again on every way out, which is why the loop sits in a
    // try: an exception would otherwise leave later edits without undo.
    m_undo.undoManager().disableUndoRegistration();
    try {
        for (qsizetype i = 0; i < std::min(bounds.size(), shapes.size()); ++i) {
            const QRectF old = shapes[i]->bounds();
            shapes[i]->undoableSetBounds(bounds[i]);
            // Compares what the shape ended up with, not what was asked for, so a shape that kept
            // its bounds is not part of the inverse.
            if (!OVSameRect(shapes[i]->bounds(), old)) {
                // Both lists are prepended together and so stay paired. Changing A then B records
                // B, A; undo runs through that list and records A, B for redo.
                before.prepend(old);
                changed.prepend(shapes[i]);
            }
        }
    } catch (...) {
        m_undo.undoManager().enableUndoRegistration();
        throw;
    }
    m_undo.undoManager().enableUndoRegistration();
    if (changed.isEmpty())
        return;
    // Must come after registration is enabled again, or the step would be lost. The inverse is
    // this same method with the old bounds.
    m_undo.registerUndo([this, before, changed] { setBoundsOfShapesAsOneChange(before, changed); });
}

void ObjectCommands::undoableGroupShapesOnPage(const std::vector<std::shared_ptr<OVShape>> &shapes,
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
    // Only describes the result; nothing changes until restoreGrouping applies it. Grouping B and
    // C of A, B, C, D gives the page A, D, group, so the group lies on top.
    GroupingState grouped{page->pageObjects(), {{group, members}}};
    for (const auto &member : members)
        grouped.pageObjects.removeAll(member);
    grouped.pageObjects.append(group);
    restoreGrouping(page, grouped);
    m_undo.nameStep(localized("Group static annotations"));
    tell(OVObjectsChange::Kind::Grouped, {OVSelectableObject::of(std::static_pointer_cast<OVShape>(group))},
         OVObjectsChange::Presentation::Selected);
}

void ObjectCommands::undoableUngroup(const std::shared_ptr<OVObjectGroup> &group)
{
    const std::shared_ptr<OVPDFPage> page = group ? pageOfShape(*group) : nullptr;
    if (!page)
        return;
    // The empty member list stands for an unbound group.
    GroupingState ungrouped{page->pageObjects(), {{group, {}}}};
    ungrouped.pageObjects.removeAll(group);
    // Members are read before restoreGrouping unbinds the group, and go on top in the group's
    // order: A, G, D with B and C in G becomes A, D, B, C.
    for (const auto &member : group->objects())
        ungrouped.pageObjects.append(member);
    restoreGrouping(page, ungrouped);
}

void ObjectCommands::undoableUngroupShapesOnPage(const std::vector<std::shared_ptr<OVShape>> &objects,
                                                 const std::shared_ptr<OVPDFPage> &page)
{
    if (objects.empty() || !page)
        return;
    GroupingState ungrouped{page->pageObjects(), {}};
    for (const auto &object : objects) {
        auto group = std::dynamic_pointer_cast<OVObjectGroup>(object);
        // Only exact OVObjectGroup objects count, not derived kinds. The test uses the list being
        // built, so a group given twice is taken once, and a group inside another is ungrouped too
        // if the outer one comes before it in objects.
        if (!group || typeid(*group) != typeid(OVObjectGroup) || !ungrouped.pageObjects.contains(object))
            continue;
        ungrouped.groups.emplace_back(group, std::vector<std::shared_ptr<OVShape>>());
        ungrouped.pageObjects.removeAll(object);
        for (const auto &member : group->objects())
            ungrouped.pageObjects.append(member);
    }
    // With no group found, the call leaves no undo step and sends no notice.
    if (ungrouped.groups.empty())
        return;
    restoreGrouping(page, ungrouped);
    m_undo.nameStep(localized("Ungroup static annotations"));
}

// Brings page's objects and the groups of state to state, registering the
// state they leave as the way back: the same groups are bound and unbound
// again, so later steps that act on a group still find it.
void ObjectCommands::restoreGrouping(const std::shared_ptr<OVPDFPage> &page, const GroupingState &state)
{
    // Has to be read before the loop below changes the groups. For a group just made it holds no
    // members, so undoing a grouping leaves that group empty and off the page.
    const GroupingState before = GroupingState::current(*page, state.groupList());
    m_undo.registerUndo([this, page, before] { restoreGrouping(page, before); });
    QRectF area;
    for (const auto &[group, members] : state.groups) {
        // Binding changes what a group covers, so the extents before and after are both joined
        // into the area to redraw.
        area = area.united(group->rotatedBounds());
        // Former members are let go first, so that afterwards the group holds just the members of
        // the target state.
        group->ungroup();
        group->group(members);
        area = area.united(group->rotatedBounds());
    }
    page->setPageObjects(state.pageObjects);
    page->markDirtyIfAppropriate();
    QList<OVSelectableObject> gone;
    // Collects the shapes that no longer lie on the page itself: the members after grouping, the
    // group after ungrouping.
    for (const auto &object : before.pageObjects) {
        if (const auto shape = std::dynamic_pointer_cast<OVShape>(object); shape && !state.pageObjects.contains(object))
            gone.append(OVSelectableObject::of(shape));
    }
    tell(OVObjectsChange::Kind::Regrouped, gone, OVObjectsChange::Presentation::Quiet);
    // One call is enough for all the groups, because area already covers every one of them.
    if (!state.groups.empty())
        state.groups.front().first->propagateChangesWithRect(area);
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(page));
}

void ObjectCommands::rotateObjectsRight(const QList<std::shared_ptr<OVShape>> &shapes,
                                        const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    rotateObjectsBy(kObjectTurn, shapes, annotations);
}

void ObjectCommands::rotateObjectsBy(float degrees, const QList<std::shared_ptr<OVShape>> &shapes,
                                     const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    // Stays in scope to the end of the method, so the rotations of all the objects fall under one
    // step name.
    OVNamedUndoStep step(m_undo.undoManager(), tr("Set rotation"));
    for (const auto &shape : shapes) {
        // Members of a group are passed over; the group itself, if it is in the list and in no
        // other group, is turned.
        if (shape && !shape->group())
            shape->undoableSetRotation(shape->rotation() + degrees);
    }
    for (const auto &annotation : annotations) {
        // Text widgets are the one kind of annotation turned here, and this test is what makes the
        // static cast below valid.
        if (annotation && annotation->kind() == PDFAnnotation::Kind::TextWidget) {
            auto widget = std::static_pointer_cast<PDFAnnotationTextWidget>(annotation);
            undoableSetRotation(widget, float(widget->rotation()) + degrees);
        }
    }
}

void ObjectCommands::setRotationOfObjects(int tag, const QList<std::shared_ptr<OVShape>> &shapes,
                                          const QList<std::shared_ptr<PDFAnnotation>> &annotations)
{
    // One angle is given to all the objects whatever their present rotation, so repeating the
    // command changes nothing more, unlike rotateObjectsBy.
    const float angle = objectAngleForTag(tag);
    OVNamedUndoStep step(m_undo.undoManager(), tr("Set rotation"));
    for (const auto &shape : shapes) {
        if (shape && !shape->group())
            shape->undoableSetRotation(angle);
    }
    for (const auto &annotation : annotations) {
        if (annotation && annotation->kind() == PDFAnnotation::Kind::TextWidget)
            undoableSetRotation(std::static_pointer_cast<PDFAnnotationTextWidget>(annotation), angle);
    }
}

void ObjectCommands::undoableRedrawPDFView()
{
    // Registers itself, so undo and redo each ask for a redraw again; no object is changed.
    m_undo.registerUndo([this] { undoableRedrawPDFView(); });
    m_view.setEditingViewNeedsDisplay();
}

void ObjectCommands::undoableNoFeedbackRemoveAnnotation(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple)
{
    PDFPage *page = annotation ? annotation->page() : nullptr;
    if (!page)
        return;
    m_undo.nameStep(multiple ? tr("Remove annotations") : tr("Remove annotation"));
    // Read before the removal, while the annotation still has a place in the list.
    const int index = int(page->annotations().indexOf(annotation));
    // The shared pointer keeps the page alive for as long as the undo step may need it.
    const std::shared_ptr<PDFPage> pageItem = page->shared_from_this();
    m_undo.registerUndo([this, annotation, pageItem, index, multiple] {
        undoableNoFeedbackAddAnnotationToPage(annotation, pageItem, index, multiple);
    });
    page->removeAnnotation(annotation);
}

void ObjectCommands::undoableNoFeedbackAddAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                                           const std::shared_ptr<PDFPage> &page, int index,
                                                           bool multiple)
{
    if (!annotation || !page)
        return;
    m_undo.nameStep(multiple ? tr("Add annotations") : tr("Add annotation"));
    // No index is passed on: the removal looks up the annotation's place itself when it runs.
    m_undo.registerUndo([this, annotation, multiple] { undoableNoFeedbackRemoveAnnotation(annotation, multiple); });
    page->addAnnotation(annotation);
    auto *orvelPage = dynamic_cast<OVPDFPage *>(page.get());
    const int top = int(page->annotations().size()) - 1;
    // With four annotations after the add, top is 3: index 1 moves the new one from 3 to 1, while
    // index 3 or a negative one leaves it last. A page that is not an OVPDFPage also keeps it
    // last.
    if (orvelPage && index >= 0 && index < top)
        orvelPage->moveAnnotationFromIndexToIndex(top, index);
}
