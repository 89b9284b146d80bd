/*
 * Each reported change is turned into calls on the view: a mode to enter, objects to add to or
 * take from its selection, a page to go to. follow() picks the handler by the kind of change, and
 * the presentation decides whether an addition is shown at all and whether the mode may change.
 * Modes are entered before objects are selected, because a mode change can empty the selection.
 */
#include "view/OVObjectsChangeFollower.h"

#include "document/OVEditingView.h"
#include "platform/pdf/PDFAnnotation.h"

#include <algorithm>

namespace {

bool anyShape(const QList<OVSelectableObject> &objects)
{
    return std::any_of(objects.cbegin(), objects.cend(),
                       [](const OVSelectableObject &object) { return object.shape != nullptr; });
}

// Text notes are shown with their pop-up and leave the view's mode alone.
bool anyAnnotationToEdit(const QList<OVSelectableObject> &objects)
{
    return std::any_of(objects.cbegin(), objects.cend(), [](const OVSelectableObject &object) {
        return object.annotation && object.annotation->kind() != PDFAnnotation::Kind::Text;
    });
}

} // namespace

void OVObjectsChangeFollower::follow(const OVObjectsChange &change)
{
    switch (change.kind) {
    case OVObjectsChange::Kind::Added: followAdded(change); break;
    case OVObjectsChange::Kind::Removed: followRemoved(change); break;
    case OVObjectsChange::Kind::Grouped: addToSelection(change.objects); break;
    case OVObjectsChange::Kind::Regrouped: removeFromSelection(change.objects); break;
    case OVObjectsChange::Kind::MadeOnPage:
        m_view.setViewMode(OVEditingView::Annotations);
        if (change.page)
            m_view.goToPage(change.page);
        break;
    }
}

void OVObjectsChangeFollower::followAdded(const OVObjectsChange &change)
{
    // The test for an empty list also protects the call of last() below.
    if (change.presentation == OVObjectsChange::Presentation::Quiet || change.objects.isEmpty())
        return;
    if (change.presentation == OVObjectsChange::Presentation::Edited) {
        // One shape among the objects is enough to choose the shapes mode, even when annotations
        // came with it.
        if (anyShape(change.objects))
            enterEditingMode(OVEditingView::Shapes);
        else if (anyAnnotationToEdit(change.objects))
            enterEditingMode(OVEditingView::Annotations);
    }
    // Where the view keeps its selection, every object joins it; the last
    // one becomes the active one. A new shape replaces the selection, a new
    // annotation joins it.
    if (m_view.viewMode() == OVEditingView::AnnotationsAndShapes)
        addToSelection(change.objects.first(change.objects.size() - 1));
    const OVSelectableObject &last = change.objects.last();
    // The third argument lets a new shape empty the old selection; for an annotation it is false,
    // so what was selected stays.
    m_view.selectObject(last, false, last.shape != nullptr);
}

void OVObjectsChangeFollower::followRemoved(const OVObjectsChange &change)
{
    // The active object is not part of the selected list, so it is cleared on its own. That comes
    // before any mode change, because OVPDFView::setViewMode selects the active object again when
    // its text was being edited.
    if (change.objects.contains(m_view.activePageObject()))
        m_view.setActivePageObject({});
    removeFromSelection(change.objects);
    if (change.presentation != OVObjectsChange::Presentation::Edited)
        return;
    if (anyShape(change.objects)) {
        enterEditingMode(OVEditingView::Shapes);
        // Selecting nothing with removal allowed empties the whole selection, not just the removed
        // objects.
        m_view.selectObject({}, false, true);
    } else {
        enterEditingMode(OVEditingView::Annotations);
    }
}

void OVObjectsChangeFollower::enterEditingMode(int mode)
{
    // Setting the mode again would empty the selection, so a view already in the right mode is
    // left alone.
    if (m_view.viewMode() != mode && m_view.viewMode() != OVEditingView::AnnotationsAndShapes)
        m_view.setViewMode(mode);
}

void OVObjectsChangeFollower::addToSelection(const QList<OVSelectableObject> &objects)
{
    // The list is changed as a copy and set once, so the view updates its selection in one go.
    QList<OVSelectableObject> selection = m_view.selectedObjects();
    for (const OVSelectableObject &object : objects)
        if (!selection.contains(object))
            selection.append(object);
    m_view.setSelectedObjects(selection);
}

void OVObjectsChangeFollower::removeFromSelection(const QList<OVSelectableObject> &objects)
{
    QList<OVSelectableObject> selection = m_view.selectedObjects();
    for (const OVSelectableObject &object : objects)
        selection.removeAll(object);
    m_view.setSelectedObjects(selection);
}
