#pragma once

#include "OVArrangement.h"
#include "OVContextMenuModel.h"
#include "OVCreationGesture.h"
#include "OVDragGeometry.h"
#include "OVObjectSelection.h"
#include "OVObjectsChangeFollower.h"
#include "OVOverlayState.h"
#include "OVPendingRedisplay.h"
#include "document/DocumentPartsPointer.h"
#include "document/OVEditingView.h"
#include "model/shapes/OVTextEditingHost.h"
#include "platform/core/ScopedObserver.h"
#include "platform/ui/PDFView.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class DocumentImposition;
class DocumentNotices;
class DocumentPagesContext;
class DocumentSettingsContext;
class DocumentUndoContext;
class DocumentViewLink;
class ObjectCommands;
class OVEditTextAnnotationTextBox;
class OVFormFieldNames;
class PDFAnnotationLine;
class OVInspectorSink;
class OVPDFPage;
class OVPolyLine;
class OVShape;
class OVTextBox;
class PageCommands;
class PDFAnnotation;
class QAction;
class QTextDocument;
class ViewState;
struct OVLastUsedDrawingAttributes;

// The editing view of a document window: the page view, with the
// document's layers drawn on each page, over which the user selects,
// moves and edits the document's shapes and annotations.
//
// Its mode says what a click acts on: 0 text and links (browse), 1
// annotations, 2 shapes, 3 both, 4 an area, 5 the split point of a page.
// The selection is an ordered list of shapes and annotations with one
// active object, which the inspector shows. A double click on an object
// switches to the mode that edits it; on a text box or a free-text
// annotation it also opens its text for editing in place.
//
// "One screen pixel" is 1 / pixelScale() points, at any zoom and on any
// screen: handles measure 7 of them, a nudge moves by one.
class OVPDFView : public PDFView, public OVEditingView, public OVTextEditingHost
{
    Q_OBJECT
public:
    explicit OVPDFView(QWidget *parent = nullptr);
    ~OVPDFView() override;

    // The document whose master the view shows, which it edits; not owned,
    // null once it is gone. Showing a document's master makes the view its
    // editing view.
    DocumentParts *masterDocument() const;
    void setMasterDocument(DocumentParts *document);
    // The parts of that document the view's gestures and commands work on,
    // each null when it is.
    DocumentUndoContext *undoContext() const;
    DocumentSettingsContext *settingsContext() const;
    DocumentImposition *imposition() const;
    DocumentPagesContext *pagesContext() const;
    DocumentNotices *notices() const;
    DocumentViewLink *viewLink() const;
    ObjectCommands *objectCommands() const;
    PageCommands *pageCommands() const;
    ViewState *viewState() const;
    OVLastUsedDrawingAttributes *lastUsedDrawingAttributes() const;
    void setDocument(PDFDocument *document) override;
    // The inspector the active object goes to; none shows nothing.
    void setInspectorSink(OVInspectorSink *sink);

    // Screen pixels per point: the zoom times the screen's pixels per
    // point at 100 %.
    double pixelScale() const { return scaleFactor() * actualSizeScale(); }

    // ---- Modes (the document's side: menu, toolbar, scripts) ----
    // Ends in-place editing the mode does not keep, clears the text
    // selection and the rubber band, shows the active object in the
    // inspector and updates the pointer.
    void doSetViewMode(int mode);

    // ---- OVEditingView ----
    int viewMode() const override { return m_viewMode; }
    // Mode 0 empties the object selection and the inspector and keeps the
    // text selection; any other clears the text selection, and empties the
    // object selection unless it is 3. Text edited in place ends, and the
    // object it belonged to stays selected.
    void setViewMode(int mode) override;
    void selectObject(const OVSelectableObject &object, bool shiftKeyDown, bool canRemoveAll) override;
    QList<OVSelectableObject> selectedObjects() const override { return m_selection.objects(); }
    void setSelectedObjects(const QList<OVSelectableObject> &objects) override;
    OVSelectableObject activePageObject() const override { return m_selection.active(); }
    void setActivePageObject(const OVSelectableObject &object) override;
    void annotationsChangedOnPage(OVPDFPage &page) override;
    void goToPage(const std::shared_ptr<OVPDFPage> &page) override;
    // Arms tool type of the document for the next gesture (OVCreationTools).
    void armTool(int type, QAction *trigger) override;
    using PDFView::annotationsChangedOnPage;
    using PDFView::goToPage;

    // Empties the selection, keeping the active object, and redraws what
    // was selected.
    void drainSelectedObjects();
    bool hasUnlockedSelectedSourceObjects() const;
    bool hasLockedSelectedSourceObjects() const;

    bool linkDeactivation() const { return m_linkDeactivation; }
    void setLinkDeactivation(bool off) { m_linkDeactivation = off; }
    bool trackingCrosshairCursor() const { return m_trackingCrosshairCursor; }
    void setTrackingCrosshairCursor(bool tracking);
    // A filled check mark or cross where the user last pointed.
    void checkWithCheck();
    void checkWithCrossMark();

    // ---- Freehand sketches and polylines (OVPDFView_Freehand.cpp) ----
    // A sketch takes the strokes of one drag, or of every drag while
    // sticky; a polyline takes a point at each click, its last point
    // following the pointer, and closes at a double click. Escape takes
    // back the last point of a polyline, Return ends a sketch.
    bool creatingFreehandObject() const { return m_creatingFreehandObject; }
    void startFreehandCreation(bool sticky);
    // Adds what was drawn (a sketch, a polyline of two points or more) and
    // disarms.
    void endFreehandCreation();
    bool stickyFreehandCreation() const { return m_stickyFreehandCreation; }
    const QPainterPath &freehandPath() const { return m_freehandPath; }
    std::shared_ptr<OVPolyLine> polyLine() const { return m_polyLine; }

    // ---- The gesture ----
    QPointF mouseDownPoint() const { return m_mouseDownPoint; }
    std::shared_ptr<PDFPage> mouseDownPage() const { return m_mouseDownPage; }
    QRectF feedbackRect() const { return m_feedbackRect; }
    void setFeedbackRect(const QRectF &rect);
    // The last press, the mouse now and the band, on the page pressed.
    OVCreationGesture creationGesture() const;
    // Where the user last pointed with a press or a context click, and its
    // page; no page when none.
    OVCreationGesture contextGesture() const;
    int thumbHit() const { return m_gesture.thumbHit; }
    int thumbHovered() const { return m_thumbHovered; }
    bool resizing() const { return m_gesture.resizing; }
    bool rotating() const { return m_gesture.rotating; }
    bool dragSelectingObjects() const { return m_gesture.dragSelectingObjects; }
    // The active object's handle thumb dragged to point (page space, the
    // object's own): its bounds by the handle, or a polyline's point; a
    // locked shape stays. Named "Resize object".
    void resizeObject(const OVSelectableObject &object, int thumb, const QPointF &point);
    // Turns the active shape so the handle thumbHit() points at point.
    void rotateObject(const OVSelectableObject &object, int thumb, const QPointF &point);
    // Turns the active shape or text field by tag 1: 45° clockwise, 2: 45°
    // back, 3: 180°; without an active object the page shown by a quarter
    // or half turn.
    void rotate(int tag);
    // While a drag runs beyond the view, the pages scroll towards the mouse
    // ten times a second.
    void startScrollTimer();
    void stopScrollTimer();

    // ---- Page splitting (mode 5) ----
    std::shared_ptr<PDFPage> pageToSplit() const { return m_pageToSplit; }
    void setPageToSplit(const std::shared_ptr<PDFPage> &page);
    QPointF pageSplitPoint() const { return m_pageSplitPoint; }
    bool pageSplitPointHit() const { return m_gesture.pageSplitPointHit; }
    bool verticalSplit() const { return m_verticalSplit; }
    void setVerticalSplit(bool vertical);

    // ---- Keys: nudging the selection by one screen pixel, five with
    // Shift, each press one undo step ("Nudge right"). ----
    void moveUp(Qt::KeyboardModifiers modifiers);
    void moveDown(Qt::KeyboardModifiers modifiers);
    void moveLeft(Qt::KeyboardModifiers modifiers);
    void moveRight(Qt::KeyboardModifiers modifiers);
    bool commandIsKeyDown() const { return m_commandIsKeyDown; }

    // ---- The clipboard (OVPDFView_Clipboard.cpp) ----
    // In modes 1 to 3 with an active object, copies of the selected
    // annotations, shapes or both go to the application's clipboard, and
    // the picture of the last image shape to the system's; in browsing, or
    // without an active object, the selected text. Areas and split lines
    // copy nothing.
    void copy() override;
    void cut();
    // Places the best content of the system clipboard on the current page:
    // copied shapes 10 points right and down on their own page, unmoved on
    // another; copied annotations always moved so; a picture or a PDF's
    // first page centred; text in a new text box.
    void paste();
    void duplicate();
    // Removes the selected objects as one step; locked shapes stay on the
    // page and selected.
    void deleteSelected();
    // The clipboard format paste takes, text first; empty when nothing
    // pasteable is there.
    QString bestPasteboardType() const;
    bool pasteboardPasteable() const { return !bestPasteboardType().isEmpty(); }
    // text in a new text box with the default border, centred on the shown
    // box of the page last pressed on (else the current page) at the size
    // its text needs.
    void addText(const QTextDocument &text);

    // ---- Fonts and colours (OVPDFView_Format.cpp) ----
    // The font the user picks starting from reference; none when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont &reference)>;
    // The active object's font once a selected object has one; before
    // that, the first character's font of the last text box met; else
    // Helvetica 12.
    QFont referenceFont() const;
    // Text boxes, free-text annotations and text fields are selected.
    bool selectionTakesFont() const;
    // Free-text annotations and text fields are selected.
    bool selectionTakesTextColor() const;
    // Every selected object that takes a font gets the one chosen from the
    // reference font, as one step ("Set font of objects").
    void changeFont(const FontChooser &choose);
    // The font of the inspected button, choice field or stamp, or of every
    // selected text field when the inspected object is one; each does
    // nothing for another kind. A text field's font is the one new fields
    // take next.
    void changeButtonAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected, const FontChooser &choose);
    void changeChoiceWidgetAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected, const FontChooser &choose);
    void changeStampAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected, const FontChooser &choose);
    void changeFormFieldAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected, const FontChooser &choose);
    // The colour the user picks starting from reference; none when
    // cancelled.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &reference)>;
    // The active object's text colour when it has one, else the first
    // selected object's that has one; else black.
    QColor referenceTextColor() const;
    // The text colour of the selected free-text annotations and text
    // fields, as one step ("Set annotation color").
    void changeColorOfSelectedObjectsTo(const QColor &color);
    // The same with the colour chosen from the reference text colour.
    void changeTextColor(const ColorChooser &choose);
    // Redraws page's annotations in annotation editing, again at each undo
    // and redo of the step it is registered in.
    void undoableAnnotationsChangedOnPage(const std::shared_ptr<OVPDFPage> &page);

    // ---- Dropped files (OVPDFView_Drop.cpp) ----
    // Each file, folders walked, as an object on page: a PDF's first page
    // and a picture centred on point, text in a box filling the page within
    // the document's margins. Unreadable files are passed over; with more
    // than one file the step is "Add objects". On a turned page each object
    // stands upright when the user asked for that, within the same step.
    // True when at least one object was added.
    bool addFiles(const QStringList &paths, const std::shared_ptr<OVPDFPage> &page, const QPointF &point);

    // ---- Arranging (OVPDFView_Arrange.cpp) ----
    // The selected objects of the current page that can move up (forward)
    // or down its stacking order: shapes in mode 2, annotations in mode 1;
    // those nearest the destination first, none when nothing can move.
    QList<OVSelectableObject> selectedObjectsThatCanMoveForward() const { return selectedObjectsThatCanMove(true); }
    QList<OVSelectableObject> selectedObjectsThatCanMoveBackward() const { return selectedObjectsThatCanMove(false); }
    // Each object one place up or down its page's list, or to its top or
    // bottom, as one named step ("Bring Objects Forward"). Going up, a
    // locked shape above the bottom stays where it is.
    enum class Restacking { Forward, Backward, ToFront, ToBack };
    void restack(const QList<OVSelectableObject> &objects, Restacking restacking);
    // The selected objects moved, not resized, as one named step ("Align
    // left edges"); a line moves both its ends. Distribution needs three
    // objects: the two extreme ones stay.
    void align(OVArrangement::Alignment alignment);
    void distributeCentres(Qt::Orientation orientation);
    void distributeFreeSpace(Qt::Orientation orientation);
    // The selected shapes bound into a group, which then is the only thing of
    // them selected; unbinding the selected groups. Only while the view edits
    // shapes.
    void groupSelectedObjects();
    void ungroupSelectedObjects();
    // object's bounds moved by shift; a line's end point (its size) too.
    static QRectF boundsShiftedBy(const OVSelectableObject &object, const QPointF &shift);

    // ---- Context menu (OVPDFView_ContextMenu.cpp) ----
    // What the context menu offers now; contextMenuEvent shows it.
    QList<OVContextMenuEntry> contextMenuEntries() const;
    void performContextCommand(OVContextMenuEntry::Command command);
    // What prints the document shown: only the page numbered (from 1) when
    // one is given. "Print This Page…" stays disabled until set.
    using Printer = std::function<void(std::optional<int> onlyPageNumber)>;
    void setPrinter(Printer print) { m_print = std::move(print); }
    // Prints the page under the context point, or the document when the
    // menu opened between pages.
    void printThisPage();
    // A line under, an open frame right and below, or a box around each
    // selected link (in blue) and text field, as one step.
    enum class Marking { Underline, BottomRight, Box };
    void markSelectedAnnotations(Marking marking);

    // ---- Page splitting from the context menu (OVPDFView_Split.cpp) ----
    // Split mode on the page under the context point, the line through
    // the middle of its shown part; nothing between pages.
    void splitPagesVertical();
    void splitPagesHorizontal();
    // The split line's page, or every page selected in the pages list, cut
    // at the same distance from each page's media box origin, as one step
    // ("Split Pages Vertically"). Pages the cut misses stay whole and the
    // user is told; a point (0, 0) splits nothing.
    void splitPage(const std::shared_ptr<PDFPage> &page, QPointF point, bool includeSelectedPages);
    void doSplitPages();
    void doSplitSelectedPages();

    // ---- Pointer ----
    using PDFView::areaOfInterestForMouse;
    PDFAreaOfInterest areaOfInterestForMouse(const QPointF &point) const override;
    void setCursorForAreaOfInterest(PDFAreaOfInterest area) override;
    // The pointer as the mode and tool want it where it is now.
    void forcePDFViewCursorUpdate();

    // What the overlays of page show now.
    OVOverlayState overlayStateForPage(const PDFPage &page) const;

    // ---- OVTextEditingHost ----
    OVTextEditor *makeTextEditor(OVTextBox &box) override;
    QRectF widgetRectFromPageRect(const QRectF &pageRect) const override;
    float pixelsPerPoint() const override { return float(pixelScale()); }
    int pageRotation() const override;
    // None once the box is gone, with its page or its document.
    OVTextBox *textBoxBeingEdited() const override { return m_textBoxBeingEdited.lock().get(); }
    void setTextBoxBeingEdited(OVTextBox *box) override;
    void setRecentlyEditedTextBox(OVTextBox *box) override;
    void removeEmptyTextBox(const std::shared_ptr<OVTextBox> &box) override;
    // Ends the in-place editing of a text box or a free-text annotation.
    void endTextEditing();

    // Browsing selects all text; otherwise every object of the current page
    // the mode edits (shapes before annotations when both), the last one
    // active. An area or a split line selects nothing.
    void selectAll() override;
    void setCurrentSelection(const std::shared_ptr<PDFSelection> &selection) override;
    void layoutDocumentView() override;
    // The editor's pages through all their layers; a sheet side with its slots.
    bool drawPageFromRenderings(const PDFPage &page, QPainter *painter,
                                const RenderingPainter &rendering) const override;

signals:
    void viewModeChanged();
    // Once per mouse gesture that changed the text selection.
    void textSelectionChanged();

protected:
    // The editing view zooms from 5 % to 10000 %.
    double willChangeScaleFactor(double scale) const override;
    void drawPage(const PDFPage *page, QPainter *painter) override;
    void drawPagePost(const PDFPage *page, QPainter *painter) override;
    void mouseDown(const QMouseEvent *event, int clickCount) override;
    // Nothing while links are deactivated: the pointer shows them disabled.
    void followLink(const std::shared_ptr<PDFAnnotation> &link) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Local files are taken on a page of the master while no imposition
    // shows.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // What one press sets up for the drag that may follow; mouse-up resets
    // it.
    struct Gesture {
        // The left button went down on the view, not on an editor over it.
        bool pressed = false;
        int clickCount = 0;
        int thumbHit = 0;
        bool mouseDownInShape = false;
        bool mouseDownInAnnotation = false;
        bool dragging = false;
        bool resizing = false;
        bool rotating = false;
        bool resizingLineStart = false;
        bool resizingLineEnd = false;
        bool dragSelectingObjects = false;
        bool draggingAnnotationIndexLabel = false;
        bool pageSplitPointHit = false;
        // An Alt-press in browsing: the drag selects the text of a block.
        bool selectingTextBlock = false;
        std::shared_ptr<PDFAnnotation> hoveredAnnotation;
        // Bounds of the selected objects at the press, in selection order.
        QList<QRectF> selectedObjectsOldBounds;
        QPointF oldPoint;
        QRectF oldBounds;
        OVDragGeometry::Constraint dragConstraint = OVDragGeometry::Free;
        bool undoGroupOpen = false;
    };

    // A drag's two points in the space of an object's page.
    struct DragPoints {
        const OVPDFPage *page = nullptr;
        QPointF current;
        QPointF down;
        // The mouse is over the page's display box.
        bool onPage = false;
    };

    // Mouse (OVPDFView_Mouse.cpp).
    void nonCrosshairMouseDown(const QMouseEvent *event, int clickCount);
    bool mouseDownOnShape(const QMouseEvent *event, int clickCount, const OVPDFPage &page, const QPointF &point);
    bool mouseDownOnAnnotation(const QMouseEvent *event, int clickCount, const OVPDFPage &page,
                               const QPointF &point);
    bool mouseDownOnShapeOrAnnotation(const QMouseEvent *event, int clickCount, const OVPDFPage &page);
    void doubleClickOnObject(const QMouseEvent *event, const OVPDFPage &page, const QPointF &point);
    void splitModeMouseDown(const QPointF &viewPoint);
    void startEditingFreeText(const std::shared_ptr<PDFAnnotation> &annotation, const OVPDFPage &page,
                              const QMouseEvent *event);
    void endEditingFreetextAnnotation();
    // The point of the objects' user space of page under a view point.
    QPointF objectPointOnPage(const QPointF &viewPoint, const OVPDFPage &page) const;
    QTransform objectsToUserSpace(const OVPDFPage &page) const;
    OVPDFPage *orvelPage(const std::shared_ptr<PDFPage> &page) const;

    // Drags (OVPDFView_Drag.cpp). Answers whether the drag was the view's.
    bool mouseDragged(const QMouseEvent *event);
    void beginDrag(Qt::KeyboardModifiers modifiers);
    // Closes what the drag opened; the end of every gesture.
    void endDrag();
    void splitPointDragged();
    void textBlockDragged();
    void indexLabelDragged();
    void indexLabelDropped();
    // The last step of a drag, at the release.
    void dragReleased(const QPointF &viewPoint);
    void createWithArmedTool();
    void shapeDragged();
    void annotationDragged();
    void lineEndDragged(const std::shared_ptr<PDFAnnotationLine> &line, const DragPoints &points);
    void moveSelection(const DragPoints &points, bool annotationDrag);
    void annotationBoundsChanged();
    void bandDragged();
    DragPoints dragPoints(const OVSelectableObject &object) const;
    QPointF snappedToGrid(const QPointF &point) const;

    // Freehand and polyline gestures (OVPDFView_Freehand.cpp).
    int armedTool() const;
    void freehandMouseDown(int clickCount);
    void freehandDragged();
    void freehandMouseUp(const QPointF &viewPoint);
    // The last point of the polyline under the pointer.
    void polyLineFollows(const QPointF &viewPoint);
    // Escape and Return for the tools; false when no tool took the key.
    bool escapeTool();
    bool returnEndsTool();
    // Runs a creation as one undo step, whether or not a drag opened one.
    void asOneStep(const std::function<void()> &creation);

    // Clipboard (OVPDFView_Clipboard.cpp).
    void pasteShapes(OVPDFPage &page);
    void pasteAnnotations(OVPDFPage &page);
    void pasteMixed(OVPDFPage &page);
    void pasteImage(OVPDFPage &page, const QImage &image);
    void pastePage(OVPDFPage &page, const std::shared_ptr<PDFPage> &placed);
    void pastePDF(OVPDFPage &page, const QByteArray &bytes);
    std::shared_ptr<PDFAnnotation> pastedAnnotation(const PDFAnnotation &cached, OVPDFPage &page,
                                                    OVFormFieldNames &fieldNames) const;
    QRectF centredOnDisplayBox(const OVPDFPage &page, const QSizeF &size) const;

    bool acceptsDropsNow() const;

    // Splitting (OVPDFView_Split.cpp).
    void enterSplitMode(bool vertical);
    // The split line shows vertical or horizontal as asked: on page turned
    // a quarter that is the other axis of its own space. True when it cuts
    // at an x of the page.
    bool splitCutsPageX(const PDFPage &page) const;
    // The split of the line shown, once the key that asked has been handled.
    void handOffSplit(bool includeSelectedPages);

    // Arranging (OVPDFView_Arrange.cpp).
    QList<OVSelectableObject> selectedObjectsThatCanMove(bool forward) const;
    QList<QRectF> selectedFrames() const;
    void shiftSelection(const QList<QPointF> &shifts, const char *name);

    // Keys (OVPDFView_Keys.cpp).
    void nudge(const QString &name, double dx, double dy, Qt::KeyboardModifiers modifiers);
    void moveSplitPoint(double dx, double dy);
    void modifiersChanged(Qt::KeyboardModifiers modifiers);

    void redisplayObject(const QVariant &object, const QRectF &rect);
    void redisplay(const OVSelectableObject &object);
    void redisplay(const QList<OVSelectableObject> &objects);
    // Asks for rect of page to be drawn again, once the turn of the event
    // loop ends.
    void redisplayLater(PDFPage &page, bool inObjectSpace, const QRectF &rect);
    void scheduleRedisplay();
    void redisplayPending();
    void inspect(const OVSelectableObject &object);
    void adoptMasterDocument(DocumentParts &document);
    void followScaleInDocument();
    void doAutoScroll();
    void placeEditor();

    // Null once the document is gone.
    DocumentPartsPointer m_masterDocument;
    OVInspectorSink *m_inspector = nullptr;
    int m_viewMode = 0;
    OVObjectSelection m_selection;
    Gesture m_gesture;
    QPointF m_mouseDownPoint;
    std::shared_ptr<PDFPage> m_mouseDownPage;
    QPointF m_currentMousePoint;
    QRectF m_feedbackRect;
    mutable int m_thumbHovered = 0;
    bool m_linkDeactivation = false;
    bool m_trackingCrosshairCursor = false;
    bool m_commandIsKeyDown = false;
    bool m_syncingSelection = false;
    // The text selection changed during the gesture under way.
    bool m_currentSelectionChanged = false;
    QPointF m_contextPoint;
    Printer m_print;
    std::shared_ptr<PDFPage> m_contextPage;

    bool m_creatingFreehandObject = false;
    bool m_stickyFreehandCreation = false;
    bool m_freehandObjectStarted = false;
    // In the space of the objects of the page under the press.
    QPainterPath m_freehandPath;
    std::shared_ptr<OVPolyLine> m_polyLine;

    std::weak_ptr<OVTextBox> m_textBoxBeingEdited;
    std::weak_ptr<OVShape> m_recentlyEditedTextBox;
    std::shared_ptr<OVEditTextAnnotationTextBox> m_freeTextAnnotationTextBox;

    std::shared_ptr<PDFPage> m_pageToSplit;
    QPointF m_pageSplitPoint;
    bool m_verticalSplit = true;
    bool m_showPageSplitHelpText = false;

    QTimer m_scrollTimer;
    OVPendingRedisplay m_pendingRedisplay;
    bool m_redisplayScheduled = false;
    // An undo or redo moved objects: the cursor follows what now lies under
    // it once the step is replayed.
    bool m_cursorUpdatePending = false;
    // What changed objects asked to have drawn again since the last paint,
    // as one rectangle.
    QRect m_redisplayArea;
    QList<QMetaObject::Connection> m_documentConnections;
    OVObjectsChangeFollower m_objectsChangeFollower{*this};
    ScopedObserver m_watermarkReloads;
};
