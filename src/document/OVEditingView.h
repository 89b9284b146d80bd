#pragma once

#include "document/OVSelectableObject.h"

#include "platform/pdf/PDFDisplayBox.h"

#include <QList>

#include <memory>

class OVPDFPage;
class QAction;

// What the document's commands ask of the view that edits its pages: its mode,
// its object selection, the object it shows in the inspector and the page it
// shows. The view makes new objects of its gestures itself and hands them to
// the document's commands. The window gives the document its view; commands
// run without one too (scripts, tests) and then leave these alone.
class OVEditingView
{
public:
    // Modes: 0 browse, 1 annotation editing, 2 shape editing, 3 editing both,
    // 4 area selection, 5 page splitting.
    enum ViewMode { Browse = 0, Annotations = 1, Shapes = 2, AnnotationsAndShapes = 3, Area = 4, PageSplitting = 5 };

    virtual ~OVEditingView() = default;

    virtual int viewMode() const = 0;
    // Ends in-place text editing and empties or keeps the selection as the
    // mode asks.
    virtual void setViewMode(int mode) = 0;

    // The view's selection rule: an object with shiftKeyDown false becomes the
    // only selected object and the active one; nothing with canRemoveAll
    // empties the selection.
    virtual void selectObject(const OVSelectableObject &object, bool shiftKeyDown, bool canRemoveAll) = 0;
    virtual QList<OVSelectableObject> selectedObjects() const = 0;
    virtual void setSelectedObjects(const QList<OVSelectableObject> &objects) = 0;
    // The object the inspector shows.
    virtual OVSelectableObject activePageObject() const = 0;
    virtual void setActivePageObject(const OVSelectableObject &object) = 0;

    // The annotations of page changed.
    virtual void annotationsChangedOnPage(OVPDFPage &page) = 0;
    // Shows page, after the first page of the view's document.
    virtual void goToPage(const std::shared_ptr<OVPDFPage> &page) = 0;

    // Arms the creation tool type (ViewState::ActionType) for the
    // view's next gesture; trigger is the menu item or button that armed
    // it.
    virtual void armTool(int type, QAction *trigger) = 0;
};
