// The view's mouse and keys: selecting text by dragging and by words and
// lines, following links, the area under the pointer, copying, and the
// actions links carry.

#include "PDFView.h"

#include "PDFSelectionCopier.h"
#include "PDFSelectionMimeData.h"
#include "platform/pdf/PDFAction.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

// Presses this close in place count as one multiple click.
constexpr double kClickSlop = 4.0;

} // namespace

bool PDFView::viewportEvent(QEvent *event)
{
    // The cursor follows the pointer only while no button is down, so it keeps its shape during a
    // drag. The event still goes on to the base class, which passes it to mouseMoveEvent().
    if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton)
            setCursorForAreaOfInterest(areaOfInterestForMouse(mouse->position()));
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PDFView::setCursorForAreaOfInterest(PDFAreaOfInterest area)
{
    // A link over text sets both flags, so the link is tested first and shows the hand.
    viewport()->setCursor(area & kPDFLinkArea   ? Qt::PointingHandCursor
                          : area & kPDFTextArea ? Qt::IBeamCursor
                                                : Qt::ArrowCursor);
}

// Counts 1, 2 or 3 for a run of presses and stays at 3 for further quick ones. Distance is
// measured from the previous press as the sum of both axes: 3 across and 2 down makes 5, over the
// slop of 4, and starts again at 1.
int PDFView::clickCountFor(const QMouseEvent *event)
{
    const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool again = m_clickCount > 0 && event->timestamp() - m_lastPressTime <= interval &&
                       (event->position() - m_lastPressPoint).manhattanLength() <= kClickSlop;
    m_clickCount = again ? std::min(m_clickCount + 1, 3) : 1;
    m_lastPressTime = event->timestamp();
    m_lastPressPoint = event->position();
    return m_clickCount;
}

// Returns 0 when the last counted press has this event's timestamp; mouseDoubleClickEvent() then
// does nothing, since mousePressEvent() has already acted on the click.
int PDFView::clickCountForDoubleClick(const QMouseEvent *event)
{
    // Real input sends a press before this event, which counted the click
    // already; synthetic double clicks come alone.
    if (event->timestamp() == m_lastPressTime)
        return 0;
    // Stored as if two presses had been counted, so that a quick press after it becomes the third
    // click and selects a line.
    m_clickCount = 2;
    m_lastPressTime = event->timestamp();
    m_lastPressPoint = event->position();
    return m_clickCount;
}

void PDFView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_document) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Other buttons have left by now, so they neither add to the click count nor move the
    // remembered press point.
    mouseDown(event, clickCountFor(event));
    event->accept();
}

void PDFView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_document) {
        if (const int clicks = clickCountForDoubleClick(event))
            mouseDown(event, clicks);
    }
    event->accept();
}

void PDFView::mouseDown(const QMouseEvent *event, int clickCount)
{
    // Assigned on each press, so a second click or a press with Shift drops any earlier link and
    // selects text even when it lands on one.
    m_pressedLink =
        clickCount == 1 && !(event->modifiers() & Qt::ShiftModifier) ? linkAt(event->position()) : nullptr;
    if (!m_pressedLink)
        beginSelection(event, clickCount);
}

void PDFView::mouseMoveEvent(QMouseEvent *event)
{
    // The button is tested as well because m_selecting stays true if the release never reaches
    // this view; later moves without the button must not extend the selection.
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        extendSelection(event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PDFView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressedLink) {
        // The member is emptied before the link is followed, as following it can navigate or open
        // a message box, and no press should be pending by then.
        const std::shared_ptr<PDFAnnotation> link = std::exchange(m_pressedLink, nullptr);
        // Letting go elsewhere cancels the click. The comparison is by pointer, so it holds only
        // while the page hands out the same annotation object for both lookups.
        if (linkAt(event->position()) == link)
            followLink(link);
    } else if (m_selecting && event->button() == Qt::LeftButton) {
        // This last extension runs while m_selecting is still true, so setCurrentSelection() does
        // not publish; the finished selection is then published once, below.
        extendSelection(event->position());
        m_selecting = false;
        publishPrimarySelection();
    } else {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    event->accept();
}

void PDFView::beginSelection(const QMouseEvent *event, int clickCount)
{
    const QPointF point = event->position();
    // Extending keeps both the old anchor and the old granularity, so a press with Shift after a
    // double click goes on taking whole words.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_selectionAnchor && m_currentSelection;
    // Set before any call to setCurrentSelection(), which would otherwise publish a selection that
    // the drag is still changing.
    m_selecting = true;
    if (extend) {
        extendSelection(point);
        return;
    }
    m_selectionGranularity = clickCount;
    // A press must land on a page to set an anchor. Beside the pages the anchor stays empty, the
    // selection is cleared, and extendSelection() returns at once for the rest of the drag.
    m_selectionAnchor = textPointAt(point, false);
    if (!m_selectionAnchor) {
        setCurrentSelection(nullptr);
        return;
    }
    const std::shared_ptr<PDFPage> &page = m_selectionAnchor->page;
    const QPointF pagePoint = convertPointToPage(point, page.get());
    if (clickCount == 2)
        setCurrentSelection(page->selectionForWordAtPoint(pagePoint));
    else if (clickCount >= 3)
        setCurrentSelection(page->selectionForLineAtPoint(pagePoint));
    else
        setCurrentSelection(nullptr);
}

// Builds the selection anew from the fixed anchor to the pointer on each call, rather than adding
// to the current one, so that dragging back makes it shorter.
void PDFView::extendSelection(const QPointF &point)
{
    if (!m_selectionAnchor)
        return;
    // Unlike the press, the moving end takes the nearest page, so a drag goes on past the edge of
    // the paper.
    const std::optional<TextPoint> end = textPointAt(point, true);
    if (!end)
        return;
    std::shared_ptr<PDFSelection> selection = selectionBetween(*m_selectionAnchor, *end);
    if (m_selectionGranularity > 1) {
        // selectionBetween() gives null when the range holds no characters, as can happen with
        // both ends in one spot; the word or line there still needs a selection to be added to.
        if (!selection)
            selection = std::make_shared<PDFSelection>();
        // Word and line drags take whole words or lines at both ends.
        for (const TextPoint *at : std::initializer_list<const TextPoint *>{&*m_selectionAnchor, &*end}) {
            // The granularity is the click count, 2 for words and otherwise 3 for lines. Units are
            // looked up at both ends, so it makes no difference which way the drag went.
            const auto unit = m_selectionGranularity == 2 ? at->page->selectionForWordAtPoint(at->pagePoint)
                                                          : at->page->selectionForLineAtPoint(at->pagePoint);
            if (unit)
                selection->addSelection(*unit);
        }
    }
    setCurrentSelection(selection);
}

std::optional<PDFView::TextPoint> PDFView::textPointAt(const QPointF &point, bool nearest) const
{
    const std::shared_ptr<PDFPage> page = pageForPoint(point, nearest);
    if (!page)
        return std::nullopt;
    const QPointF pagePoint = convertPointToPage(point, page.get());
    // The index is used as a boundary: selectionBetween() starts at it or stops before it. The
    // point is kept too, because words and lines are looked up by position and not by index.
    return TextPoint{page, page->textLayout()->characterIndexNearestPoint(pagePoint), pagePoint};
}

std::shared_ptr<PDFSelection> PDFView::selectionBetween(const TextPoint &from, const TextPoint &to) const
{
    const int fromPage = indexOf(from.page.get()), toPage = indexOf(to.page.get());
    if (fromPage < 0 || toPage < 0)
        return nullptr;
    // An upward or leftward drag puts the anchor last, so the ends are swapped to keep the lengths
    // below from going negative. From 40 back to 10 on one page gives location 10 and length 30.
    const bool forward = fromPage < toPage || (fromPage == toPage && from.index <= to.index);
    const TextPoint &start = forward ? from : to;
    const TextPoint &end = forward ? to : from;
    const int first = std::min(fromPage, toPage), last = std::max(fromPage, toPage);
    auto selection = std::make_shared<PDFSelection>();
    for (int index = first; index <= last; ++index) {
        const std::shared_ptr<PDFPage> page = m_document->pageAtIndex(index);
        // From index 40 on page 2 to index 10 on page 4, page 2 gives 40 to its end, page 3 gives
        // all its characters, and page 4 gives 0 to 9.
        const int location = index == first ? start.index : 0;
        const int stop = index == last ? end.index : page->numberOfCharacters();
        if (const auto part = page->selectionForRange(location, stop - location))
            selection->addSelection(*part);
    }
    // Null stands for an empty result, so callers need to test only the pointer.
    return selection->isEmpty() ? nullptr : selection;
}

std::shared_ptr<PDFAnnotation> PDFView::annotationAt(const QPointF &point) const
{
    const std::shared_ptr<PDFPage> page = pageForPoint(point, false);
    if (!page || !page->displaysAnnotations())
        return nullptr;
    const std::shared_ptr<PDFAnnotation> annotation = page->annotationAtPoint(convertPointToPage(point, page.get()));
    // An annotation that is not displayed counts as absent, so it takes no clicks and does not
    // change the cursor.
    return annotation && annotation->shouldDisplay() ? annotation : nullptr;
}

// The kind test here is what makes the unchecked cast in followLink() valid for links that come
// from a mouse press.
std::shared_ptr<PDFAnnotation> PDFView::linkAt(const QPointF &point) const
{
    std::shared_ptr<PDFAnnotation> annotation = annotationAt(point);
    return annotation && annotation->kind() == PDFAnnotation::Kind::Link ? annotation : nullptr;
}

// Collects flags instead of choosing one area: a link over text yields the page, text, annotation
// and link flags together.
PDFAreaOfInterest PDFView::areaOfInterestForMouse(const QPointF &point) const
{
    const std::shared_ptr<PDFPage> page = pageForPoint(point, false);
    if (!page)
        return kPDFNoArea;
    PDFAreaOfInterest area = kPDFPageArea;
    const QPointF pagePoint = convertPointToPage(point, page.get());
    const std::shared_ptr<const PDFPageText> text = page->textLayout();
    const int index = text->characterIndexNearestPoint(pagePoint);
    // The index lies between two characters, so at boundary 5 the pointer may be over character 4
    // or 5. At boundary 0 the first candidate is -1, which characterBounds() has to accept.
    for (int candidate : {index - 1, index}) {
        if (text->characterBounds(candidate).contains(pagePoint))
            area |= kPDFTextArea;
    }
    if (const std::shared_ptr<PDFAnnotation> annotation = annotationAt(point)) {
        area |= kPDFAnnotationArea;
        switch (annotation->kind()) {
        case PDFAnnotation::Kind::Link:
            area |= kPDFLinkArea;
            break;
        case PDFAnnotation::Kind::TextWidget:
            area |= kPDFControlArea | kPDFTextFieldArea;
            break;
        case PDFAnnotation::Kind::ButtonWidget:
        case PDFAnnotation::Kind::ChoiceWidget:
            area |= kPDFControlArea;
            break;
        case PDFAnnotation::Kind::Text:
            area |= kPDFIconArea;
            break;
        case PDFAnnotation::Kind::Popup:
            area |= kPDFPopupArea;
            break;
        default:
            break;
        }
    }
    return area;
}

PDFAreaOfInterest PDFView::areaOfInterestForMouse(const QMouseEvent *event) const
{
    return areaOfInterestForMouse(event->position());
}

// Takes the first target that is present: a destination, then a valid URL, then the action. The
// cast is unchecked, so the annotation must be a link.
void PDFView::followLink(const std::shared_ptr<PDFAnnotation> &annotation)
{
    const auto link = std::static_pointer_cast<PDFAnnotationLink>(annotation);
    if (link->destination())
        goToDestination(link->destination());
    else if (link->URL().isValid())
        openURL(link->URL());
    else if (link->mouseUpAction())
        performAction(link->mouseUpAction());
}

// A document's links reach the desktop only for the web and mail: a file:
// or other local address could make the desktop launch a program the
// document's author chose.
void PDFView::openURL(const QUrl &url)
{
    static const QStringList openedSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                              QStringLiteral("ftp"), QStringLiteral("mailto")};
    // The order matters: a scheme outside the list returns before the desktop is asked. Such links
    // are ignored silently, so the message below appears only when a listed scheme failed to open.
    if (!openedSchemes.contains(url.scheme(), Qt::CaseInsensitive) || QDesktopServices::openUrl(url))
        return;
    const QString address = url.toDisplayString();
    const QString message =
        url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
            ? tr("The link to “%1” could not be opened: no mail program is set up on this computer.").arg(address)
            : tr("The link to “%1” could not be opened: no web browser is set up on this computer.").arg(address);
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), message,
                                QMessageBox::Ok, window());
    // open() returns at once and leaves the box on screen, so the box must outlive this function
    // and delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void PDFView::openRemoteGoTo(const std::shared_ptr<PDFAction> &) {}

void PDFView::performAction(const std::shared_ptr<PDFAction> &action)
{
    if (!action)
        return;
    // Each cast below is chosen by kind() alone, so an action's kind and its class must agree.
    switch (action->kind()) {
    case PDFAction::Kind::GoTo:
        goToDestination(std::static_pointer_cast<PDFActionGoTo>(action)->destination());
        break;
    case PDFAction::Kind::URL:
        openURL(std::static_pointer_cast<PDFActionURL>(action)->URL());
        break;
    case PDFAction::Kind::RemoteGoTo:
        openRemoteGoTo(action);
        break;
    case PDFAction::Kind::Named:
        switch (std::static_pointer_cast<PDFActionNamed>(action)->name()) {
        case kPDFActionNamedNextPage:
            goToNextPage();
            break;
        case kPDFActionNamedPreviousPage:
            goToPreviousPage();
            break;
        case kPDFActionNamedFirstPage:
            goToFirstPage();
            break;
        case kPDFActionNamedLastPage:
            goToLastPage();
            break;
        case kPDFActionNamedGoBack:
            goBack();
            break;
        case kPDFActionNamedGoForward:
            goForward();
            break;
        case kPDFActionNamedZoomIn:
            zoomIn();
            break;
        case kPDFActionNamedZoomOut:
            zoomOut();
            break;
        default: // printing, finding and asking for a page belong to the window
            break;
        }
        break;
    case PDFAction::Kind::ResetForm: // the view shows no form fields to reset
        break;
    }
}

void PDFView::setCurrentSelection(const std::shared_ptr<PDFSelection> &selection)
{
    // Clearing when nothing is selected changes nothing, so plain clicks on a page do not set off
    // a repaint or notifications.
    if (!selection && !m_currentSelection)
        return;
    // An empty selection is stored as null, so painting and canCopy() can take a non-null pointer
    // to mean that something was selected.
    m_currentSelection = selection && !selection->isEmpty() ? selection : nullptr;
    // While the mouse drags, the selection is published once it ends.
    if (!m_selecting)
        publishPrimarySelection();
    // The whole viewport is repainted, since the old and the new selection may lie on different
    // pages.
    viewport()->update();
    post(PDFViewSelectionChangedNotification);
    emit selectionChanged();
}

void PDFView::setHighlightedSelections(const QList<std::shared_ptr<PDFSelection>> &selections)
{
    m_highlightedSelections = selections;
    viewport()->update();
}

void PDFView::selectAll()
{
    if (!m_document)
        return;
    // Without an anchor, a later press with Shift starts a new selection instead of extending from
    // a place the user clicked before selecting everything.
    m_selectionAnchor.reset();
    setCurrentSelection(m_document->selectionForEntireDocument());
}

void PDFView::clearSelection()
{
    m_selectionAnchor.reset();
    setCurrentSelection(nullptr);
}

// Guards both copy() and publishPrimarySelection(), so a document that forbids copying does not
// give out its text through the middle button either.
bool PDFView::canCopy() const
{
    return m_currentSelection && m_document && m_document->allowsCopying();
}

void PDFView::copy()
{
    if (canCopy())
        m_copier->copy(*m_currentSelection);
}

// X11 convention: what is selected can be pasted with the middle button.
// The text is made only when another program asks for it.
void PDFView::publishPrimarySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of the new object. With no selection canCopy() is false, so
    // clearing the selection leaves the text published last in place.
    if (canCopy() && clipboard->supportsSelection())
        clipboard->setMimeData(new PDFSelectionMimeData(m_currentSelection), QClipboard::Selection);
}

void PDFView::centerSelectionInVisibleArea()
{
    if (!m_currentSelection || m_currentSelection->pages().isEmpty())
        return;
    const std::shared_ptr<PDFPage> page = m_currentSelection->pages().first();
    // Must come before the conversion below, because going to the rectangle may scroll and so
    // change its view coordinates. A selection over several pages is centred on its part on the
    // first one.
    goToRectOnPage(m_currentSelection->boundsForPage(page.get()), page);
    const QRectF rect = convertRectFromPage(m_currentSelection->boundsForPage(page.get()), page.get());
    const QPointF offset = rect.center() - QRectF(viewport()->rect()).center();
    // The offset is how far the selection's centre is from the viewport's: at y = 700 in a view
    // 600 high it is 400, added to the bar. Scroll bars clamp their value, so near the document's
    // edges the selection may stay off centre.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::lround(offset.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(offset.y())));
}

void PDFView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->key() == Qt::Key_Home) {
        goToFirstPage();
    } else if (event->key() == Qt::Key_End) {
        goToLastPage();
    } else if (event->key() == Qt::Key_Space &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // Space scrolls down and Shift+Space up. With Ctrl, Alt or Meta held the key does not get
        // here and goes to the base class.
        scrollByScreen(!(event->modifiers() & Qt::ShiftModifier));
    } else if ((event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Right) &&
               (m_displayMode == kPDFDisplaySinglePage || m_displayMode == kPDFDisplayTwoUp) &&
               verticalScrollBar()->value() == verticalScrollBar()->maximum()) {
        // Reached only in the modes that show one row, and only at the bottom; before that the
        // base class handles the key. A bar without a range has value and maximum both 0, so the
        // page turns at once.
        goToNextPage();
    } else if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_Left) &&
               (m_displayMode == kPDFDisplaySinglePage || m_displayMode == kPDFDisplayTwoUp) &&
               verticalScrollBar()->value() == 0) {
        goToPreviousPage();
    } else {
        // The base class scrolls or ignores the key, and returning here keeps its decision about
        // accepting the event.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PDFView::scrollByScreen(bool down)
{
    QScrollBar *bar = verticalScrollBar();
    const bool turnsPages = m_displayMode == kPDFDisplaySinglePage || m_displayMode == kPDFDisplayTwoUp;
    // On the last page this test fails, and the page step below has no effect because the bar is
    // already at its maximum.
    if (turnsPages && down && bar->value() == bar->maximum() && canGoToNextPage()) {
        goToNextPage();
    } else if (turnsPages && !down && bar->value() == 0 && canGoToPreviousPage()) {
        goToPreviousPage();
        // Scrolling up continues from the foot of the previous page. The maximum is read after the
        // page change, as the new page can have a different scroll range.
        bar->setValue(bar->maximum());
    } else {
        bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    }
}
