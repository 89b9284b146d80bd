/*
 * Lets the user draw, resize, move and delete rectangular areas on PDF pages, and shows them by
 * dimming the page around them. One list of areas serves all pages of the range; it is kept
 * without the even page offset, which is added for drawing and taken off the pointer for hit tests
 * and drags. A drag runs through beginDrag(), dragTo() and endDrag(), and m_dragPage is set only
 * while it lasts. The list is replaced through changeAreas(), which keeps the active index valid;
 * only dragTo() writes an area in place.
 */
#include "view/OVTextBasedAutomationsView.h"

#include "automation/OVAreaColumns.h"
#include "automation/OVAreaTextLines.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "view/OVCursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// How far from a corner or an edge the pointer still grabs it.
constexpr double kGrab = 6;
// The dimmed part of the page stops short of its edges.
constexpr double kPageInset = 2;
const QColor kDimming(0, 0, 0, int(0.12 * 255));

// Compares with 0 instead of asking for more than 0, because an area turned over during a drag has
// negative sides and must still be drawn and grabbed.
bool hasSize(const QRectF &rect)
{
    return rect.width() != 0 && rect.height() != 0;
}

QRectF around(const QPointF &point)
{
    return QRectF(point.x() - kGrab, point.y() - kGrab, 2 * kGrab, 2 * kGrab);
}

QRectF spanning(const QPointF &a, const QPointF &b)
{
    return QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

} // namespace

OVTextBasedAutomationsView::OVTextBasedAutomationsView(QWidget *parent) : PDFView(parent)
{
    setDisplayBox(PDFDisplayBox::Media);
    // Without tracking, moves with no button down would not arrive, and viewportEvent() could not
    // update the cursor.
    viewport()->setMouseTracking(true);
}

void OVTextBasedAutomationsView::setInterestingRects(const QList<QRectF> &rects)
{
    changeAreas(rects, rects.isEmpty() ? kNoArea : int(rects.size()) - 1);
}

void OVTextBasedAutomationsView::setActiveRectIndex(int index)
{
    // An index outside the list means no active area; it is not clamped to the nearest one.
    m_activeIndex = index >= 0 && index < m_rects.size() ? index : kNoArea;
    viewport()->update();
}

QRectF OVTextBasedAutomationsView::interestingRect() const
{
    if (m_rects.isEmpty())
        return {};
    return m_rects.value(m_activeIndex, m_rects.first());
}

void OVTextBasedAutomationsView::setPageRange(int from, int to)
{
    m_fromPage = from;
    m_toPage = to;
    viewport()->update();
}

void OVTextBasedAutomationsView::setEvenPageOffset(double offset)
{
    m_evenPageOffset = offset;
    viewport()->update();
}

bool OVTextBasedAutomationsView::showsAreasOn(const PDFPage &page) const
{
    // The range counts pages from 1 and includes both ends. Without a document the number is 0,
    // below any range that starts at 1.
    const int number = document() ? document()->indexForPage(&page) + 1 : 0;
    return number >= m_fromPage && number <= m_toPage;
}

double OVTextBasedAutomationsView::offsetOn(const PDFPage &page) const
{
    const int index = document() ? document()->indexForPage(&page) : 0;
    // Indexes count from 0, so an odd index is an even page number.
    return index % 2 == 1 ? m_evenPageOffset : 0;
}

QList<QRectF> OVTextBasedAutomationsView::areasShownOnPage(const PDFPage &page) const
{
    QList<QRectF> shown;
    if (!showsAreasOn(page))
        return shown;
    for (const QRectF &rect : m_rects) {
        if (hasSize(rect))
            shown.append(rect.translated(offsetOn(page), 0));
    }
    return shown;
}

void OVTextBasedAutomationsView::drawPagePost(const PDFPage *page, QPainter *painter)
{
    const QList<QRectF> shown = areasShownOnPage(*page);
    // A page with no areas to show stays undimmed; going on would dim it all over.
    if (shown.isEmpty())
        return;
    QPainterPath path;
    // The odd-even rule cuts the areas out of the page rectangle, so they stay clear while the
    // rest is dimmed.
    path.setFillRule(Qt::OddEvenFill);
    const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
    path.addRect(media.adjusted(kPageInset, kPageInset, -kPageInset, -kPageInset));
    for (const QRectF &rect : shown)
        path.addRect(rect.normalized());
    painter->fillPath(path, kDimming);
    if (m_activeIndex != kNoArea && hasSize(m_rects[m_activeIndex])) {
        painter->setPen(QPen(Qt::darkGray, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_rects[m_activeIndex].translated(offsetOn(*page), 0).normalized());
    }
}

// Areas are tried in list order and the first hit wins, so an earlier area answers where two
// overlap. Within an area the corners come before the edges, because their zones overlap: for an
// area at (100, 100) of 200 × 50, the point (298, 148) lies in both the TopRight square and the
// Top strip and counts as TopRight. Page y points up, so Top is at y + h.
OVTextBasedAutomationsView::Element OVTextBasedAutomationsView::elementForPoint(const QPointF &point,
                                                                                const PDFPage &page,
                                                                                int *rectIndex) const
{
    const QPointF p = point - QPointF(offsetOn(page), 0);
    for (int index = 0; index < m_rects.size(); ++index) {
        const QRectF &r = m_rects[index];
        if (!hasSize(r))
            continue;
        const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
        const std::pair<QRectF, Element> zones[] = {
            {around({x, y + h}), TopLeft},
            {around({x + w, y + h}), TopRight},
            {around({x + w, y}), BottomRight},
            {around({x, y}), BottomLeft},
            {QRectF(x, y + h - kGrab, w, 2 * kGrab).normalized(), Top},
            {QRectF(x + w - kGrab, y, 2 * kGrab, h).normalized(), Right},
            {QRectF(x, y - kGrab, w, 2 * kGrab).normalized(), Bottom},
            {QRectF(x - kGrab, y, 2 * kGrab, h).normalized(), Left},
        };
        Element found = Nothing;
        for (const auto &[zone, element] : zones) {
            if (zone.contains(p)) {
                found = element;
                break;
            }
        }
        if (found == Nothing && p == r.center())
            found = Centre;
        if (found == Nothing && r.normalized().contains(p))
            found = Inside;
        if (found != Nothing) {
            if (rectIndex)
                *rectIndex = index;
            return found;
        }
    }
    if (rectIndex)
        *rectIndex = kNoArea;
    return Nothing;
}

const QCursor &OVTextBasedAutomationsView::cursorForElement(int element)
{
    // A static keeps the returned reference valid. It sits inside the function because a QCursor
    // may only be made once the application object exists.
    static const QCursor arrow(Qt::ArrowCursor);
    switch (element) {
    case TopLeft:
    case TopRight:
    case BottomRight:
    case BottomLeft:
        return OVCursors::cursor(OVCursors::ResizeAllDirections);
    case Top:
    case Bottom:
        return OVCursors::cursor(OVCursors::ResizeVertically);
    case Left:
    case Right:
        return OVCursors::cursor(OVCursors::ResizeHorizontally);
    default:
        return arrow;
    }
}

void OVTextBasedAutomationsView::beginDrag(const QPointF &point, const std::shared_ptr<PDFPage> &page, bool adding)
{
    m_dragPage = page;
    // Areas are kept without the offset: the drag works in their points.
    const QPointF p = point - QPointF(offsetOn(*page), 0);
    m_mouseDownPoint = m_previousMousePoint = p;
    int index = kNoArea;
    m_dragElement = elementForPoint(point, *page, &index);
    // A press on empty page starts an area of no size that the drag then spans, and without adding
    // it replaces all the others. m_dragElement stays Nothing, which resizedActiveRect() takes as
    // drawing a new area. A press on an existing area only makes it active, whatever adding says.
    if (m_dragElement == Nothing) {
        QList<QRectF> rects = adding ? m_rects : QList<QRectF>();
        rects.append(QRectF(p, QSizeF(0, 0)));
        changeAreas(rects, int(rects.size()) - 1);
    } else {
        setActiveRectIndex(index);
    }
}

// Each handle moves its own sides and leaves the opposite ones fixed. Sides may come out negative:
// dragging Left of an area at x 100, 200 wide, to 120 gives a width of 180, and to 320 a width of
// -20. endDrag() turns such areas the right way round.
QRectF OVTextBasedAutomationsView::resizedActiveRect(const QPointF &c) const
{
    const QRectF r = m_rects[m_activeIndex];
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QPointF &p = m_previousMousePoint;
    switch (m_dragElement) {
    case Nothing:
        return spanning(m_mouseDownPoint, c);
    case TopLeft:
        return QRectF(c.x(), y, x + w - c.x(), c.y() - y);
    case Top:
        return QRectF(x, y, w, c.y() - y);
    case TopRight:
        return QRectF(x, y, c.x() - x, c.y() - y);
    case Right:
        return QRectF(x, y, c.x() - x, h);
    case BottomRight:
        return QRectF(x, c.y(), c.x() - x, y + h - c.y());
    case Bottom:
        return QRectF(x, c.y(), w, y + h - c.y());
    case BottomLeft:
        return QRectF(c.x(), c.y(), x + w - c.x(), y + h - c.y());
    case Left:
        return QRectF(c.x(), y, x + w - c.x(), h);
    case Inside:
        // Moves by the step since the last mouse point, not since the press, because r already
        // holds the earlier steps.
        return r.translated(c - p);
    default:
        return r;
    }
}

void OVTextBasedAutomationsView::dragTo(const QPointF &point)
{
    if (!m_dragPage || m_activeIndex == kNoArea)
        return;
    const QPointF c = point - QPointF(offsetOn(*m_dragPage), 0);
    m_rects[m_activeIndex] = resizedActiveRect(c);
    // Has to follow the resize, which still needs the previous point to work out the step.
    m_previousMousePoint = c;
    viewport()->update();
}

void OVTextBasedAutomationsView::endDrag(const QPointF &point, bool keepAsDrawn)
{
    if (!m_dragPage)
        return;
    dragTo(point);
    // An edge dragged past its opposite turns the area over; a click leaves
    // an area of no size, which would read nothing.
    QList<QRectF> rects;
    for (const QRectF &rect : std::as_const(m_rects)) {
        if (hasSize(rect))
            rects.append(rect.normalized());
    }
    // Once an area has been dropped the old index may point elsewhere, so the last area left
    // becomes active. With none left this gives -1, which changeAreas() turns into kNoArea.
    const int active = rects.size() == m_rects.size() ? m_activeIndex : int(rects.size()) - 1;
    changeAreas(rects, active);
    if (!keepAsDrawn)
        normalizeRects();
    m_dragPage.reset();
    m_dragElement = Nothing;
}

void OVTextBasedAutomationsView::removeActiveArea()
{
    if (m_activeIndex == kNoArea)
        return;
    QList<QRectF> rects = m_rects;
    rects.removeAt(m_activeIndex);
    // The area before the removed one becomes active: removing index 2 activates 1, and removing 0
    // activates the new first area.
    changeAreas(rects, rects.isEmpty() ? kNoArea : std::max(m_activeIndex - 1, 0));
}

void OVTextBasedAutomationsView::removeAllAreas()
{
    changeAreas({}, kNoArea);
}

void OVTextBasedAutomationsView::normalizeRects()
{
    const std::shared_ptr<PDFPage> page = currentPage();
    if (!page || m_rects.size() < 2)
        return;
    // The active index is passed on unchanged; if fewer areas come back and it no longer fits,
    // changeAreas() leaves none active.
    changeAreas(OVAreaTextLines::normalizedAreas(m_rects, *page), m_activeIndex);
}

bool OVTextBasedAutomationsView::detectColumns(double gap)
{
    const std::shared_ptr<PDFPage> page = currentPage();
    if (!page || m_rects.size() != 1)
        return false;
    const QRectF area = m_rects.first();
    const int index = document()->indexForPage(page.get());
    const int number = index + 1;
    double neighbourStart = 0;
    if (m_toPage > m_fromPage) {
        // Compares with the next page, or with the one before at the end of the range: in a range
        // of 1 to 4, page 4 is compared with page 3.
        const int neighbour = number < m_toPage ? number + 1 : number - 1;
        if (const auto other = document()->pageAtIndex(neighbour - 1))
            neighbourStart = OVAreaColumns::textStart(area, *other);
    }
    const double start = OVAreaColumns::textStart(area, *page);
    const bool odd = index % 2 == 1;
    // The offset is the text start of the even page less that of the odd one, whichever of the two
    // is current. With text at 80 on page 2 and at 72 on page 3, it is 8 from either page.
    const double offset = odd ? start - neighbourStart : neighbourStart - start;
    const QList<QRectF> columns = OVAreaColumns::columns(area, *page, gap, odd ? offset : 0);
    // Leaves the areas and the offset as they were, and no signal goes out.
    if (columns.isEmpty())
        return false;
    changeAreas(columns, 0);
    setEvenPageOffset(offset);
    emit evenPageOffsetDetected(offset);
    return true;
}

void OVTextBasedAutomationsView::changeAreas(const QList<QRectF> &rects, int activeIndex)
{
    // Taken before the list changes, so that the signal goes out only when the answer really
    // differs. By then the areas and the index are both set, and a slot sees the new state.
    const bool could = canAutoDetect();
    m_rects = rects;
    m_activeIndex = activeIndex >= 0 && activeIndex < m_rects.size() ? activeIndex : kNoArea;
    if (could != canAutoDetect())
        emit canAutoDetectChanged();
    viewport()->update();
}

QPointF OVTextBasedAutomationsView::pagePointFor(const QPointF &viewPoint, const PDFPage &page) const
{
    return convertPointToPage(viewPoint, &page);
}

void OVTextBasedAutomationsView::mouseDown(const QMouseEvent *event, int)
{
    const std::shared_ptr<PDFPage> page = pageForPoint(event->position(), true);
    if (!page)
        return;
    // Shift adds an area to those there are, as Caps Lock did where the
    // keyboard's lock state could be read.
    beginDrag(pagePointFor(event->position(), *page), page, event->modifiers() & Qt::ShiftModifier);
}

void OVTextBasedAutomationsView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragPage && (event->buttons() & Qt::LeftButton)) {
        // The point is converted for the page of the press even when the pointer has left it, so
        // one drag stays in one coordinate space.
        dragTo(pagePointFor(event->position(), *m_dragPage));
        event->accept();
        return;
    }
    PDFView::mouseMoveEvent(event);
}

void OVTextBasedAutomationsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragPage && event->button() == Qt::LeftButton) {
        // Alt counts at the release, not at the press: held then, it skips normalizeRects() and
        // keeps the areas as drawn.
        endDrag(pagePointFor(event->position(), *m_dragPage), event->modifiers() & Qt::AltModifier);
        event->accept();
        return;
    }
    PDFView::mouseReleaseEvent(event);
}

bool OVTextBasedAutomationsView::viewportEvent(QEvent *event)
{
    const bool handled = PDFView::viewportEvent(event);
    if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton) {
            const std::shared_ptr<PDFPage> page = pageForPoint(mouse->position(), false);
            const Element element = page ? elementForPoint(pagePointFor(mouse->position(), *page), *page) : Nothing;
            // Set after the base class has handled the move, so this cursor has the last word.
            // With a button down it is left alone, and a drag keeps the cursor it began with.
            viewport()->setCursor(cursorForElement(element));
        }
    }
    return handled;
}

void OVTextBasedAutomationsView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        removeActiveArea();
    } else if (event->key() == Qt::Key_Escape && !m_rects.isEmpty()) {
        // Escape works in two stages: the first press clears the areas, and the next, with none
        // left, goes to the base class, whose decision to accept the event stands.
        removeAllAreas();
    } else if (event->key() == Qt::Key_Escape) {
        PDFView::keyPressEvent(event);
        return;
    } else {
        // Other keys are not the preview's to handle: they reach the sheet.
        event->ignore();
        return;
    }
    event->accept();
}

#include "moc_OVTextBasedAutomationsView.cpp"
