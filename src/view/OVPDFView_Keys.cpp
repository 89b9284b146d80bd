// The editing view's keys and pointer: nudging the selection, moving the
// split point, and the pointer's shape over what lies under it.

#include "OVPDFView.h"

#include "OVAreaOfInterest.h"
#include "OVCursorRules.h"
#include "OVHitTesting.h"
#include "document/DocumentUndoContext.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_IndexBadge.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeGeometry.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationLine.h"

#include <QGuiApplication>
#include <QKeyEvent>

using namespace OVHitTesting;

namespace {

// Handles the editing view's key presses and decides the pointer's shape. keyPressEvent tries its
// cases in a fixed order and leaves to PDFView what none of them takes. The pointer is settled in
// two stages: areaOfInterestForMouse adds flags to the base view's area and records the hovered
// thumb in m_thumbHovered, then setCursorForAreaOfInterest reads that thumb together with the
// view's modes. The first therefore has to run before the second, also when a modifier key changes
// while the mouse rests.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

} // namespace

void OVPDFView::keyPressEvent(QKeyEvent *event)
{
    if (isModifierKey(event->key())) {
        // The press of Ctrl may not yet carry its own modifier, so it is added by hand. The other
        // keys need no such help, as modifiersChanged reads only Ctrl.
        modifiersChanged(event->modifiers() | (event->key() == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier));
        PDFView::keyPressEvent(event);
        return;
    }
    // With no tool to leave, Escape goes on to the cases below.
    if (event->key() == Qt::Key_Escape && escapeTool())
        return;
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && m_viewMode == PageSplitting && m_pageToSplit) {
        // Alt splits every page selected in the pages list.
        handOffSplit(event->modifiers() & Qt::AltModifier);
        return;
    }
    if (returnKey && m_viewMode != PageSplitting && returnEndsTool())
        return;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        deleteSelected();
        return;
    }
    const Qt::KeyboardModifiers keys = event->modifiers();
    // One screen pixel in page units: 0.5 at a scale of 2.
    const double pixel = 1 / pixelScale();
    // Arrows move the selection outside browsing, or the split point;
    // otherwise they scroll.
    const bool nudges = m_viewMode == 5 ? bool(m_pageToSplit) : m_viewMode != Browse && !m_selection.isEmpty();
    if (nudges) {
        // Up is positive because y grows upwards on the page. The modifiers reach only the
        // selection's moves, so Shift does not lengthen a step of the split point.
        switch (event->key()) {
        case Qt::Key_Left:
            m_viewMode == 5 ? moveSplitPoint(-pixel, 0) : moveLeft(keys);
            return;
        case Qt::Key_Right:
            m_viewMode == 5 ? moveSplitPoint(pixel, 0) : moveRight(keys);
            return;
        case Qt::Key_Up:
            m_viewMode == 5 ? moveSplitPoint(0, pixel) : moveUp(keys);
            return;
        case Qt::Key_Down:
            m_viewMode == 5 ? moveSplitPoint(0, -pixel) : moveDown(keys);
            return;
        default:
            break;
        }
    }
    PDFView::keyPressEvent(event);
}


void OVPDFView::keyReleaseEvent(QKeyEvent *event)
{
    // The release of a key may still carry it among the modifiers.
    if (isModifierKey(event->key()))
        modifiersChanged(event->modifiers() & ~(event->key() == Qt::Key_Control ? Qt::ControlModifier : Qt::NoModifier));
    PDFView::keyReleaseEvent(event);
}

// Holding or letting go of Ctrl over an edge handle turns the pointer
// between resizing and rotating at once, without a move of the mouse.
void OVPDFView::modifiersChanged(Qt::KeyboardModifiers modifiers)
{
    // Stored first, because choosing the cursor below reads it.
    m_commandIsKeyDown = modifiers & Qt::ControlModifier;
    // A key event carries no pointer position, so the global one is asked for; outside the
    // viewport the cursor is left alone.
    const QPointF at = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(at.toPoint()))
        setCursorForAreaOfInterest(areaOfInterestForMouse(at));
}

void OVPDFView::moveUp(Qt::KeyboardModifiers modifiers)
{
    nudge(tr("Nudge up"), 0, 1, modifiers);
}

void OVPDFView::moveDown(Qt::KeyboardModifiers modifiers)
{
    nudge(tr("Nudge down"), 0, -1, modifiers);
}

void OVPDFView::moveLeft(Qt::KeyboardModifiers modifiers)
{
    nudge(tr("Nudge left"), -1, 0, modifiers);
}

void OVPDFView::moveRight(Qt::KeyboardModifiers modifiers)
{
    nudge(tr("Nudge right"), 1, 0, modifiers);
}

// Moves every selected object, locked or not, by (dx, dy) screen pixels as
// the page is shown: turned back into the page's own axes.
void OVPDFView::nudge(const QString &name, double dx, double dy, Qt::KeyboardModifiers modifiers)
{
    if (!undoContext() || m_selection.isEmpty())
        return;
    // One pixel, or five with Shift, in page units: at a scale of 2 Shift gives 2.5.
    const double factor = (modifiers & Qt::ShiftModifier ? 5 : 1) / pixelScale();
    // One rotation serves the whole selection: that of the page last pressed, else of the current
    // page, else none.
    const std::shared_ptr<PDFPage> shown = m_mouseDownPage ? m_mouseDownPage : currentPage();
    const QPointF step = nudgeStepForRotation(dx * factor, dy * factor, shown ? shown->rotation() : 0);
    UndoManager &undo = undoContext()->undoManager();
    undo.setActionName(name);
    for (const OVSelectableObject &object : m_selection.objects()) {
        QRectF bounds = object.bounds().translated(step);
        if (object.shape) {
            // A line keeps its end point in the size fields.
            if (dynamic_cast<const OVLine *>(object.shape.get()))
                bounds.setSize(bounds.size() + QSizeF(step.x(), step.y()));
            // translated moved only the corner. A line from (10, 10) to (50, 30) is kept as (10,
            // 10, 50, 30), so a step of (1, 0) has to give (11, 10, 51, 30), or its end would stay
            // behind.
            object.shape->undoableSetBounds(bounds);
        } else if (object.annotation) {
            undoableSetBounds(object.annotation, bounds);
        }
    }
    // Named again so that a name set during the moves does not replace this one.
    undo.setActionName(name);
}

void OVPDFView::moveSplitPoint(double dx, double dy)
{
    // The keys move the line as the user sees the page, turned or not.
    const QPointF step = nudgeStepForRotation(dx, dy, m_pageToSplit->rotation());
    // The inset of one unit keeps the split point off the page's edges.
    const QRectF box = m_pageToSplit->boundsForBox(displayBox()).adjusted(1, 1, -1, -1);
    m_pageSplitPoint =
        QPointF(std::clamp(m_pageSplitPoint.x() + step.x(), box.left(), std::max(box.left(), box.right())),
                std::clamp(m_pageSplitPoint.y() + step.y(), box.top(), std::max(box.top(), box.bottom())));
    m_showPageSplitHelpText = false;
    viewport()->update();
}

PDFAreaOfInterest OVPDFView::areaOfInterestForMouse(const QPointF &point) const
{
    int area = int(PDFView::areaOfInterestForMouse(point));
    // Cleared on each call, or a thumb left behind by the pointer would go on shaping the cursor.
    m_thumbHovered = NoThumb;
    // Held to the end of the method, as page is only a plain pointer to the same object.
    const std::shared_ptr<PDFPage> shown = pageForPoint(point, false);
    const OVPDFPage *page = orvelPage(shown);
    if (m_viewMode == 5 && m_pageToSplit) {
        // Converted for the page being split, whichever page the pointer is over.
        const QPointF onPage = convertPointToPage(point, m_pageToSplit.get());
        if (pointGrabsSplitLine(onPage, m_pageSplitPoint, splitCutsPageX(*m_pageToSplit)))
            area |= kOVHandleArea;
    } else if (m_viewMode == Shapes && page) {
        const QPointF at = objectPointOnPage(point, *page);
        const ShapeHover hover = hoverShapesOnPage(*page, at, m_selection, pixelScale());
        m_thumbHovered = hover.thumb;
        // The centre thumb and the thumbs of locked shapes are recorded above but do not count as
        // handles.
        if (hover.shape && hover.thumb != NoThumb && hover.thumb != Centre && !hover.shape->isLocked())
            area |= kOVHandleArea;
        // Independent of the handle test, so both flags can be set at once.
        if (hover.under && !hover.under->isLocked())
            area |= kOVUnlockedShapeArea;
    } else if (m_viewMode == Annotations && page) {
        const QPointF at = convertPointToPage(point, page);
        int thumb = NoThumb;
        // thumb is filled in by the call and is kept only when the test succeeds.
        if (hitTestAnnotationsOnPage(*page, at, m_selection, pixelScale(), thumb)) {
            m_thumbHovered = thumb;
            const std::shared_ptr<PDFAnnotation> under = page->annotationAtPoint(at);
            if (under && under->kind() == PDFAnnotation::Kind::Line) {
                // The cast is unchecked and relies on the kind tested just above.
                const auto &line = static_cast<const PDFAnnotationLine &>(*under);
                if (OVPointInRect(at, lineStartThumbForLine(line)) || OVPointInRect(at, lineEndThumbForLine(line)))
                    area |= kOVLineAnnotationEndArea;
            } else if (under) {
                if (OVPointInRect(at, indexLabelBounds(*under)))
                    area |= kOVIndexLabelArea;
            } else if (thumb != NoThumb) {
                // Reached only when no annotation lies right under the point, so a handle over an
                // annotation's own area does not set this flag.
                area |= kOVHandleArea;
            }
        }
    }
    return PDFAreaOfInterest(area);
}

void OVPDFView::setCursorForAreaOfInterest(PDFAreaOfInterest area)
{
    // The cursor rules see only the area and this context, so any further state that should affect
    // the cursor has to be added here.
    OVCursorContext context;
    context.viewMode = m_viewMode;
    context.toolArmed = m_trackingCrosshairCursor;
    context.freehandToolArmed = m_creatingFreehandObject;
    context.linkDeactivation = m_linkDeactivation;
    context.commandDown = m_commandIsKeyDown;
    context.verticalSplit = m_verticalSplit;
    context.thumbHovered = m_thumbHovered;
    const OVCursorChoice choice = cursorForAreaOfInterest(int(area), context);
    switch (choice.source) {
    case OVCursorChoice::Unchanged:
        break;
    case OVCursorChoice::PageView:
        // The qualified name matters: a plain call would come back to this method without end.
        PDFView::setCursorForAreaOfInterest(area);
        break;
    case OVCursorChoice::Standard:
        viewport()->setCursor(choice.shape);
        break;
    case OVCursorChoice::Own:
        viewport()->setCursor(OVCursors::cursor(choice.own));
        break;
    }
}

void OVPDFView::forcePDFViewCursorUpdate()
{
    // Runs both stages for the pointer's present position, so a change of state shows without a
    // mouse move.
    const QPointF at = viewport()->mapFromGlobal(QCursor::pos());
    setCursorForAreaOfInterest(areaOfInterestForMouse(at));
}

void OVPDFView::leaveEvent(QEvent *event)
{
    // Keeps the last handle or tool cursor from remaining set on the viewport.
    viewport()->setCursor(Qt::ArrowCursor);
    PDFView::leaveEvent(event);
}
