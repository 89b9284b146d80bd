// The view's current page, going to pages and destinations, and the history
// of places gone to.

#include "PDFView.h"

#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

bool isContinuous(PDFDisplayMode mode)
{
    return mode == kPDFDisplaySinglePageContinuous || mode == kPDFDisplayTwoUpContinuous;
}

bool isUnspecified(double value)
{
    return value >= kPDFDestinationUnspecifiedValue;
}

} // namespace

std::shared_ptr<PDFPage> PDFView::currentPage() const
{
    return m_document ? m_document->pageAtIndex(m_currentPage) : nullptr;
}

std::shared_ptr<PDFDestination> PDFView::currentDestination() const
{
    const std::shared_ptr<PDFPage> page = currentPage();
    if (!page)
        return nullptr;
    return std::make_shared<PDFDestination>(page, convertPointToPage(QPointF(0, 0), page.get()));
}

// The caller must have checked the index. It is stored first, so the relayout and the listeners
// find the new page current. History is left to the callers.
void PDFView::setCurrentPageIndex(int index, bool scroll)
{
    const int previous = m_currentPage;
    m_currentPage = index;
    // Pages sharing a row need no new layout: if a row holds pages 2 and 3, going from one to the
    // other skips it.
    if (!isContinuous(m_displayMode) && m_layout.rowStart(index) != m_layout.rowStart(previous))
        relayout(false);
    if (scroll) {
        // Scrolls to the row's top, less the page break margin so the gap above stays in view.
        // Horizontal scroll bar pixels divided by the scale keep that axis where it is.
        const QRectF rect = m_layout.pageRect(m_layout.rowStart(index));
        const double margin = m_displaysPageBreaks ? PDFViewLayout::pageBreakMargin : 0.0;
        scrollDocumentPointToTop(QPointF(horizontalScrollBar()->value() / viewScale(), rect.top() - margin));
    }
    if (index != previous) {
        post(PDFViewPageChangedNotification);
        emit pageChanged();
    }
}

void PDFView::updateCurrentPageFromScroll()
{
    if (!m_document || !isContinuous(m_displayMode))
        return;
    // The page that fills most of the view is the one being read.
    const QRectF visible(viewToDocument(QPointF(0, 0)), QSizeF(viewport()->size()) / viewScale());
    int best = -1;
    double bestArea = 0;
    for (int index : m_layout.pagesInRect(visible)) {
        const QRectF shown = m_layout.pageRect(index).intersected(visible);
        const double area = shown.width() * shown.height();
        // The small factor keeps rounding from deciding between equal pages side by side: after an
        // area of 50000 the next must exceed 50005, so the earlier page stays.
        if (area > bestArea * 1.0001) {
            bestArea = area;
            best = index;
        }
    }
    if (best >= 0 && best != m_currentPage) {
        m_currentPage = best;
        post(PDFViewPageChangedNotification);
        emit pageChanged();
    }
}

void PDFView::goToPageIndex(int index)
{
    if (!m_document || index < 0 || index >= m_document->pageCount())
        return;
    pushHistory();
    setCurrentPageIndex(index, true);
}

void PDFView::goToPage(const std::shared_ptr<PDFPage> &page)
{
    goToPageIndex(indexOf(page.get()));
}

void PDFView::goToDestination(const std::shared_ptr<PDFDestination> &destination)
{
    const std::shared_ptr<PDFPage> page = destination ? destination->page() : nullptr;
    const int index = indexOf(page.get());
    if (index < 0)
        return;
    // The entry is taken before the zoom changes what is at the top left. It records no scale, so
    // going back keeps the destination's zoom.
    pushHistory();
    if (!isUnspecified(destination->zoom()) && destination->zoom() > 0)
        setScaleFactor(destination->zoom());
    HistoryEntry entry{page, destination->point()};
    goToHistoryEntry(entry);
}

void PDFView::goToRectOnPage(const QRectF &rect, const std::shared_ptr<PDFPage> &page)
{
    const int index = indexOf(page.get());
    if (index < 0)
        return;
    // The row has to be laid out before the rectangle is converted, as its place in the view
    // depends on the layout.
    if (!isContinuous(m_displayMode) && m_layout.rowStart(index) != m_layout.rowStart(m_currentPage))
        setCurrentPageIndex(index, false);
    const QRectF target = convertRectFromPage(rect, page.get());
    const QRect view = viewport()->rect();
    // Scroll as little as needed; centre what does not fit.
    auto delta = [](double low, double high, double viewLow, double viewHigh) {
        // In a view from 0 to 599, a target from 550 to 650 scrolls by 51. One from 100 to 900
        // does not fit and scrolls by 500 - 299.5 = 200.5, later rounded to 201.
        if (high - low > viewHigh - viewLow)
            return (low + high) / 2 - (viewLow + viewHigh) / 2;
        if (low < viewLow)
            return low - viewLow;
        if (high > viewHigh)
            return high - viewHigh;
        return 0.0;
    };
    const double dx = delta(target.left(), target.right(), view.left(), view.right());
    const double dy = delta(target.top(), target.bottom(), view.top(), view.bottom());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(std::lround(dx)));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + int(std::lround(dy)));
}

// Compares rows, not pages: on the second page of the first row this is false.
bool PDFView::canGoToFirstPage() const
{
    return m_document && m_document->pageCount() > 0 && m_layout.rowStart(m_currentPage) > 0;
}

bool PDFView::canGoToLastPage() const
{
    return m_document && m_document->pageCount() > 0 &&
           m_layout.rowStart(m_currentPage) != m_layout.rowStart(m_document->pageCount() - 1);
}

bool PDFView::canGoToNextPage() const
{
    return m_document && m_document->pageCount() > 0 && m_layout.nextRowStart(m_currentPage) >= 0;
}

bool PDFView::canGoToPreviousPage() const
{
    return m_document && m_document->pageCount() > 0 && m_layout.previousRowStart(m_currentPage) >= 0;
}

void PDFView::goToFirstPage()
{
    if (canGoToFirstPage())
        goToPageIndex(0);
}

// Lands on the first page of the last row, so with pages 4 and 5 in that row it goes to 4.
void PDFView::goToLastPage()
{
    if (canGoToLastPage())
        goToPageIndex(m_layout.rowStart(m_document->pageCount() - 1));
}

void PDFView::goToNextPage()
{
    if (canGoToNextPage())
        goToPageIndex(m_layout.nextRowStart(m_currentPage));
}

void PDFView::goToPreviousPage()
{
    if (canGoToPreviousPage())
        goToPageIndex(m_layout.previousRowStart(m_currentPage));
}

PDFView::HistoryEntry PDFView::historyEntry() const
{
    const std::shared_ptr<PDFPage> page = currentPage();
    return {page, page ? convertPointToPage(QPointF(0, 0), page.get()) : QPointF()};
}

// A new move drops the forward places. Without a current page neither list changes.
void PDFView::pushHistory()
{
    if (!currentPage())
        return;
    m_back.append(historyEntry());
    m_forward.clear();
}

// The entry holds its page weakly, so one whose page is gone or no longer in the document leaves
// the view as it is.
void PDFView::goToHistoryEntry(const HistoryEntry &entry)
{
    const std::shared_ptr<PDFPage> page = entry.page.lock();
    const int index = indexOf(page.get());
    if (index < 0)
        return;
    if (!isContinuous(m_displayMode) && m_layout.rowStart(index) != m_layout.rowStart(m_currentPage))
        setCurrentPageIndex(index, false);
    // The page point goes to the top left of the view; a coordinate left
    // unspecified keeps the scroll position on that axis or the page's top.
    const QRectF pageRect = m_layout.pageRect(index);
    const QSizeF size = page->sizeForBox(m_displayBox);
    // The top left corner of the shown box, mapped back to page coordinates, stands in for a
    // missing coordinate. Its y is the height because y runs upwards.
    const QPointF defaults = page->transformForBox(m_displayBox).inverted().map(QPointF(0, size.height()));
    const QPointF point(isUnspecified(entry.point.x()) ? defaults.x() : entry.point.x(),
                        isUnspecified(entry.point.y()) ? defaults.y() : entry.point.y());
    const QPointF inPage = page->transformForBox(m_displayBox).map(point);
    // Page y runs up and document y down: with the page's bottom at 892, a y of 700 lands at 192.
    QPointF documentPoint(pageRect.left() + inPage.x(), pageRect.bottom() - inPage.y());
    if (isUnspecified(entry.point.x()))
        documentPoint.setX(horizontalScrollBar()->value() / viewScale());
    scrollDocumentPointToTop(documentPoint);
    // Set after scrolling, so the requested page becomes current even when it cannot reach the
    // top. If setCurrentPageIndex already announced it, previous equals index and nothing is
    // posted twice.
    const int previous = m_currentPage;
    m_currentPage = index;
    if (previous != index) {
        post(PDFViewPageChangedNotification);
        emit pageChanged();
    }
}

void PDFView::goBack()
{
    if (m_back.isEmpty())
        return;
    // With A and B behind and the view at C, this leaves A behind and C ahead, and shows B.
    m_forward.append(historyEntry());
    goToHistoryEntry(m_back.takeLast());
}

void PDFView::goForward()
{
    if (m_forward.isEmpty())
        return;
    // Appended directly, because pushHistory would clear the forward list being walked.
    m_back.append(historyEntry());
    goToHistoryEntry(m_forward.takeLast());
}
