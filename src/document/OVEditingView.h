#pragma once

#include "document/OVSelectableObject.h"

#include "platform/pdf/PDFDisplayBox.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>

class OVPDFPage;

// What the document's commands ask of the view that edits its pages: its mode,
// its object selection and the object it shows in the inspector. The window
// gives the document its view; commands run without one too (scripts, tests)
// and then leave these alone.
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

    // ---- What a creation tool reads of the last gesture, in the space of
    // the objects of the page under the press ----
    virtual std::shared_ptr<OVPDFPage> mouseDownObjectsPage() const = 0;
    virtual QPointF mouseDownObjectsPoint() const = 0;
    virtual QPointF currentMouseObjectsPoint() const = 0;
    // The band the drag drew; null after a click.
    virtual QRectF feedbackObjectsRect() const = 0;
    // The press, the mouse now and the band in the page's own space, where
    // annotations lie.
    virtual QPointF mouseDownPagePoint() const = 0;
    virtual QPointF currentMousePagePoint() const = 0;
    virtual QRectF feedbackPageRect() const = 0;
    // Where the user last pointed with a press or a context click, and its
    // page; null when none.
    virtual std::shared_ptr<OVPDFPage> contextObjectsPage() const = 0;
    virtual QPointF contextObjectsPoint() const = 0;
    // Arms the crosshair of a tool for the next gesture, or disarms it.
    virtual void setTrackingCrosshairCursor(bool tracking) = 0;

    // ---- The freehand and polyline tools, which collect points over
    // several gestures ----
    virtual bool creatingFreehandObject() const = 0;
    // Arms the tool; sticky keeps every stroke in one sketch until the
    // creation ends.
    virtual void startFreehandCreation(bool sticky) = 0;
    // Adds what was drawn (a sketch, a polyline of two points or more) and
    // disarms.
    virtual void endFreehandCreation() = 0;
};
