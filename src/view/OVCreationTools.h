#pragma once

#include "OVCreationGesture.h"

class OVPDFView;
class QAction;
class ViewState;

// Arming the editing view's creation tools, and what the armed tool makes
// of the gesture just ended. The armed tool and its trigger are the
// document's view state (ViewState::currentActionType); the shapes and
// annotations are made by OVShapeCreator and OVAnnotationCreator.
class OVCreationTools
{
public:
    // The view shows a document.
    OVCreationTools(OVPDFView &view, const OVCreationGesture &gesture);

    // Arms tool type for the view's next gesture. Over selected text the
    // markup, link, note and annotation tools act at once instead, and so
    // do the shape tools while browsing. The freehand tool held with Alt
    // keeps its strokes in one sketch until the creation ends.
    void armTool(int type, QAction *trigger);
    void armShapeTool(int type, QAction *trigger);
    // The freehand (20) or polyline (21) tool; a sticky sketch registers
    // nothing for undo until it ends, as one step.
    void armFreehandTool(int type, QAction *trigger, bool sticky);
    // Makes what the armed tool makes of the gesture.
    void createWithCurrentTool();
    // A filled check mark or cross at the gesture's press.
    void checkWithCheck();
    void checkWithCrossMark();

private:
    void armAnnotationTool(int type, QAction *trigger);
    void armMouseDownAnnotationTool(int type, QAction *trigger);
    void arm(int type, QAction *trigger);
    void endFreehandCreation();

    OVPDFView &m_view;
    ViewState &m_viewState;
    OVCreationGesture m_gesture;
};
