// The editing view's drags: moving the selection, a handle's resize or
// rotation, a line annotation's ends, the split point and the rubber band.
// Every object moves from where it was at the press, so rounding and the
// grid never add up, and the whole drag is one undo step.

#include "OVPDFView.h"

#include "OVCreationTools.h"

#include "OVDragGeometry.h"
#include "OVHitTesting.h"
#include "OVInspectorSink.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "document/PageCommands.h"
#include "document/ViewState.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVGridSettings.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFSelection.h"

#include <QDateTime>
#include <QMouseEvent>

#include <cmath>
#include <typeinfo>

using namespace OVDragGeometry;
using namespace OVHitTesting;

namespace {

// The shape is asked first, and the annotation only when there is no shape. The result is null for
// an empty object or a shape whose page is not a PDFPage.
const PDFPage *pageOf(const OVSelectableObject &object)
{
    if (object.shape)
        return dynamic_cast<const PDFPage *>(object.shape->page());
    return object.annotation ? object.annotation->page() : nullptr;
}

bool isLine(const OVShape &shape)
{
    // Compares the exact type, so a class derived from OVLine does not count here, unlike the
    // dynamic_cast in resizeObject().
    return typeid(shape) == typeid(OVLine);
}

} // namespace

// Returns true when the view has used the movement. It returns false when browsing with neither a
// rubber band nor a crosshair active. The tests run from the most specific gesture to the most
// general, so their order decides which one wins.
bool OVPDFView::mouseDragged(const QMouseEvent *event)
{
    // Set before anything else, since the handlers below read the mouse position from this member
    // and not from the event.
    m_currentMousePoint = event->position();
    if (m_viewMode == PageSplitting) {
        splitPointDragged();
        return true;
    }
    if (m_creatingFreehandObject) {
        // No undo group: the sketch is added as one step when it ends.
        freehandDragged();
        return true;
    }
    if (m_gesture.selectingTextBlock) {
        textBlockDragged();
        return true;
    }
    if (m_viewMode == Browse && !m_gesture.dragSelectingObjects && !m_trackingCrosshairCursor)
        return false;
    // Runs on the first movement that gets this far. Later movements find dragging set, so the
    // undo group is opened once for each gesture.
    if (!m_gesture.dragging)
        beginDrag(event->modifiers());
    if (m_gesture.dragConstraint == Free && !m_gesture.resizing && !m_gesture.rotating) {
        // The axis comes from the movement since the press, decided once one
        // of its parts is larger.
        const QPointF movement = dragDelta(m_currentMousePoint, m_mouseDownPoint, false,
                                           m_mouseDownPage ? m_mouseDownPage->rotation() : 0);
        m_gesture.dragConstraint = moveConstraint(movement, event->modifiers());
    }
    // Tested before the move branches, so dragging a badge does not also move the annotation it
    // belongs to.
    if (m_gesture.draggingAnnotationIndexLabel) {
        indexLabelDragged();
        return true;
    }
    // The press and the view mode must agree. A press in a shape while only annotations are edited
    // falls through to the rubber band test.
    if (m_gesture.mouseDownInAnnotation && (m_viewMode == Annotations || m_viewMode == AnnotationsAndShapes))
        annotationDragged();
    else if (m_gesture.mouseDownInShape && (m_viewMode == Shapes || m_viewMode == AnnotationsAndShapes))
        shapeDragged();
    else if (m_gesture.dragSelectingObjects || m_trackingCrosshairCursor)
        bandDragged();
    return true;
}

void OVPDFView::beginDrag(Qt::KeyboardModifiers modifiers)
{
    m_gesture.dragging = true;
    // A resize takes its constraint from the modifier keys held at the first movement.
    // mouseDragged() leaves it alone afterwards, because its axis test excludes resizing.
    if (m_gesture.resizing)
        m_gesture.dragConstraint = resizeConstraint(modifiers);
    // A rubber band changes the selection and no object, so it opens no group. undoGroupOpen
    // records whether there is one for endDrag() to close.
    if (!m_gesture.dragSelectingObjects && undoContext()) {
        undoContext()->undoManager().beginUndoGrouping();
        m_gesture.undoGroupOpen = true;
    }
    viewport()->update();
}

void OVPDFView::endDrag()
{
    // Completes what setResize(true) began in resizeObject(). It comes before the group is closed,
    // so any undo step it registers belongs to the same drag.
    if (const std::shared_ptr<OVShape> shape = activePageObject().shape; shape && m_gesture.resizing)
        shape->finalizeResize();
    if (m_gesture.undoGroupOpen && undoContext())
        undoContext()->undoManager().endUndoGrouping();
    // Cleared so that a second call cannot close a group that this drag did not open.
    m_gesture.undoGroupOpen = false;
    // The area drawn in area mode stays as the area chosen.
    if (m_gesture.dragSelectingObjects && m_viewMode != Area)
        setFeedbackRect(QRectF());
}

// Applies the final position of a resize or a badge drop. Moves and rotations stay where the last
// mouseDragged() put them. As a resize registers undo steps, this has to run before endDrag()
// closes the group.
void OVPDFView::dragReleased(const QPointF &viewPoint)
{
    if (!m_gesture.dragging)
        return;
    if (m_gesture.draggingAnnotationIndexLabel) {
        indexLabelDropped();
        return;
    }
    if (!m_gesture.resizing)
        return;
    // The handle lands where the button went up.
    m_currentMousePoint = viewPoint;
    if (activePageObject().shape)
        shapeDragged();
    else
        annotationDragged();
}

// The armed tool makes its object of the gesture and is done. The tools
// that work on text take the text in the band, on the page the band was
// drawn on.
void OVPDFView::createWithArmedTool()
{
    // Without a view state no object is made, but the selection, crosshair, band and cursor below
    // are still reset.
    if (viewState()) {
        const int tool = armedTool();
        const bool readsText = tool != ViewState::NoteTool && tool != ViewState::StampTool &&
                               tool != ViewState::ChoiceTool && tool != ViewState::ButtonTool;
        if (readsText) {
            // A band with no width and no height is null, so a plain click yields no text.
            const std::shared_ptr<PDFSelection> text =
                m_mouseDownPage && !m_feedbackRect.isNull() ? m_mouseDownPage->selectionForRect(m_feedbackRect)
                                                            : nullptr;
            // Set before the tool runs, so that the tool finds the band's text as the current
            // selection. It is cleared again once the object exists.
            setCurrentSelection(text && !text->isEmpty() ? text : nullptr);
        }
        asOneStep([this] { OVCreationTools(*this, creationGesture()).createWithCurrentTool(); });
        // Disarmed after creation, because createWithCurrentTool() still needs the armed tool.
        viewState()->setCurrentActionTrigger(nullptr);
    }
    setCurrentSelection(nullptr);
    setTrackingCrosshairCursor(false);
    setFeedbackRect(QRectF());
    viewport()->setCursor(Qt::ArrowCursor);
}

void OVPDFView::splitPointDragged()
{
    // The drag counts only if the press was on the page to split and hit its split point.
    // Otherwise the movement is ignored, though mouseDragged() still reports it as used.
    if (!m_pageToSplit || m_mouseDownPage != m_pageToSplit || !m_gesture.pageSplitPointHit)
        return;
    const QPointF point = convertPointToPage(m_currentMousePoint, m_pageToSplit.get());
    m_pageSplitPoint = constrainPoint(point, m_pageToSplit->boundsForBox(displayBox()), QSizeF(1, 1));
    m_showPageSplitHelpText = false;
    const bool inside = viewport()->rect().contains(m_currentMousePoint.toPoint());
    // A vertical split line moves sideways, hence the horizontal sizing cursor. Outside the
    // viewport the arrow returns.
    viewport()->setCursor(!inside ? Qt::ArrowCursor : m_verticalSplit ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    viewport()->update();
}

// The text inside the rectangle the drag spans on the page pressed on, a
// block that may cut across columns.
void OVPDFView::textBlockDragged()
{
    if (!m_mouseDownPage)
        return;
    // A drag towards smaller coordinates gives a negative size. From (200, 300) to (120, 260) the
    // raw rectangle is -80 by -40, and normalizing makes it (120, 260) sized 80 by 40.
    const QRectF block = QRectF(convertPointToPage(m_mouseDownPoint, m_mouseDownPage.get()),
                                convertPointToPage(m_currentMousePoint, m_mouseDownPage.get()))
                             .normalized();
    const std::shared_ptr<PDFSelection> text = m_mouseDownPage->selectionForRect(block);
    // An empty result clears the selection, so shrinking the block off the text deselects it.
    setCurrentSelection(text && !text->isEmpty() ? text : nullptr);
}

void OVPDFView::indexLabelDragged()
{
    OVPDFPage *page = orvelPage(m_mouseDownPage);
    int thumb = NoThumb;
    // The hit test runs in page space against an empty selection. It also reports a thumb, which
    // is not used here.
    m_gesture.hoveredAnnotation =
        page ? hitTestAnnotationsOnPage(*page, convertPointToPage(m_currentMousePoint, page), OVObjectSelection(),
                                        pixelScale(), thumb)
             : nullptr;
    viewport()->update();
}

// A badge dropped on another annotation swaps the two in the page's order.
void OVPDFView::indexLabelDropped()
{
    const std::shared_ptr<PDFAnnotation> active = activePageObject().annotation;
    const std::shared_ptr<PDFAnnotation> hovered = m_gesture.hoveredAnnotation;
    // A drop on empty page or on the annotation itself changes nothing in the order. The badge
    // state below is cleared either way.
    if (active && hovered && hovered != active) {
        if (OVPDFPage *page = orvelPage(m_mouseDownPage))
            page->swapAnnotationWithAnnotation(active, hovered);
    }
    m_gesture.draggingAnnotationIndexLabel = false;
    m_gesture.hoveredAnnotation.reset();
    viewport()->update();
}

QPointF OVPDFView::snappedToGrid(const QPointF &point) const
{
    // Without settings, or with snapping off, the point comes back unchanged, so callers need not
    // test for it.
    if (!settingsContext() || !settingsContext()->settings().snapToGrid)
        return point;
    return alignLocationToGrid(point, settingsContext()->gridSettings());
}

// The point under the mouse and the one under the press, in the space of
// the active object's page where object lies.
OVPDFView::DragPoints OVPDFView::dragPoints(const OVSelectableObject &object) const
{
    DragPoints points;
    const auto *page = dynamic_cast<const OVPDFPage *>(pageOf(object));
    // shapeDragged() and annotationDragged() check the page and stop when there is none.
    if (!page)
        return points;
    points.page = page;
    const QPointF user = convertPointToPage(m_currentMousePoint, page);
    // Tested in page space for both kinds of object, before shapes switch to their own space.
    // moveSelection() uses it to put everything back while the mouse is off the page.
    points.onPage = page->boundsForBox(displayBox()).contains(user);
    // Shape bounds are kept in the objects' space and annotation bounds in page space. Both points
    // must be in the same space as the bounds they will change.
    if (object.shape) {
        points.current = objectPointOnPage(m_currentMousePoint, *page);
        points.down = objectPointOnPage(m_mouseDownPoint, *page);
    } else {
        points.current = user;
        points.down = convertPointToPage(m_mouseDownPoint, page);
    }
    return points;
}

void OVPDFView::shapeDragged()
{
    const OVSelectableObject active = activePageObject();
    const DragPoints points = dragPoints(active);
    if (!points.page || !active.shape)
        return;
    if (m_gesture.resizing) {
        // Only resizing snaps the pointer itself. Rotation uses the raw point, and a move snaps
        // the active object's origin in moveSelection().
        const QPointF to = snappedToGrid(points.current);
        // Thumbs 1 to 9 belong to the bounds or to the points of a polyline. Any other hit is a
        // callout handle: the knee if the shape has one and it was pressed, else the callout's
        // end.
        if (m_gesture.thumbHit >= 1 && m_gesture.thumbHit <= 9)
            resizeObject(active, m_gesture.thumbHit, to);
        else if (m_gesture.thumbHit == CalloutKnee && active.shape->hasCalloutKnee())
            active.shape->undoableSetCalloutKnee(to);
        else
            active.shape->undoableSetCalloutEnd(to);
        return;
    }
    if (m_gesture.rotating) {
        if (!active.shape->isLocked())
            rotateObject(active, m_gesture.thumbHit, points.current);
        return;
    }
    // With false, locked shapes in the selection stay where they are.
    moveSelection(points, false);
    undoContext()->undoManager().setActionName(m_selection.objects().size() == 1 ? tr("Move object")
                                                                                 : tr("Move objects"));
}

void OVPDFView::annotationDragged()
{
    const OVSelectableObject active = activePageObject();
    const DragPoints points = dragPoints(active);
    if (!points.page || !active.annotation)
        return;
    if (m_gesture.resizing) {
        resizeObject(active, m_gesture.thumbHit, snappedToGrid(points.current));
    } else if (m_gesture.rotating) {
        rotateObject(active, m_gesture.thumbHit, points.current);
    } else if (m_gesture.resizingLineStart || m_gesture.resizingLineEnd) {
        // The cast is unchecked, so the two line flags may be set only when the active annotation
        // is a PDFAnnotationLine.
        lineEndDragged(std::static_pointer_cast<PDFAnnotationLine>(active.annotation), points);
    } else {
        // With true, locked shapes selected along with the annotation move too.
        moveSelection(points, true);
        const QString name = m_selection.objects().size() == 1 ? tr("Move annotation")
                             : m_viewMode == AnnotationsAndShapes ? tr("Move objects")
                                                                   : tr("Move annotations");
        undoContext()->undoManager().setActionName(name);
    }
    // Runs after each kind of annotation drag, so the markup points and the modification date
    // follow every movement.
    annotationBoundsChanged();
}

void OVPDFView::lineEndDragged(const std::shared_ptr<PDFAnnotationLine> &line, const DragPoints &points)
{
    // In the line's own space, from its bounds' origin, kept inside them.
    const QRectF &old = m_gesture.oldBounds;
    // oldPoint is the line's end in page space at the press. Take bounds at (100, 100) sized 80 by
    // 40, an end at (180, 120) and a movement of (10.4, -30), without snapping. The point (190.4,
    // 90) rounds to (190, 90), becomes (90, -10) from the origin, and is clamped to (80, 0).
    const QPointF moved = m_gesture.oldPoint + (points.current - points.down);
    QPointF end(std::round(moved.x()), std::round(moved.y()));
    end = snappedToGrid(end) - old.topLeft();
    // std::clamp is undefined when its upper limit lies below the lower one. The max with 0 rules
    // that out for bounds of negative size.
    end = QPointF(std::clamp(end.x(), 0.0, std::max(0.0, old.width())),
                  std::clamp(end.y(), 0.0, std::max(0.0, old.height())));
    if (m_gesture.resizingLineStart) {
        undoContext()->undoManager().setActionName(tr("Set line start"));
        undoableSetStartPoint(line, end);
    } else {
        undoContext()->undoManager().setActionName(tr("Set line end"));
        undoableSetEndPoint(line, end);
    }
}

// Every selected object from its bounds at the press by the movement of the
// mouse since, with the active object's origin on the grid when the
// document snaps; all back where they were while the mouse is off the page.
void OVPDFView::moveSelection(const DragPoints &points, bool annotationDrag)
{
    // The two lists are matched by index, so the old bounds must be in the order of the selection
    // taken at the press. The loop ends with the shorter list.
    const QList<OVSelectableObject> objects = m_selection.objects();
    const QList<QRectF> &old = m_gesture.selectedObjectsOldBounds;
    QPointF delta;
    if (points.onPage) {
        delta = constrainedDelta(points.current - points.down, m_gesture.dragConstraint);
        const qsizetype activeIndex = objects.indexOf(activePageObject());
        if (settingsContext()->settings().snapToGrid && activeIndex >= 0 && activeIndex < old.size()) {
            // Only the active object is put on the grid, and the others take the same delta, so
            // the objects keep their spacing. If its origin is (13, 20), the delta (9, 0) and the
            // grid sends (22, 20) to (20, 20), everything moves by (7, 0).
            const QPointF origin = old.at(activeIndex).topLeft();
            delta = snappedToGrid(origin + delta) - origin;
        }
    }
    for (qsizetype i = 0; i < objects.size() && i < old.size(); ++i) {
        const OVSelectableObject &object = objects.at(i);
        QRectF bounds = old.at(i);
        if (object.shape) {
            if (object.shape->isLocked() && !annotationDrag)
                continue;
            // A line's size holds its end point, so it has to shift as well. A line from (10, 10)
            // to (60, 40) has the size (60, 40). Moved by (5, 0), it gets the origin (15, 10) and
            // the size (65, 40).
            bounds.translate(delta);
            // A line keeps its end point in the size.
            if (isLine(*object.shape))
                bounds.setSize(bounds.size() + QSizeF(delta.x(), delta.y()));
            else
                bounds.setSize(object.shape->bounds().size());
            object.shape->undoableSetBounds(bounds);
        } else if (object.annotation) {
            bounds.translate(delta);
            // Annotations lie on whole points.
            bounds.moveTopLeft(QPointF(std::round(bounds.x()), std::round(bounds.y())));
            // The size is the present one, not the one at the press, so a move changes the origin
            // alone.
            bounds.setSize(object.annotation->bounds().size());
            undoableSetBounds(object.annotation, bounds);
        }
    }
}

void OVPDFView::annotationBoundsChanged()
{
    const std::shared_ptr<PDFAnnotation> annotation = activePageObject().annotation;
    if (!annotation)
        return;
    if (const auto markup = std::dynamic_pointer_cast<PDFAnnotationMarkup>(annotation)) {
        const QSizeF size = markup->bounds().size();
        // The points count from the bounds' origin, so they must be rebuilt when the size changes.
        // They go upper left, upper right, lower left, lower right. For 80 by 12 that is (0, 12),
        // (80, 12), (0, 0), (80, 0).
        undoableSetQuadrilateralPoints(
            markup, {QPointF(0, size.height()), QPointF(size.width(), size.height()), QPointF(0, 0),
                     QPointF(size.width(), 0)});
    }
    undoableSetModificationDate(annotation, QDateTime::currentDateTime());
}

void OVPDFView::resizeObject(const OVSelectableObject &object, int thumb, const QPointF &point)
{
    if ((object.shape && object.shape->isLocked()) || !undoContext())
        return;
    const DragPoints points = dragPoints(object);
    const qsizetype index = m_selection.objects().indexOf(object);
    Resize resize;
    resize.thumb = thumb;
    resize.oldBounds = m_gesture.oldBounds;
    // An object outside the selection, or without an entry in the old bounds, falls back to the
    // bounds stored for the gesture.
    resize.startBounds = index >= 0 && index < m_gesture.selectedObjectsOldBounds.size()
                             ? m_gesture.selectedObjectsOldBounds.at(index)
                             : m_gesture.oldBounds;
    resize.constraint = m_gesture.dragConstraint;
    UndoManager &undo = undoContext()->undoManager();
    if (const std::shared_ptr<OVShape> shape = object.shape) {
        resize.constrainsProportions = shape->constrainsProportions();
        resize.isLine = dynamic_cast<const OVLine *>(shape.get()) != nullptr;
        // A polyline has no box to stretch. Each thumb is one of its points, counted from 1, so
        // thumb 1 moves point 0. It returns early to keep its own undo name.
        if (auto *chain = dynamic_cast<OVPolyLine *>(shape.get())) {
            shape->setResize(true);
            chain->movePointAtIndexToPoint(thumb - 1, point);
            undo.setActionName(tr("Move control point"));
            return;
        }
        QPointF down = points.down;
        QPointF to = point;
        if (!resize.isLine) {
            // Along the shape's own axes.
            const QTransform upright = transformForShape(object);
            // Both points go through the same transform, so the delta is measured along the
            // shape's sides. For a shape turned by 90 degrees, a vertical drag of 10 changes its
            // width and not its height. Lines skip this and use the plain difference.
            down = upright.map(down);
            to = upright.map(to);
            if (typeid(*shape) == typeid(OVTextBox))
                std::static_pointer_cast<OVTextBox>(shape)->undoableSetFixedSize(true);
        }
        resize.delta = to - down;
        // No value means the resize gives no usable bounds, and the shape then keeps those it has.
        const std::optional<QRectF> bounds = resizedBounds(resize);
        shape->setResize(true);
        shape->undoableSetBounds(bounds.value_or(shape->bounds()));
    } else if (object.annotation) {
        // Annotations use the page space difference directly, with no mapping to upright axes.
        resize.delta = point - points.down;
        undoableSetBounds(object.annotation, resizedBounds(resize).value_or(object.annotation->bounds()));
    }
    undo.setActionName(tr("Resize object"));
}

// Annotations are left as they are. The angle comes from the shape's centre and the pointer each
// time, not from the last angle, so repeated movements do not add up.
void OVPDFView::rotateObject(const OVSelectableObject &object, int, const QPointF &point)
{
    if (!undoContext() || !object.shape)
        return;
    const QRectF bounds = object.shape->bounds();
    object.shape->undoableSetRotation(float(angleForThumb(m_gesture.thumbHit, bounds.center(), point)));
    undoContext()->undoManager().setActionName(tr("Rotate object"));
}

void OVPDFView::rotate(int tag)
{
    if (!undoContext())
        return;
    // Tag 1 turns by 45 degrees, 2 by -45 and 3 by 180. Any other tag gives 0.
    const int degrees = tag == 1 ? 45 : tag == 2 ? -45 : tag == 3 ? 180 : 0;
    const OVSelectableObject active = activePageObject();
    if (active.shape) {
        active.shape->undoableSetRotation(active.shape->rotation() + float(degrees));
        undoContext()->undoManager().setActionName(tr("Rotate object"));
    } else if (const auto widget = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(active.annotation)) {
        undoableSetRotation(widget, float(widget->rotation() + degrees));
        undoContext()->undoManager().setActionName(tr("Rotate object"));
    } else if (active.isNull()) {
        // A page turns by whole quarter turns: the eighth turns of objects
        // become quarter turns.
        const auto page = std::dynamic_pointer_cast<OVPDFPage>(currentPage());
        // Doubling turns 45 into 90 and -45 into -90. A half turn is passed as it is, since
        // doubling it would be a full turn.
        pageCommands()->undoableRotatePageBy(page, degrees == 180 ? 180 : degrees * 2);
        undoContext()->undoManager().setActionName(tr("Rotate page"));
        // A quarter turn swaps the shown width and height, so the pages must be laid out again.
        layoutDocumentView();
    }
}

void OVPDFView::bandDragged()
{
    OVPDFPage *page = orvelPage(m_mouseDownPage);
    if (!page)
        return;
    const QPointF down = convertPointToPage(m_mouseDownPoint, page);
    const QPointF current = convertPointToPage(m_currentMousePoint, page);
    // Normalized first, because intersecting needs a proper rectangle. The band is then cut to the
    // shown page box, even when the mouse has left the page.
    QRectF band = QRectF(down, current).normalized().intersected(page->boundsForBox(displayBox()));
    if (settingsContext() && settingsContext()->settings().snapToGrid) {
        const QPointF origin = snappedToGrid(band.topLeft());
        band = QRectF(origin, snappedToGrid(band.bottomRight()));
    }
    // For an armed tool the work ends here: createWithArmedTool() reads this rectangle when the
    // object is made.
    setFeedbackRect(band);
    if (!m_gesture.dragSelectingObjects)
        return;
    // The hit tests start from the present selection and work on this copy, so the selection
    // itself is untouched until the comparison below.
    QList<OVSelectableObject> caught = m_selection.objects();
    if (m_viewMode == Shapes || m_viewMode == AnnotationsAndShapes)
        hitTestShapesOnPageInRect(*page, objectsToUserSpace(*page).inverted().mapRect(band), caught);
    // Annotations are tested with the band in page space, while shapes need it mapped into the
    // objects' space first.
    if (m_viewMode == Annotations || m_viewMode == AnnotationsAndShapes)
        hitTestAnnotationsOnPageInRect(*page, band, caught);
    // Many movements catch nothing new, and stopping here avoids a redraw and a change of the
    // active object.
    if (caught == m_selection.objects())
        return;
    redisplay(m_selection.replaceObjects(caught));
    setActivePageObject(caught.isEmpty() ? OVSelectableObject() : caught.last());
}

OVCreationGesture OVPDFView::creationGesture() const
{
    // Gives the press, the current point and the band in both the objects' space and page space,
    // so a tool can use whichever its object is stored in. If the press was not on an OVPDFPage,
    // page is null and the rest stays unset.
    OVCreationGesture gesture;
    gesture.page = std::dynamic_pointer_cast<OVPDFPage>(m_mouseDownPage);
    if (!gesture.page)
        return gesture;
    gesture.objectsDown = objectPointOnPage(m_mouseDownPoint, *gesture.page);
    gesture.objectsCurrent = objectPointOnPage(m_currentMousePoint, *gesture.page);
    if (!m_feedbackRect.isNull())
        gesture.objectsBand = objectsToUserSpace(*gesture.page).inverted().mapRect(m_feedbackRect);
    gesture.pageDown = convertPointToPage(m_mouseDownPoint, gesture.page.get());
    gesture.pageCurrent = convertPointToPage(m_currentMousePoint, gesture.page.get());
    gesture.pageBand = m_feedbackRect;
    return gesture;
}

// A menu command has no drag behind it, so only the two press points are filled in, from where the
// menu opened. The current points and the bands keep their defaults.
OVCreationGesture OVPDFView::contextGesture() const
{
    OVCreationGesture gesture;
    gesture.page = std::dynamic_pointer_cast<OVPDFPage>(m_contextPage);
    if (gesture.page) {
        gesture.objectsDown = objectPointOnPage(m_contextPoint, *gesture.page);
        gesture.pageDown = convertPointToPage(m_contextPoint, gesture.page.get());
    }
    return gesture;
}
