/*
 * The editing view ties a PDF view to one document's parts: it mirrors their text selection and
 * scale, follows their signals and keeps the object selection, the mode and the text editor in
 * place. setDocument() is the one way in and out of a document, and it ends work under way before
 * the link is cut. Selection changes run through m_selection, whose answers tell which objects to
 * draw again. Redraw requests are gathered and handled together in redisplayPending(), once
 * control is back in the event loop.
 */
#include "OVPDFView.h"

#include "OVBorderedTextView.h"
#include "OVInspectorSink.h"
#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "document/ObjectCommands.h"
#include "document/ViewState.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/annotations/AnnotationChange.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "model/shapes/OVEditTextAnnotationTextBox.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeGeometry.h"
#include "model/shapes/OVTextBox.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>
#include <utility>

namespace {

// The inspector of a window that has none yet: it shows nothing.
OVInspectorSink &noInspector()
{
    static OVInspectorSink none;
    return none;
}

} // namespace

OVPDFView::OVPDFView(QWidget *parent) : PDFView(parent), m_inspector(&noInspector())
{
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would go
    // unnoticed.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Drags arrive at the viewport, which hands them to the view.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    UserDefaults &defaults = UserDefaults::standard();
    const auto followBackground = [this, &defaults] {
        const QColor color = defaults.colorForKey(OVDefaultsKeys::LayoutViewBackgroundColor);
        // A missing or unreadable colour leaves the present background as it is.
        if (color.isValid())
            setBackgroundColor(color);
    };
    followBackground();
    connect(&defaults, &UserDefaults::valueChanged, this, [followBackground](const QString &key) {
        if (key == OVDefaultsKeys::LayoutViewBackgroundColor)
            followBackground();
    });
    // While the mouse drags beyond the view, the pages scroll towards it.
    m_scrollTimer.setInterval(100);
    connect(&m_scrollTimer, &QTimer::timeout, this, &OVPDFView::doAutoScroll);
    connect(this, &PDFView::scaleChanged, this, &OVPDFView::followScaleInDocument);
    connect(this, &PDFView::scaleChanged, this, &OVPDFView::placeEditor);
    // A watermark that read its file again is drawn anew on every page.
    m_watermarkReloads = NotificationCenter::defaultCenter().observe(
        OVWatermarkReloadedNotification, nullptr, [this](const Notification &) { viewport()->update(); });
}

OVPDFView::~OVPDFView()
{
    // Called on its own because setDocument() ends the editing only when the document changes,
    // which it does not for a view that has none.
    endTextEditing();
    // Disconnects the document's signals and makes the document forget this view while the members
    // are still alive.
    setMasterDocument(nullptr);
}

DocumentParts *OVPDFView::masterDocument() const
{
    return m_masterDocument.get();
}

DocumentUndoContext *OVPDFView::undoContext() const
{
    // DocumentParts implements this interface and the ones answered below. A null pointer stays
    // null when converted, so callers get null while the view has no document.
    return m_masterDocument.get();
}

DocumentSettingsContext *OVPDFView::settingsContext() const
{
    return m_masterDocument.get();
}

DocumentImposition *OVPDFView::imposition() const
{
    return m_masterDocument.get();
}

DocumentPagesContext *OVPDFView::pagesContext() const
{
    return m_masterDocument.get();
}

DocumentNotices *OVPDFView::notices() const
{
    return m_masterDocument.get();
}

DocumentViewLink *OVPDFView::viewLink() const
{
    return m_masterDocument.get();
}

ObjectCommands *OVPDFView::objectCommands() const
{
    // The commands are an object held by the document and not one of its interfaces, so the
    // missing document has to be tested for here.
    return m_masterDocument ? &m_masterDocument->objectCommands() : nullptr;
}

PageCommands *OVPDFView::pageCommands() const
{
    return m_masterDocument ? &m_masterDocument->pageCommands() : nullptr;
}

ViewState *OVPDFView::viewState() const
{
    return m_masterDocument ? &m_masterDocument->viewState() : nullptr;
}

OVLastUsedDrawingAttributes *OVPDFView::lastUsedDrawingAttributes() const
{
    return m_masterDocument ? &m_masterDocument->lastUsedDrawingAttributes() : nullptr;
}

void OVPDFView::setMasterDocument(DocumentParts *document)
{
    // The parts are not stored here: setDocument() finds them again through the PDF document's
    // delegate, so both entries end in the same state.
    setDocument(document ? &document->masterPDFDocument() : nullptr);
}

void OVPDFView::setDocument(PDFDocument *pdfDocument)
{
    assertMainThread();
    const auto *pages = dynamic_cast<OVPDFDocument *>(pdfDocument);
    // A PDF document of another class, or one whose delegate is not a DocumentParts, is shown
    // without a master document.
    DocumentParts *document = pages ? dynamic_cast<DocumentParts *>(pages->delegate()) : nullptr;
    if (document != m_masterDocument.get()) {
        // Editing and dragging end while m_masterDocument still points to the old document,
        // because ending them may need its commands, as removeEmptyTextBox() does.
        endTextEditing();
        endDrag();
        m_gesture = Gesture();
        for (const QMetaObject::Connection &connection : std::as_const(m_documentConnections))
            disconnect(connection);
        m_documentConnections.clear();
        // Another view may have taken over as the document's editing view; its registration must
        // stay.
        if (m_masterDocument && m_masterDocument->editingView() == this)
            m_masterDocument->setEditingView(nullptr);
        m_selection = OVObjectSelection();
        m_gesture = Gesture();
        m_mouseDownPage.reset();
        m_pageToSplit.reset();
        // The new pointer is in place before adoptMasterDocument() runs, because
        // followScaleInDocument() reads it.
        m_masterDocument = DocumentPartsPointer(document);
        if (document)
            adoptMasterDocument(*document);
    }
    PDFView::setDocument(pdfDocument);
}

void OVPDFView::adoptMasterDocument(DocumentParts &document)
{
    document.setEditingView(this);
    followScaleInDocument();
    // The document's text selection is the view's, both ways.
    m_documentConnections.append(
        connect(&document.documentSignals(), &DocumentSignals::currentSelectionChanged, this, [this] {
            // The flag skips changes that setCurrentSelection() itself just sent to the document.
            // The base class method is called so that the selection is not sent back again.
            if (!m_syncingSelection && m_masterDocument->viewState().currentSelection() != currentSelection())
                PDFView::setCurrentSelection(m_masterDocument->viewState().currentSelection());
        }));
    m_documentConnections.append(connect(&document.documentSignals(), &DocumentSignals::documentWillClose, this,
                                         [this] { setMasterDocument(nullptr); }));
    m_documentConnections.append(connect(&document.documentSignals(), &DocumentSignals::objectNeedsRedisplaying, this,
                                         &OVPDFView::redisplayObject));
    m_documentConnections.append(
        connect(&document.documentSignals(), &DocumentSignals::objectsChanged, this,
                [this](const OVObjectsChange &change) { m_objectsChangeFollower.follow(change); }));
    m_documentConnections.append(
        connect(&document.documentSignals(), &DocumentSignals::viewModeRequested, this, &OVPDFView::setViewMode));
    // Pages merged or split away end the page splitting under way.
    m_documentConnections.append(connect(&document.documentSignals(), &DocumentSignals::pageListChanged, this, [this] {
        if (m_viewMode == PageSplitting)
            setViewMode(Browse);
    }));
    m_documentConnections.append(connect(&document.documentSignals(), &DocumentSignals::objectEditingShouldEnd, this,
                                         [this](const OVPageObject *object) {
                                             // With no box being edited the right side is null, so
                                             // a null object has to be ruled out first.
                                             if (object && object == textBoxBeingEdited())
                                                 endTextEditing();
                                         }));
}

void OVPDFView::setInspectorSink(OVInspectorSink *sink)
{
    // m_inspector is never null, so it can be called without a test.
    m_inspector = sink ? sink : &noInspector();
}

void OVPDFView::followScaleInDocument()
{
    if (!m_masterDocument)
        return;
    m_masterDocument->viewState().setEditingViewScaleFactor(float(PDFView::scaleFactor()));
    m_masterDocument->viewState().setEditingViewActualSizeScale(float(actualSizeScale()));
}

// ---- Modes ----

void OVPDFView::setViewMode(int mode)
{
    assertMainThread();
    // Text edited in place ends before the mode changes; the object it
    // belongs to is selected again in the new mode.
    OVSelectableObject reselected;
    // Browse mode has no object selection, so nothing is remembered for it. The object is noted
    // before the editing ends, since ending it may clear the active object.
    if (mode != Browse && (textBoxBeingEdited() || m_freeTextAnnotationTextBox) && !activePageObject().isNull()) {
        reselected = activePageObject();
        endTextEditing();
    }
    m_viewMode = mode;
    if (mode == Browse) {
        drainSelectedObjects();
        // Draining leaves the active object alone; Browse is the mode that clears it as well.
        setActivePageObject({});
    } else {
        // Editing both kinds keeps what either kind had selected.
        if (mode != AnnotationsAndShapes)
            drainSelectedObjects();
        clearSelection();
    }
    // Comes after the draining above, which would otherwise take the object out again.
    if (!reselected.isNull())
        selectObject(reselected, false, true);
    if (mode != PageSplitting)
        m_pageToSplit.reset();
    viewport()->update();
    emit viewModeChanged();
}

void OVPDFView::doSetViewMode(int mode)
{
    // A freehand drawing under way is finished in the old mode, before the switch drains the
    // selection.
    if (m_creatingFreehandObject)
        endFreehandCreation();
    setViewMode(mode);
    clearSelection();
    setFeedbackRect(QRectF());
    // For Browse the inspector has already been told to show nothing, by setActivePageObject() in
    // setViewMode().
    if (mode != Browse)
        inspect(activePageObject());
    // setViewMode() ends the editing only for a mode other than Browse and with an active object;
    // this catches the remaining cases.
    if (mode != Shapes && textBoxBeingEdited())
        endTextEditing();
    forcePDFViewCursorUpdate();
}

void OVPDFView::setTrackingCrosshairCursor(bool tracking)
{
    m_trackingCrosshairCursor = tracking;
    if (tracking)
        setCursorForAreaOfInterest(kPDFPageArea);
}

void OVPDFView::setFeedbackRect(const QRectF &rect)
{
    m_feedbackRect = rect;
    viewport()->update();
}

void OVPDFView::setPageToSplit(const std::shared_ptr<PDFPage> &page)
{
    m_pageToSplit = page;
    viewport()->update();
}

void OVPDFView::setVerticalSplit(bool vertical)
{
    m_verticalSplit = vertical;
    viewport()->update();
}

// ---- Selection ----

void OVPDFView::selectObject(const OVSelectableObject &object, bool shiftKeyDown, bool canRemoveAll)
{
    assertMainThread();
    // A popup belongs to its annotation: clicking it selects nothing.
    const bool popup = object.annotation && object.annotation->kind() == PDFAnnotation::Kind::Popup;
    if (!popup) {
        // The bounds are noted at selection time, before a gesture can change them. A null object
        // has none, so the earlier value stays.
        if (!object.isNull())
            m_gesture.oldBounds = object.bounds();
        // In the mode for both kinds a plain click adds to the selection and does not replace it.
        redisplay(m_selection.select(object, shiftKeyDown, canRemoveAll, m_viewMode == AnnotationsAndShapes));
    }
    // Runs for a popup too, where the active object is unchanged.
    inspect(activePageObject());
}

void OVPDFView::setSelectedObjects(const QList<OVSelectableObject> &objects)
{
    assertMainThread();
    // A copy, because setObjects() overwrites the list that objects() refers to. Old and new
    // objects are both drawn again, since handles go from some and appear on others.
    const QList<OVSelectableObject> before = m_selection.objects();
    m_selection.setObjects(objects);
    redisplay(before);
    redisplay(objects);
}

void OVPDFView::setActivePageObject(const OVSelectableObject &object)
{
    assertMainThread();
    // A copy again: active() answers a reference, which would show the new object after the next
    // line.
    const OVSelectableObject before = m_selection.active();
    m_selection.setActive(object);
    redisplay(before);
    redisplay(object);
    inspect(object);
}

void OVPDFView::drainSelectedObjects()
{
    redisplay(m_selection.drain());
}

bool OVPDFView::hasUnlockedSelectedSourceObjects() const
{
    // Annotations have no lock of their own: they count as unlocked.
    return std::any_of(m_selection.objects().cbegin(), m_selection.objects().cend(),
                       [](const OVSelectableObject &o) { return !o.shape || !o.shape->isLocked(); });
}

bool OVPDFView::hasLockedSelectedSourceObjects() const
{
    // Both lock questions answer no for an empty selection, and both answer yes when locked and
    // unlocked objects are mixed.
    return std::any_of(m_selection.objects().cbegin(), m_selection.objects().cend(),
                       [](const OVSelectableObject &o) { return o.shape && o.shape->isLocked(); });
}

void OVPDFView::inspect(const OVSelectableObject &object)
{
    m_inspector->setInspectedObject(object);
}

void OVPDFView::annotationsChangedOnPage(OVPDFPage &page)
{
    PDFView::annotationsChangedOnPage(&page);
}

void OVPDFView::goToPage(const std::shared_ptr<OVPDFPage> &page)
{
    PDFView::goToPage(std::static_pointer_cast<PDFPage>(page));
}

// ---- Redisplay ----

// A selection's handles are this view's own: drawn again without telling
// anyone else.
void OVPDFView::redisplay(const OVSelectableObject &object)
{
    if (object.shape) {
        // A shape whose page is null or no OVPDFPage is skipped. Shapes give their area in the
        // objects' space and annotations in user space; the flag tells redisplayPending() which
        // one it gets.
        if (PDFPage *page = dynamic_cast<OVPDFPage *>(object.shape->page()))
            redisplayLater(*page, true, object.shape->redisplayArea(QRectF()));
    } else if (object.annotation) {
        if (PDFPage *page = object.annotation->page())
            redisplayLater(*page, false, AnnotationChange::redisplayRect(*object.annotation, QRectF()));
    }
}

void OVPDFView::redisplay(const QList<OVSelectableObject> &objects)
{
    for (const OVSelectableObject &object : objects)
        redisplay(object);
}

void OVPDFView::redisplayObject(const QVariant &object, const QRectF &rect)
{
    // The variant holds a shared pointer of one of two types; asking for the other type gives
    // null, so the second test is reached only when there is no shape.
    if (const auto shape = object.value<std::shared_ptr<OVShape>>()) {
        if (PDFPage *page = dynamic_cast<OVPDFPage *>(shape->page()))
            redisplayLater(*page, true, rect);
    } else if (const auto annotation = object.value<std::shared_ptr<PDFAnnotation>>()) {
        if (PDFPage *page = annotation->page())
            redisplayLater(*page, false, rect);
    }
    // Undo and redo can move objects under a mouse that stands still, so the cursor is worked out
    // again. The pass is scheduled even when no area was added above.
    if (m_masterDocument && (m_masterDocument->undoManager().isUndoing() || m_masterDocument->undoManager().isRedoing())) {
        m_cursorUpdatePending = true;
        scheduleRedisplay();
    }
}

void OVPDFView::redisplayLater(PDFPage &page, bool inObjectSpace, const QRectF &rect)
{
    m_pendingRedisplay.add(page, inObjectSpace, rect);
    scheduleRedisplay();
}

void OVPDFView::scheduleRedisplay()
{
    // The first request queues one call and sets the flag; later ones find it set and add only
    // their areas. Hundreds of changes in one event thus cost one pass.
    if (!std::exchange(m_redisplayScheduled, true))
        QMetaObject::invokeMethod(this, &OVPDFView::redisplayPending, Qt::QueuedConnection);
}

void OVPDFView::redisplayPending()
{
    // Cleared first, so that a request made during this pass queues another one.
    m_redisplayScheduled = false;
    for (const OVPendingRedisplay::Area &area : m_pendingRedisplay.take()) {
        // The areas hold their pages weakly: by now a page may be gone, or may no longer belong to
        // the document shown.
        const std::shared_ptr<PDFPage> page = area.page.lock();
        if (!page || !document() || document()->indexForPage(page.get()) < 0)
            continue;
        const auto *orvel = dynamic_cast<const OVPDFPage *>(page.get());
        // Areas in the objects' space go to user space first, because convertRectFromPage()
        // expects page coordinates.
        const QRectF rect = area.inObjectSpace && orvel ? objectsToUserSpace(*orvel).mapRect(area.rect) : area.rect;
        const QRectF shown = convertRectFromPage(rect, page.get());
        // Asked for as one growing rectangle: hundreds of objects dragged at
        // once would otherwise build the view's dirty region rectangle by
        // rectangle, on every move.
        m_redisplayArea |= OVIntegralOutsetRect(shown, pixelScale()).toAlignedRect();
        viewport()->update(m_redisplayArea);
    }
    // Left until after the areas, and done once however many undo changes asked for it.
    if (std::exchange(m_cursorUpdatePending, false))
        forcePDFViewCursorUpdate();
}

// ---- Auto-scrolling ----

void OVPDFView::startScrollTimer()
{
    if (!m_scrollTimer.isActive())
        m_scrollTimer.start();
}

void OVPDFView::stopScrollTimer()
{
    m_scrollTimer.stop();
}

void OVPDFView::doAutoScroll()
{
    // The timer may tick after the button was released; such a tick scrolls nothing.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    const QRect inside = viewport()->rect();
    // The step is the distance beyond the edge, so the pages move faster the further out the mouse
    // is. In a viewport 800 wide (right edge 799), x = 820 gives 21, x = -15 gives -15 and any x
    // inside gives 0. The scroll bars keep the sum within their range.
    const int dx = at.x() < inside.left() ? at.x() - inside.left() : std::max(0, at.x() - inside.right());
    const int dy = at.y() < inside.top() ? at.y() - inside.top() : std::max(0, at.y() - inside.bottom());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

// ---- Text editing in place ----

OVTextEditor *OVPDFView::makeTextEditor(OVTextBox &box)
{
    // widgetRectFromPageRect() and pageRotation() answer for the box recorded here, so it is set
    // before the editor is built.
    setTextBoxBeingEdited(&box);
    return new OVBorderedTextView(viewport(), &box);
}

void OVPDFView::setTextBoxBeingEdited(OVTextBox *box)
{
    // Kept as a weak pointer, so the view does not hold a removed box alive. A box that no shared
    // pointer owns is recorded as none.
    m_textBoxBeingEdited = box ? std::static_pointer_cast<OVTextBox>(box->weak_from_this().lock()) : nullptr;
}

QRectF OVPDFView::widgetRectFromPageRect(const QRectF &pageRect) const
{
    const OVTextBox *box = textBoxBeingEdited();
    const OVPDFPage *page = box ? dynamic_cast<const OVPDFPage *>(box->page()) : nullptr;
    // Without a box on a page there is nothing to convert by, and the rectangle comes back
    // unchanged.
    if (!page)
        return pageRect;
    return convertRectFromPage(objectsToUserSpace(*page).mapRect(pageRect), page);
}

int OVPDFView::pageRotation() const
{
    const OVTextBox *box = textBoxBeingEdited();
    const OVPDFPage *page = box ? dynamic_cast<const OVPDFPage *>(box->page()) : nullptr;
    return page ? page->rotation() : 0;
}

void OVPDFView::setRecentlyEditedTextBox(OVTextBox *box)
{
    // The box of a free-text annotation goes with its editing.
    if (box && box != m_freeTextAnnotationTextBox.get())
        m_recentlyEditedTextBox = box->weak_from_this();
    else
        m_recentlyEditedTextBox.reset();
}

void OVPDFView::removeEmptyTextBox(const std::shared_ptr<OVTextBox> &box)
{
    if (!m_masterDocument)
        return;
    // The box leaves the selection and the active place before the command removes it, so neither
    // keeps pointing to a shape that is off its page.
    m_selection.remove(OVSelectableObject::of(std::static_pointer_cast<OVShape>(box)));
    if (m_selection.active().shape == box)
        m_selection.setActive({});
    m_masterDocument->objectCommands().undoableRemoveShapeMultiple(box, false);
}

void OVPDFView::endTextEditing()
{
    // This comes first because it clears m_textBoxBeingEdited when both are the same box, which
    // keeps endEditing() from being called twice on it.
    if (m_freeTextAnnotationTextBox)
        endEditingFreetextAnnotation();
    // The locked pointer keeps the box alive through endEditing(), even if that removes it from
    // the page.
    if (const std::shared_ptr<OVTextBox> box = m_textBoxBeingEdited.lock())
        box->endEditing();
    m_textBoxBeingEdited.reset();
}

void OVPDFView::endEditingFreetextAnnotation()
{
    // The member is emptied before endEditing(), so a nested call finds no box to end again; the
    // local pointer keeps the box alive meanwhile.
    const std::shared_ptr<OVEditTextAnnotationTextBox> box = std::exchange(m_freeTextAnnotationTextBox, nullptr);
    if (box)
        box->endEditing();
    if (box && textBoxBeingEdited() == box.get())
        m_textBoxBeingEdited.reset();
    m_recentlyEditedTextBox.reset();
}

// The editor stays over its box as the pages scroll and zoom.
void OVPDFView::placeEditor()
{
    const std::shared_ptr<OVTextBox> box = m_textBoxBeingEdited.lock();
    if (!box || !box->editor())
        return;
    // The zoom is set before the frame is positioned, so the frame is worked out for an editor
    // already at the current scale.
    if (auto *editor = dynamic_cast<OVBorderedTextView *>(box->editor()))
        editor->setZoom(float(pixelScale()));
    box->positionEditorFrame(QSizeF(-2, 0));
}

void OVPDFView::scrollContentsBy(int dx, int dy)
{
    // The base class moves the pages first; the editor is then placed by their new position. The
    // same order holds in layoutDocumentView().
    PDFView::scrollContentsBy(dx, dy);
    placeEditor();
}

void OVPDFView::layoutDocumentView()
{
    PDFView::layoutDocumentView();
    placeEditor();
}

void OVPDFView::setCurrentSelection(const std::shared_ptr<PDFSelection> &selection)
{
    // Compared before the base class stores the new selection, after which the two would be equal.
    if (selection != currentSelection())
        m_currentSelectionChanged = true;
    PDFView::setCurrentSelection(selection);
    // Nothing is sent when the document already has this selection, which also ends the round when
    // the change came from there.
    if (!m_masterDocument || m_masterDocument->viewState().currentSelection() == currentSelection())
        return;
    // The document's signal arrives back here during the next call; the flag makes the handler in
    // adoptMasterDocument() ignore it.
    m_syncingSelection = true;
    m_masterDocument->viewState().setCurrentSelection(currentSelection());
    m_syncingSelection = false;
}

// ---- Geometry ----

OVPDFPage *OVPDFView::orvelPage(const std::shared_ptr<PDFPage> &page) const
{
    // Null for a null page and for a page of another class, so callers have to test the answer.
    return dynamic_cast<OVPDFPage *>(page.get());
}

QTransform OVPDFView::objectsToUserSpace(const OVPDFPage &page) const
{
    // Qt applies the left factor first: a point goes from the objects' space through the page's
    // transform, then back out of the display box's transform into user space.
    return page.objectsTransform() * page.transformForBox(displayBox()).inverted();
}

QPointF OVPDFView::objectPointOnPage(const QPointF &viewPoint, const OVPDFPage &page) const
{
    const QPointF user = convertPointToPage(viewPoint, &page);
    // The way in is the reverse of the way out: view to user space first, then through the inverse
    // into the objects' space.
    return objectsToUserSpace(page).inverted().map(user);
}

#include "moc_OVPDFView.cpp"
