// The view's arrangement: document, display modes, zoom, layout, scrolling
// and the conversions between view and page points.

#include "PDFView.h"

#include "PDFDeferredAnnotations.h"
#include "PDFPageRenderCache.h"
#include "PDFSelectionCopier.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFAppearanceRenderings.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFSource.h"

#include <QElapsedTimer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZoomStep = 1.4142135623730951; // two steps double the size
// willChangeScaleFactor() clamps to this range, so a subclass overriding that hook can allow other
// scales.
constexpr double kMinimumScale = 0.1;
constexpr double kMaximumScale = 10.0;
// Enough for the pages of the first screens; the rest is measured while idle.
constexpr std::chrono::milliseconds kMeasuringAtLayout(5);
// The time is checked between pages, so one page that is slow to read can still hold up the event
// loop for longer than this.
constexpr std::chrono::milliseconds kMeasuringSlice(8);

} // namespace

PDFView::PDFView(QWidget *parent)
    : QAbstractScrollArea(parent), m_renderCache(new PDFPageRenderCache(this)),
      m_deferredAnnotations(
          new PDFDeferredAnnotations([this](const PDFPage &page) { annotationsChangedOnPage(&page); }, this)),
      m_appearances(std::make_unique<PDFAppearanceRenderings>()), m_copier(new PDFSelectionCopier(this))
{
    // At 96 dpi this is 1.333 pixels per point. The lower bound keeps viewScale() from starting at
    // zero, since viewToDocument() divides by it.
    m_actualSizeScale = std::max(0.01, logicalDpiY() / 72.0);
    m_measuring.setSingleShot(true);
    // A zero interval lets waiting events be handled before each slice of measuring, so input and
    // painting are not held up by a long document.
    m_measuring.setInterval(0);
    connect(&m_measuring, &QTimer::timeout, this, &PDFView::measureMorePageSizes);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer erases the viewport before a paint, so paintEvent() has to cover every exposed
    // pixel, including the background around the pages.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    connect(m_renderCache, &PDFPageRenderCache::imageReady, viewport(), qOverload<>(&QWidget::update));
    m_appearancesArrived.setSingleShot(true);
    m_appearancesArrived.setInterval(30);
    connect(&m_appearancesArrived, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
}

// Defined here because the header only declares PDFAppearanceRenderings, and the unique_ptr
// holding it needs the complete type to delete it.
PDFView::~PDFView() = default;

void PDFView::post(const QString &name)
{
    NotificationCenter::defaultCenter().post(name, this);
}

// Drops whatever refers to the old document before laying out the new one, and announces the
// change last, so listeners find the new layout in place. Display mode, box and zoom settings
// carry over. Passing the document already shown does nothing; changes within it go through
// layoutDocumentView().
void PDFView::setDocument(PDFDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    m_currentPage = 0;
    m_back.clear();
    m_forward.clear();
    m_currentSelection.reset();
    m_highlightedSelections.clear();
    m_selectionAnchor.reset();
    m_pressedLink.reset();
    m_renderCache->clear();
    m_deferredAnnotations->clear();
    m_appearances->clear();
    // The first page's render process starts while the window comes up.
    if (m_document && m_document->pageCount() > 0)
        m_document->pageAtIndex(0)->source()->prepareRendering();
    // The old position belongs to a page of the previous document, so it is not kept; the scroll
    // bars go to the start instead.
    relayout(false);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    post(PDFViewDocumentChangedNotification);
    emit documentChanged();
    post(PDFViewPageChangedNotification);
    emit pageChanged();
}

void PDFView::setDisplayMode(PDFDisplayMode mode)
{
    // The range test turns away values outside the enumeration, such as one cast from a stored
    // number. It relies on single page being the first mode and two-up continuous the last.
    if (mode == m_displayMode || mode < kPDFDisplaySinglePage || mode > kPDFDisplayTwoUpContinuous)
        return;
    m_displayMode = mode;
    relayout(true);
    post(PDFViewDisplayModeChangedNotification);
    emit displayModeChanged();
}

void PDFView::setDisplaysAsBook(bool asBook)
{
    if (asBook == m_displaysAsBook)
        return;
    m_displaysAsBook = asBook;
    relayout(true);
}

void PDFView::setDisplaysPageBreaks(bool breaks)
{
    if (breaks == m_displaysPageBreaks)
        return;
    m_displaysPageBreaks = breaks;
    relayout(true);
}

void PDFView::setDisplayBox(PDFDisplayBox box)
{
    if (box == m_displayBox)
        return;
    m_displayBox = box;
    // Page sizes depend on the box, and relayout() measures them again from the first page.
    relayout(true);
    post(PDFViewDisplayBoxChangedNotification);
    emit displayBoxChanged();
}

void PDFView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    viewport()->update();
}

double PDFView::willChangeScaleFactor(double scale) const
{
    // A NaN passes through the clamp unchanged; setScaleKeeping() turns it away.
    return std::clamp(scale, kMinimumScale, kMaximumScale);
}

void PDFView::setScaleFactor(double scale)
{
    // Cleared even if the scale stays the same, or the next resize would fit the width again and
    // undo the caller's choice.
    m_autoScales = false;
    setScaleKeeping(scale, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

// Changes the zoom while the document point under anchor, a viewport position, stays where it is
// as far as the scroll ranges allow.
void PDFView::setScaleKeeping(double scale, const QPointF &anchor)
{
    scale = willChangeScaleFactor(scale);
    // Written as a negation so that NaN is refused along with zero and negative scales, which an
    // overridden willChangeScaleFactor() could return.
    if (!(scale > 0) || qFuzzyCompare(scale, m_scaleFactor))
        return;
    // Must be read before m_scaleFactor changes, because the conversion uses the current scale.
    const QPointF documentPoint = viewToDocument(anchor);
    m_scaleFactor = scale;
    keepDocumentPointAt(documentPoint, anchor);
    post(PDFViewScaleChangedNotification);
    emit scaleChanged();
}

void PDFView::keepDocumentPointAt(const QPointF &documentPoint, const QPointF &anchor)
{
    // The ranges come first, as a scroll bar cuts a value down to its current range. For document
    // point (300, 1000), view scale 2 and anchor (400, 300), the bars then go to 200 and 1700.
    updateScrollBars();
    const QPointF offset = documentPoint * viewScale() - anchor;
    // Keeps scrollContentsBy() from working out the current page while only one bar has moved; it
    // is worked out once below, when both are in place.
    m_scrollingToPage = true;
    horizontalScrollBar()->setValue(int(std::lround(offset.x())));
    verticalScrollBar()->setValue(int(std::lround(offset.y())));
    m_scrollingToPage = false;
    updateCurrentPageFromScroll();
    viewport()->update();
}

void PDFView::updateActualSizeScale()
{
    const double scale = logicalDpiY() / 72.0;
    if (!(scale > 0) || qFuzzyCompare(scale, m_actualSizeScale))
        return;
    const QPointF anchor(viewport()->width() / 2.0, viewport()->height() / 2.0);
    const QPointF documentPoint = viewToDocument(anchor);
    m_actualSizeScale = scale;
    // With automatic scaling the fit depends on the resolution, so everything is laid out again;
    // otherwise the zoom factor stays and only the pixels per point change.
    if (m_autoScales)
        relayout(true);
    else
        keepDocumentPointAt(documentPoint, anchor);
}

bool PDFView::event(QEvent *event)
{
    // A window moved to a screen of another resolution.
    if (event->type() == QEvent::ScreenChangeInternal)
        updateActualSizeScale();
    const bool handled = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Show)
        requestRenderingsInView();
    return handled;
}

void PDFView::setAutoScales(bool autoScales)
{
    m_autoScales = autoScales;
    if (autoScales)
        setScaleKeeping(fittingScale(), QPointF(0, 0));
}

double PDFView::fittingScale() const
{
    const double width = m_layout.documentSize().width();
    if (width <= 0)
        return m_scaleFactor;
    // A viewport 800 pixels wide and a layout 600 points wide at 1.333 pixels per point give 800 /
    // 800 = 1.
    return std::max(0.01, viewport()->width() / (width * m_actualSizeScale));
}

bool PDFView::canZoomIn() const
{
    // The small margin keeps rounding from counting as a step. At 8 a step is cut to 10 and still
    // allowed; at 10 it stays 10, so zooming in ends.
    return m_document && willChangeScaleFactor(m_scaleFactor * kZoomStep) > m_scaleFactor * 1.0001;
}

bool PDFView::canZoomOut() const
{
    return m_document && willChangeScaleFactor(m_scaleFactor / kZoomStep) < m_scaleFactor / 1.0001;
}

void PDFView::zoomIn()
{
    if (canZoomIn())
        setScaleFactor(m_scaleFactor * kZoomStep);
}

void PDFView::zoomOut()
{
    if (canZoomOut())
        setScaleFactor(m_scaleFactor / kZoomStep);
}

// A page's size may need its page read from the file, which takes a while
// over thousands of pages. So the layout takes the sizes measured in the time
// allowed, from the first page on, and gives the pages after them the size of
// the last one measured; measuring goes on once the pages in view are drawn,
// and the pages are placed again if a size turns out otherwise.
void PDFView::measurePageSizes(std::chrono::milliseconds allowed)
{
    QElapsedTimer timer;
    timer.start();
    const int count = m_document ? m_document->pageCount() : 0;
    m_pageSizes.resize(count);
    // The first page is measured whatever the time, so there is a real size to assume for the
    // rest. If time runs out after 40 of 1000 pages, indexes 40 to 999 take the size at index 39.
    while (m_measuredPages < count && (m_measuredPages == 0 || timer.nsecsElapsed() < std::chrono::nanoseconds(allowed).count())) {
        m_pageSizes[m_measuredPages] = m_document->pageAtIndex(m_measuredPages)->sizeForBox(m_displayBox);
        ++m_measuredPages;
    }
    const QSizeF assumed = m_measuredPages > 0 ? m_pageSizes[m_measuredPages - 1] : QSizeF();
    std::fill(m_pageSizes.begin() + m_measuredPages, m_pageSizes.end(), assumed);
}

void PDFView::measureMorePageSizes()
{
    const QList<QSizeF> placed = m_pageSizes;
    measurePageSizes(kMeasuringSlice);
    // When the measured sizes match the assumed ones, as in a document of equal pages, nothing is
    // placed again and the next slice is simply scheduled until all pages are known.
    if (m_pageSizes != placed)
        relayout(true);
    else if (m_measuredPages < m_pageSizes.size())
        m_measuring.start();
}

void PDFView::layoutDocumentView()
{
    relayout(true);
}

void PDFView::relayout(bool keepPosition)
{
    // Taken before the layout changes, as a page and a point on it rather than scroll values,
    // which would mean another place once pages move or the scale changes.
    const std::optional<HistoryEntry> position =
        keepPosition && m_document && m_document->pageCount() > 0 ? std::optional(historyEntry()) : std::nullopt;
    const int count = m_document ? m_document->pageCount() : 0;
    // The layout below is built around this index, so it must name a page first. Without pages the
    // range is 0 to 0.
    m_currentPage = std::clamp(m_currentPage, 0, std::max(0, count - 1));
    // Sizes may have changed anywhere; those read already are quick to ask.
    m_measuredPages = 0;
    measurePageSizes(kMeasuringAtLayout);
    m_layout = PDFViewLayout(m_pageSizes, {m_displayMode, m_displaysAsBook, m_displaysPageBreaks, m_currentPage});
    // The fit needs the width of the new layout, and the scroll ranges need the fitted scale, so
    // this sits between the two.
    if (m_autoScales) {
        const double scale = willChangeScaleFactor(fittingScale());
        if (!qFuzzyCompare(scale, m_scaleFactor)) {
            m_scaleFactor = scale;
            post(PDFViewScaleChangedNotification);
            emit scaleChanged();
        }
    }
    updateScrollBars();
    if (position)
        goToHistoryEntry(*position);
    viewport()->update();
}

void PDFView::updateScrollBars()
{
    const QSizeF size = m_layout.documentSize() * viewScale();
    const QSize view = viewport()->size();
    // Rounded up so that the last partial pixel can be reached: 1000.2 pixels in a view of 800
    // scroll from 0 to 201. Content that fits gets a range of 0.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.width())) - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.height())) - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void PDFView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_autoScales)
        relayout(true);
    else
        updateScrollBars();
}

void PDFView::scrollContentsBy(int, int)
{
    if (!m_scrollingToPage)
        updateCurrentPageFromScroll();
    viewport()->update();
}

void PDFView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0) {
            m_autoScales = false;
            // One notch of 120 zooms by about 1.19 and two by 1.41, around the pointer. Finer
            // wheel movements give fractions of a step.
            setScaleKeeping(m_scaleFactor * std::pow(kZoomStep, steps / 2), event->position());
        }
        event->accept();
        return;
    }
    // Pages that are not continuous turn when the wheel goes on past the end.
    QScrollBar *bar = verticalScrollBar();
    const int delta = event->angleDelta().y();
    if ((m_displayMode == kPDFDisplaySinglePage || m_displayMode == kPDFDisplayTwoUp) && delta != 0) {
        // A page that fits the view has a maximum of 0, so it counts as being at its end and turns
        // at once.
        if (delta < 0 && bar->value() == bar->maximum() && canGoToNextPage()) {
            goToNextPage();
            event->accept();
            return;
        }
        if (delta > 0 && bar->value() == 0 && canGoToPreviousPage()) {
            goToPreviousPage();
            // Going backwards enters the previous page at its bottom, so reading continues upwards
            // from there.
            bar->setValue(bar->maximum());
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::wheelEvent(event);
}

// The viewport position of the layout's top left corner. A 600 pixel wide layout in an 800 pixel
// view is centered at 100; a 1000 pixel one scrolled by 150 starts at -150.
QPointF PDFView::documentOrigin() const
{
    const QSizeF size = m_layout.documentSize() * viewScale();
    const double left = std::max(0.0, (viewport()->width() - size.width()) / 2);
    const double top = std::max(0.0, (viewport()->height() - size.height()) / 2);
    return QPointF(left - horizontalScrollBar()->value(), top - verticalScrollBar()->value());
}

QPointF PDFView::viewToDocument(const QPointF &point) const
{
    return (point - documentOrigin()) / viewScale();
}

QPointF PDFView::documentToView(const QPointF &point) const
{
    return point * viewScale() + documentOrigin();
}

int PDFView::indexOf(const PDFPage *page) const
{
    return m_document && page ? m_document->indexForPage(page) : -1;
}

QTransform PDFView::pageToView(const PDFPage *page) const
{
    const QRectF rect = m_layout.pageRect(indexOf(page));
    const QPointF origin = documentOrigin();
    const double s = viewScale();
    // Page space runs upwards from the lower left corner, so y is negated and measured from the
    // page's bottom edge. With scale 2, origin 0 and a page from 10 to 802, page y 0 lands at 1604
    // and y 792 at 20.
    return QTransform(s, 0, 0, -s, origin.x() + rect.left() * s, origin.y() + rect.bottom() * s);
}

QPointF PDFView::convertPointFromPage(const QPointF &point, const PDFPage *page) const
{
    if (indexOf(page) < 0)
        return point;
    // QTransform products apply the left factor first: user space to the display box's page space,
    // then to the view. A null page or one of another document returns the point unchanged.
    return (page->transformForBox(m_displayBox) * pageToView(page)).map(point);
}

QPointF PDFView::convertPointToPage(const QPointF &point, const PDFPage *page) const
{
    if (indexOf(page) < 0)
        return point;
    return (page->transformForBox(m_displayBox) * pageToView(page)).inverted().map(point);
}

QRectF PDFView::convertRectFromPage(const QRectF &rect, const PDFPage *page) const
{
    if (indexOf(page) < 0)
        return rect;
    // The result is the upright bounding rectangle, so on a page turned by 90 degrees width and
    // height change places.
    return (page->transformForBox(m_displayBox) * pageToView(page)).mapRect(rect);
}

QRectF PDFView::convertRectToPage(const QRectF &rect, const PDFPage *page) const
{
    if (indexOf(page) < 0)
        return rect;
    return (page->transformForBox(m_displayBox) * pageToView(page)).inverted().mapRect(rect);
}

QRectF PDFView::pageRectInView(const PDFPage *page) const
{
    const QRectF rect = m_layout.pageRect(indexOf(page));
    if (rect.isEmpty())
        return {};
    return QRectF(documentToView(rect.topLeft()), rect.size() * viewScale());
}

std::shared_ptr<PDFPage> PDFView::pageForPoint(const QPointF &point, bool nearest) const
{
    if (!m_document)
        return nullptr;
    const QPointF documentPoint = viewToDocument(point);
    const int index = nearest ? m_layout.nearestPage(documentPoint) : m_layout.pageAtPoint(documentPoint);
    return index >= 0 ? m_document->pageAtIndex(index) : nullptr;
}

// Near the end of the document the scroll bars stop at their maximum, so the point may stay below
// the top. The ranges must already fit the layout, and the current page is left for the caller to
// set.
void PDFView::scrollDocumentPointToTop(const QPointF &point)
{
    const QPointF offset = point * viewScale();
    m_scrollingToPage = true;
    horizontalScrollBar()->setValue(int(std::lround(offset.x())));
    verticalScrollBar()->setValue(int(std::lround(offset.y())));
    m_scrollingToPage = false;
    viewport()->update();
}

#include "moc_PDFView.cpp"
