// The editing view's freehand sketches and polylines: tools that collect
// points over several gestures, and the keys that take a point back or end
// the drawing.

#include "OVPDFView.h"

#include "OVCreationTools.h"
#include "OVShapeCreator.h"
#include "document/DocumentUndoContext.h"
#include "document/ViewState.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPolyLine.h"
#include "platform/core/UndoManager.h"

#include <QAction>

int OVPDFView::armedTool() const
{
    return viewState() ? viewState()->currentActionType() : ViewState::NoActionType;
}

void OVPDFView::asOneStep(const std::function<void()> &creation)
{
    if (!undoContext())
        return;
    UndoManager &undo = undoContext()->undoManager();
    undo.beginUndoGrouping();
    creation();
    undo.endUndoGrouping();
}

void OVPDFView::startFreehandCreation(bool sticky)
{
    m_creatingFreehandObject = true;
    m_stickyFreehandCreation = sticky;
    m_freehandObjectStarted = false;
    m_freehandPath = QPainterPath();
    m_polyLine.reset();
    // The polyline's last point follows the pointer between clicks.
    viewport()->setMouseTracking(true);
    setCursorForAreaOfInterest(kPDFPageArea);
    viewport()->update();
}

// Registration comes back on before the sketch is added, so that the sketch
// of a sticky creation is one step the user can undo.
void OVPDFView::endFreehandCreation()
{
    if (std::exchange(m_stickyFreehandCreation, false) && undoContext())
        undoContext()->undoManager().enableUndoRegistration();
    const bool started = std::exchange(m_freehandObjectStarted, false);
    m_creatingFreehandObject = false;
    const QPainterPath path = std::exchange(m_freehandPath, QPainterPath());
    const std::shared_ptr<OVPolyLine> polyLine = std::exchange(m_polyLine, nullptr);
    if (started && masterDocument()) {
        const int tool = armedTool();
        OVShapeCreator creator(*this, *masterDocument(), creationGesture());
        asOneStep([&] {
            if (tool == ViewState::FreehandTool)
                creator.addFreehandShapeWithPath(path);
            else if (tool == ViewState::PolyLineTool && polyLine && polyLine->numberOfPoints() >= 2)
                creator.addPolyLine(polyLine);
        });
    }
    setCursorForAreaOfInterest(kPDFPageArea);
    viewport()->update();
}

void OVPDFView::freehandMouseDown(int clickCount)
{
    const int tool = armedTool();
    if (tool == ViewState::FreehandTool) {
        if (const OVPDFPage *page = orvelPage(m_mouseDownPage)) {
            // A sticky sketch opens another stroke of the same path.
            if (!m_stickyFreehandCreation)
                m_freehandPath = QPainterPath();
            m_freehandPath.moveTo(objectPointOnPage(m_mouseDownPoint, *page));
            m_freehandObjectStarted = true;
        }
    } else if (tool == ViewState::PolyLineTool && clickCount == 2 && m_polyLine) {
        // The first click of the double click added a point of its own.
        m_polyLine->removePointAtIndex(m_polyLine->indexOfLastPoint());
        m_polyLine->setClosesPath(true);
        endFreehandCreation();
    }
    viewport()->update();
}

void OVPDFView::freehandDragged()
{
    const OVPDFPage *page = orvelPage(m_mouseDownPage);
    if (!m_freehandObjectStarted || armedTool() != ViewState::FreehandTool || !page)
        return;
    m_freehandPath.lineTo(objectPointOnPage(m_currentMousePoint, *page));
    viewport()->update();
}

void OVPDFView::freehandMouseUp(const QPointF &viewPoint)
{
    const int tool = armedTool();
    if (tool == ViewState::FreehandTool) {
        endFreehandCreation();
        return;
    }
    if (tool != ViewState::PolyLineTool)
        return;
    if (m_polyLine) {
        // Every point lies in the space of the page the polyline began on.
        if (const auto *page = dynamic_cast<const OVPDFPage *>(m_polyLine->page()))
            m_polyLine->addPoint(objectPointOnPage(viewPoint, *page));
    } else if (OVPDFPage *page = orvelPage(m_mouseDownPage)) {
        // A fixed first point and a last one that follows the pointer.
        const QPointF point = objectPointOnPage(viewPoint, *page);
        m_polyLine = std::make_shared<OVPolyLine>(page, point);
        m_polyLine->addPoint(point);
        m_freehandObjectStarted = true;
    }
    viewport()->update();
}

void OVPDFView::polyLineFollows(const QPointF &viewPoint)
{
    const auto *page = dynamic_cast<const OVPDFPage *>(m_polyLine->page());
    if (!page || m_polyLine->numberOfPoints() == 0)
        return;
    m_currentMousePoint = viewPoint;
    m_polyLine->movePointAtIndexToPoint(m_polyLine->indexOfLastPoint(), objectPointOnPage(viewPoint, *page));
    viewport()->update();
}

bool OVPDFView::escapeTool()
{
    if (m_trackingCrosshairCursor) {
        setTrackingCrosshairCursor(false);
        setCursorForAreaOfInterest(kPDFPageArea);
        if (m_stickyFreehandCreation)
            endFreehandCreation();
        return true;
    }
    if (!m_creatingFreehandObject)
        return false;
    if (armedTool() != ViewState::PolyLineTool || !m_polyLine || m_polyLine->numberOfPoints() < 2) {
        endFreehandCreation();
        return true;
    }
    // The last fixed point goes; the moving one stays under the pointer.
    const int moving = m_polyLine->indexOfLastPoint();
    const QPointF pointer = m_polyLine->pointAtIndex(moving);
    m_polyLine->removePointAtIndex(moving);
    m_polyLine->movePointAtIndexToPoint(moving - 1, pointer);
    viewport()->update();
    return true;
}

bool OVPDFView::returnEndsTool()
{
    if (!m_creatingFreehandObject)
        return false;
    if (armedTool() == ViewState::FreehandTool)
        endFreehandCreation();
    return true;
}

void OVPDFView::armTool(int type, QAction *trigger)
{
    if (masterDocument())
        OVCreationTools(*this, creationGesture()).armTool(type, trigger);
}

void OVPDFView::checkWithCheck()
{
    if (masterDocument())
        OVCreationTools(*this, contextGesture()).checkWithCheck();
}

void OVPDFView::checkWithCrossMark()
{
    if (masterDocument())
        OVCreationTools(*this, contextGesture()).checkWithCrossMark();
}
