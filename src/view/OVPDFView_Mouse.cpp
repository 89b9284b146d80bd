// The editing view's mouse: where a press lands, what it selects, which
// handle it grabs, and the double clicks that switch modes and open text
// for editing in place.

#include "OVPDFView.h"

#include "OVHitTesting.h"
#include "OVInspectorSink.h"
#include "OVNotePopup.h"
#include "document/ViewState.h"
#include "model/annotations/PDFAnnotation_IndexBadge.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVEditTextAnnotationTextBox.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeGeometry.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFDocument.h"

#include <QMouseEvent>

#include <typeinfo>

using namespace OVHitTesting;

namespace {

// Compares the dynamic type exactly: a class derived from type gives false here, where a
// dynamic_cast would succeed.
bool isExactly(const OVShape &shape, const std::type_info &type)
{
    return typeid(shape) == type;
}

// A null annotation gives false, so callers can pass the active object's annotation without
// testing it first.
bool isFreeText(const std::shared_ptr<PDFAnnotation> &annotation)
{
    return annotation && annotation->kind() == PDFAnnotation::Kind::FreeText;
}

} // namespace

// Records the press in m_gesture and the mouse-down members, then hands it to one handler: split,
// freehand, selection or armed tool. mouseMoveEvent and mouseReleaseEvent later read what was
// recorded here.
void OVPDFView::mouseDown(const QMouseEvent *event, int clickCount)
{
    // This press leaves m_gesture.pressed unset, so no drag of this class starts from it.
    if (!document() || document()->isLocked()) {
        PDFView::mouseDown(event, clickCount);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Only a plain text box that is also the active shape is closed here. The editor of a free
    // text annotation is ended in mouseDownOnAnnotation or startEditingFreeText.
    if (const OVTextBox *box = textBoxBeingEdited();
        box && box == activePageObject().shape.get() && isExactly(*box, typeid(OVTextBox)))
        endTextEditing();
    endDrag();
    // The handlers mostly raise flags and seldom lower them, rotating for one, so each press has
    // to start from a fresh Gesture.
    m_gesture = Gesture();
    m_gesture.pressed = true;
    m_gesture.clickCount = clickCount;
    m_currentSelectionChanged = false;
    m_mouseDownPoint = event->position();
    // Starts equal to the mouse-down point. The release compares the two to recognise a click that
    // did not move.
    m_currentMousePoint = m_mouseDownPoint;
    m_mouseDownPage = pageForPoint(m_mouseDownPoint, false);
    // enterSplitMode finds its page from the context point, so a press also moves the place where
    // a split command starts.
    m_contextPoint = m_mouseDownPoint;
    m_contextPage = m_mouseDownPage;
    // The early return keeps presses in split mode away from the selection and the armed tools.
    if (m_viewMode == 5) {
        splitModeMouseDown(m_mouseDownPoint);
        return;
    }
    // With a crosshair tool armed nothing is selected. The tool either creates now or waits for
    // the release, which calls createWithArmedTool if the crosshair is still tracked.
    if (m_creatingFreehandObject)
        freehandMouseDown(clickCount);
    else if (!m_trackingCrosshairCursor)
        nonCrosshairMouseDown(event, clickCount);
    else if (ViewState::createsAtMouseDown(armedTool()))
        createWithArmedTool();
}

void OVPDFView::splitModeMouseDown(const QPointF &viewPoint)
{
    // A press on the page being split only tests whether it grabs the line; the line stays put. A
    // press elsewhere moves the split to that page, or clears it when there is no page.
    if (m_mouseDownPage && m_mouseDownPage == m_pageToSplit) {
        const QPointF point = convertPointToPage(viewPoint, m_pageToSplit.get());
        m_gesture.pageSplitPointHit = pointGrabsSplitLine(point, m_pageSplitPoint, splitCutsPageX(*m_pageToSplit));
        return;
    }
    m_pageToSplit = m_mouseDownPage;
    // The split point is kept in the page's own coordinates: a media box of 0, 0, 612, 792 gives
    // (306, 396). Without a page it is a null point, which splitPage refuses.
    m_pageSplitPoint = m_pageToSplit ? m_pageToSplit->boundsForBox(PDFDisplayBox::Media).center() : QPointF();
    viewport()->update();
}

// Tries the hit test of the current mode first. A hit stores the old bounds for the coming drag
// and returns; a miss may still be a double click, and otherwise settles the selection and starts
// text or marquee selection.
void OVPDFView::nonCrosshairMouseDown(const QMouseEvent *event, int clickCount)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool option = event->modifiers() & Qt::AltModifier;
    OVPDFPage *page = orvelPage(m_mouseDownPage);
    // An active object on another page leaves the selection.
    const OVSelectableObject active = activePageObject();
    const PDFPage *activePage = active.shape        ? dynamic_cast<const PDFPage *>(active.shape->page())
                                : active.annotation ? active.annotation->page()
                                                    : nullptr;
    // A press off the pages has a null page, so an active object that is on a page is dropped then
    // too.
    if (!active.isNull() && activePage != page) {
        m_selection.setActive({});
        m_selection.drain();
    }

    // In browse mode a click on a note's icon opens its pop-up.
    if (m_viewMode == Browse && page && clickCount == 1 && !shift && !option) {
        const std::shared_ptr<PDFAnnotation> note = page->annotationAtPoint(convertPointToPage(m_mouseDownPoint, page));
        // Returning here keeps the click from both the selection code below and PDFView. A double
        // click, or one with Shift or Alt, goes on instead.
        if (note && note->kind() == PDFAnnotation::Kind::Text && note->shouldDisplay()) {
            OVNotePopup::open(*this, note);
            return;
        }
    }
    bool hit = false;
    if (page) {
        // Annotations are tested in page coordinates, shapes in those of objectPointOnPage; the
        // combined handler works out both. Browse falls to the default, so there hit stays false.
        switch (m_viewMode) {
        case Annotations:
            hit = mouseDownOnAnnotation(event, clickCount, *page, convertPointToPage(m_mouseDownPoint, page));
            break;
        case Shapes:
            hit = mouseDownOnShape(event, clickCount, *page, objectPointOnPage(m_mouseDownPoint, *page));
            break;
        case AnnotationsAndShapes:
            hit = mouseDownOnShapeOrAnnotation(event, clickCount, *page);
            break;
        default:
            break;
        }
    }
    if (hit) {
        // Forgets the text box, so that a later press on empty space does not make it active
        // again.
        if (m_viewMode == Annotations && !isFreeText(activePageObject().annotation))
            m_recentlyEditedTextBox.reset();
        // The bounds are kept in selection order, and only for a single click: the second press of
        // a double click starts with an empty list.
        if (clickCount == 1) {
            for (const OVSelectableObject &object : m_selection.objects())
                m_gesture.selectedObjectsOldBounds.append(object.bounds());
            m_gesture.oldBounds = activePageObject().bounds();
        }
        return;
    }
    // Reached in Browse for every double click that has a page. The call may change m_viewMode, so
    // the tests of the mode further down can see the new one.
    if (clickCount == 2 && page)
        doubleClickOnObject(event, *page, convertPointToPage(m_mouseDownPoint, page));

    // The weak pointer yields null once the box is gone. It is reset before use, so one press
    // brings the box back once.
    if (const std::shared_ptr<OVShape> recent = m_recentlyEditedTextBox.lock()) {
        m_recentlyEditedTextBox.reset();
        setActivePageObject(OVSelectableObject::of(recent));
        m_selection.append(activePageObject());
    } else if (!activePageObject().isNull()) {
        m_selection.append(activePageObject());
    } else {
        // Nothing is active: the inspector turns to the page, or to none, and Shift keeps the
        // present selection for the drag to come.
        m_inspector->setInspectedPage(m_mouseDownPage);
        if (!shift)
            drainSelectedObjects();
    }
    // In Browse a plain press belongs to PDFView, while Alt with a single click begins a text
    // block. In the other modes the press begins a marquee.
    if (m_viewMode == Browse) {
        if (!option)
            PDFView::mouseDown(event, clickCount);
        else
            m_gesture.selectingTextBlock = clickCount == 1;
    } else {
        m_gesture.dragSelectingObjects = true;
    }
}

// Shapes first, then annotations. A click adds to the selection; a
// shift-click on a selected object only makes it active.
bool OVPDFView::mouseDownOnShapeOrAnnotation(const QMouseEvent *event, int clickCount, const OVPDFPage &page)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QPointF shapePoint = objectPointOnPage(m_mouseDownPoint, page);
    const QPointF annotationPoint = convertPointToPage(m_mouseDownPoint, &page);
    int thumb = NoThumb;
    OVSelectableObject under;
    if (const auto shape = hitTestShapesOnPage(page, shapePoint, m_selection, pixelScale(), &thumb))
        under = OVSelectableObject::of(shape);
    else if (const auto annotation = hitTestAnnotationsOnPage(page, annotationPoint, m_selection, pixelScale(), thumb))
        under = OVSelectableObject::of(annotation);
    // The handlers called next change the selection through selectObject. The list is put back
    // below, so that from them only the gesture flags remain.
    const QList<OVSelectableObject> kept = m_selection.objects();
    const bool hit = under.shape ? mouseDownOnShape(event, clickCount, page, shapePoint)
                                 : mouseDownOnAnnotation(event, clickCount, page, annotationPoint);
    // With no object under the press, whatever the handler did to the selection stands.
    if (!hit || under.isNull())
        return hit;
    m_selection.setObjects(kept);
    // With A and B selected, a plain click on C leaves C alone and a shift-click leaves A, B and
    // C. A click on B keeps both and makes B active, so the two can be dragged together.
    if (!kept.contains(under)) {
        if (!shift)
            m_selection.drain();
        m_selection.append(under);
    }
    m_selection.setActive(under);
    inspect(under);
    viewport()->update();
    return true;
}

// Selects what lies under the point, switches to the mode that edits its kind, and opens text for
// editing. A double click on nothing goes back to Browse.
void OVPDFView::doubleClickOnObject(const QMouseEvent *event, const OVPDFPage &page, const QPointF &point)
{
    // Passes a click count of 1, so the handlers only select. Editing starts further down, after
    // the mode has changed.
    const bool onShape = mouseDownOnShape(event, 1, page, objectPointOnPage(m_mouseDownPoint, page));
    const bool onObject = onShape || mouseDownOnAnnotation(event, 1, page, point);
    // The point may lie on a handle, and the handlers then arm a resize or rotation. Without this,
    // moving during the second press would distort the object.
    m_gesture.resizing = m_gesture.rotating = false;
    m_gesture.resizingLineStart = m_gesture.resizingLineEnd = false;
    if (!onObject) {
        if (m_viewMode != Browse)
            setViewMode(Browse);
        return;
    }
    // A copy, so it still holds the object whatever setViewMode does to the selection.
    const OVSelectableObject active = activePageObject();
    if (active.annotation) {
        setViewMode(Annotations);
        if (isFreeText(active.annotation))
            startEditingFreeText(active.annotation, page, event);
    } else if (active.shape) {
        setViewMode(Shapes);
        if (isExactly(*active.shape, typeid(OVTextBox)))
            std::static_pointer_cast<OVTextBox>(active.shape)->startEditing(*this, event);
    }
}

// Selects the shape under the point, then works out from its handles and the modifier keys whether
// a drag will resize or rotate it.
bool OVPDFView::mouseDownOnShape(const QMouseEvent *event, int clickCount, const OVPDFPage &page,
                                 const QPointF &point)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    int thumb = NoThumb;
    const std::shared_ptr<OVShape> shape = hitTestShapesOnPage(page, point, m_selection, pixelScale(), &thumb);
    selectObject(shape ? OVSelectableObject::of(shape) : OVSelectableObject(), shift, !shift);
    const std::shared_ptr<OVShape> active = activePageObject().shape;
    // What selectObject leaves active decides the result, not the shape that was hit. An active
    // annotation therefore also counts as a hit, but gets no handle.
    if (activePageObject().isNull()) {
        m_gesture.mouseDownInShape = false;
        return false;
    }
    m_gesture.mouseDownInShape = true;
    m_gesture.mouseDownInAnnotation = false;
    if (!active)
        return true;
    // A line uses the handle reported by the hit test. Other shapes are measured again, because
    // the active shape need not be the one that was hit.
    m_gesture.thumbHit = isExactly(*active, typeid(OVLine)) ? thumb : thumbForPointOnShape(point, *active, pixelScale());
    if (clickCount != 1) {
        if (isExactly(*active, typeid(OVTextBox)) && m_viewMode == Shapes)
            std::static_pointer_cast<OVTextBox>(active)->startEditing(*this, event);
        return true;
    }
    // Handles work only on a selected shape.
    const bool selected = m_selection.contains(activePageObject());
    if (m_gesture.thumbHit == NoThumb || !selected)
        return true;
    // The ends of a line resize it; its centre handle leaves resizing off.
    if (isExactly(*active, typeid(OVLine))) {
        m_gesture.resizing = m_gesture.thumbHit != Centre;
        return true;
    }
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Ctrl on TopMiddle rotates; Ctrl with Shift on TopMiddle, or Ctrl on a corner, resizes.
    const bool edgeMiddle = m_gesture.thumbHit == LeftMiddle || m_gesture.thumbHit == TopMiddle ||
                            m_gesture.thumbHit == BottomMiddle || m_gesture.thumbHit == RightMiddle;
    // Ctrl turns an edge's middle handle into a rotation handle.
    if ((keys & Qt::ControlModifier) && !(keys & (Qt::AltModifier | Qt::ShiftModifier)) && edgeMiddle)
        m_gesture.rotating = true;
    else
        m_gesture.resizing = true;
    return true;
}

bool OVPDFView::mouseDownOnAnnotation(const QMouseEvent *event, int clickCount, const OVPDFPage &page,
                                      const QPointF &point)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Read before selectObject changes it: after a miss, this tells whether an open free text
    // editor has to be ended.
    const std::shared_ptr<PDFAnnotation> before = activePageObject().annotation;
    int thumb = NoThumb;
    const std::shared_ptr<PDFAnnotation> annotation =
        hitTestAnnotationsOnPage(page, point, m_selection, pixelScale(), thumb);
    selectObject(annotation ? OVSelectableObject::of(annotation) : OVSelectableObject(), shift, !shift);
    const OVSelectableObject active = activePageObject();
    if (active.isNull() || m_gesture.dragSelectingObjects) {
        if (isFreeText(before) && m_freeTextAnnotationTextBox)
            endEditingFreetextAnnotation();
        return false;
    }
    m_gesture.thumbHit = thumbForPointInRect(point, active.bounds(), pixelScale());
    m_gesture.mouseDownInAnnotation = true;
    m_gesture.mouseDownInShape = false;
    if (active.annotation) {
        m_gesture.draggingAnnotationIndexLabel = OVPointInRect(point, indexLabelBounds(*active.annotation));
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    // doubleClickOnObject arrives here from Browse before the mode has changed, so the press
    // selects without arming a resize.
    if (m_viewMode != Annotations && m_viewMode != AnnotationsAndShapes) {
        if (!m_linkDeactivation && m_viewMode == Browse)
            PDFView::mouseDown(event, clickCount);
        return true;
    }
    // The index label wins over the handles beneath it. The hovered annotation starts as the
    // dragged one itself, until the drag finds another.
    if (m_gesture.draggingAnnotationIndexLabel) {
        m_gesture.hoveredAnnotation = active.annotation;
        return true;
    }
    if (annotation && annotation->kind() == PDFAnnotation::Kind::Line && active.annotation) {
        const auto &line = static_cast<const PDFAnnotationLine &>(*active.annotation);
        m_gesture.resizingLineStart = OVPointInRect(point, lineStartThumbForLine(line));
        m_gesture.resizingLineEnd = OVPointInRect(point, lineEndThumbForLine(line));
        m_gesture.oldPoint = point;
    }
    // A grabbed line end takes precedence over the handles of the bounding box. For other kinds
    // both end flags are false and thumbHit alone decides.
    if (!m_gesture.resizingLineStart && !m_gesture.resizingLineEnd)
        m_gesture.resizing = m_gesture.thumbHit != NoThumb;
    if (clickCount == 2 && isFreeText(annotation))
        startEditingFreeText(annotation, page, event);
    return true;
}

void OVPDFView::startEditingFreeText(const std::shared_ptr<PDFAnnotation> &annotation, const OVPDFPage &page,
                                     const QMouseEvent *event)
{
    // One editor at a time: an open one is ended before its pointer is replaced.
    if (m_freeTextAnnotationTextBox)
        endEditingFreetextAnnotation();
    // The static cast relies on the callers, which both check isFreeText first.
    m_freeTextAnnotationTextBox = std::make_shared<OVEditTextAnnotationTextBox>(
        const_cast<OVPDFPage *>(&page), std::static_pointer_cast<PDFAnnotationFreeText>(annotation));
    m_freeTextAnnotationTextBox->startEditing(*this, event);
}

void OVPDFView::followLink(const std::shared_ptr<PDFAnnotation> &link)
{
    if (!m_linkDeactivation)
        PDFView::followLink(link);
}

// Without the left button the unfinished poly line follows the pointer. With it, the move drags,
// and PDFView receives whatever mouseDragged does not take.
void OVPDFView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) && m_polyLine)
        polyLineFollows(event->position());
    if (event->buttons() & Qt::LeftButton) {
        m_currentMousePoint = event->position();
        // Leaving the viewport starts the scrolling; the release stops it.
        if (!viewport()->rect().contains(event->position().toPoint()))
            startScrollTimer();
        if (m_gesture.pressed && document() && !document()->isLocked() && mouseDragged(event)) {
            event->accept();
            return;
        }
    }
    PDFView::mouseMoveEvent(event);
}

void OVPDFView::mouseReleaseEvent(QMouseEvent *event)
{
    stopScrollTimer();
    PDFView::mouseReleaseEvent(event);
    // Releasing another button stops the scrolling but leaves the gesture of the left button
    // alone.
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    // The drag intentions of the press end with it; the mouse-down page and
    // point stay for the commands that read them.
    const bool wasDragging = m_gesture.dragging;
    if (m_gesture.pressed) {
        dragReleased(event->position());
        if (m_trackingCrosshairCursor)
            createWithArmedTool();
        else if (m_creatingFreehandObject && !m_stickyFreehandCreation)
            freehandMouseUp(event->position());
        // A click that did not move lets go of the text.
        if (m_gesture.clickCount == 1 && m_currentMousePoint == m_mouseDownPoint && currentSelection())
            setCurrentSelection(nullptr);
    }
    // The gesture is cleared only now, because dragReleased and the click test above depend on it.
    endDrag();
    m_gesture = Gesture();
    // Clears the flag and reports the change once, after the gesture is reset, so listeners see no
    // drag in progress.
    if (std::exchange(m_currentSelectionChanged, false))
        emit textSelectionChanged();
    // The overlays hide or fade handles during a drag, so they have to be painted again.
    if (wasDragging)
        viewport()->update();
    setCursorForAreaOfInterest(areaOfInterestForMouse(event->position()));
}
