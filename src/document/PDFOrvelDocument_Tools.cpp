// Arming the editing view's creation tools, and what an armed tool makes
// when the view's gesture ends.

#include "PDFOrvelDocument.h"

#include "document/OVEditingView.h"
#include "platform/pdf/PDFSelection.h"

namespace {

enum ShapeTool { TextBoxTool = 15, RectangleTool = 16, OvalTool = 17, PolygonTool = 18, LineTool = 19 };

} // namespace

void PDFOrvelDocument::armShapeTool(int type, QAction *trigger)
{
    OVEditingView *view = m_editingView;
    if (!view)
        return;
    // What the user had before the mode changes it.
    const bool browsing = view->viewMode() == OVEditingView::Browse;
    const std::shared_ptr<PDFSelection> selection = m_currentSelection;
    view->setViewMode(OVEditingView::Shapes);
    if (!view->activePageObject().isNull())
        view->setActivePageObject({});
    if (browsing && selection && !selection->isEmpty()) {
        setCurrentSelection(selection);
        m_currentActionType = type;
        createWithCurrentTool();
        setCurrentSelection(nullptr);
        setEditingViewNeedsDisplay();
        return;
    }
    view->setTrackingCrosshairCursor(true);
    m_currentActionTrigger = trigger;
    m_currentActionType = type;
    setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::createWithCurrentTool()
{
    switch (m_currentActionType) {
    case TextBoxTool:
        addTextShape();
        break;
    case RectangleTool:
        addRectangleShape();
        break;
    case OvalTool:
        addOvalShape();
        break;
    case PolygonTool:
        addPolygonShape();
        break;
    case LineTool:
        addLineShape();
        break;
    default:
        break;
    }
}
