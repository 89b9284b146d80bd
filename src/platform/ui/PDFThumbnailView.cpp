/*
 * Shows a document's pages as a scrolling grid of small pictures and keeps a selection among them,
 * in step with a page view. cellRect() and pageAtPoint() map between page indexes and viewport
 * pixels in opposite directions, so they must agree on margin, columns and scroll offset. A change
 * of document or display box reaches documentChanged(), which drops pictures and selection, while
 * reloadPages() carries the selection over to the pages' new places. paintEvent() draws the rows
 * it needs through a render cache of its own and holds back new requests while the page view is
 * rendering.
 */
#include "PDFThumbnailView.h"

#include "PDFDeferredAnnotations.h"
#include "PDFPageRenderCache.h"
#include "PDFView.h"
#include "platform/pdf/PDFAppearanceRenderings.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPadding = 8;
constexpr int kLabelHeight = 18;

} // namespace

PDFThumbnailView::PDFThumbnailView(QWidget *parent)
    : QAbstractScrollArea(parent), m_renderCache(new PDFPageRenderCache(this, 64ll << 20)),
      m_deferredAnnotations(new PDFDeferredAnnotations([this](const PDFPage &) { viewport()->update(); }, this)),
      m_appearances(std::make_unique<PDFAppearanceRenderings>())
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt then leaves the background alone, so paintEvent() has to fill its whole area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_renderCache, &PDFPageRenderCache::imageReady, viewport(), qOverload<>(&QWidget::update));
    // Starting the timer again within its 30 ms puts the repaint off, so a burst of starts costs
    // one paint.
    m_appearancesArrived.setSingleShot(true);
    m_appearancesArrived.setInterval(30);
    connect(&m_appearancesArrived, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
}

PDFThumbnailView::~PDFThumbnailView() = default;

void PDFThumbnailView::setPDFView(PDFView *view)
{
    // The connections are kept one by one because they have different senders and receivers: the
    // last one below runs from the view's render cache to the viewport, and disconnecting the view
    // from this pane would miss it.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_view = view;
    if (view) {
        m_connections.append(connect(view, &PDFView::pageChanged, this, &PDFThumbnailView::followCurrentPage));
        m_connections.append(connect(view, &PDFView::documentChanged, this, &PDFThumbnailView::documentChanged));
        m_connections.append(connect(view, &PDFView::displayBoxChanged, this, &PDFThumbnailView::documentChanged));
        m_connections.append(connect(&view->renderCache(), &PDFPageRenderCache::imageReady, viewport(),
                                     qOverload<>(&QWidget::update)));
    }
    documentChanged();
}

void PDFThumbnailView::documentChanged()
{
    m_renderCache->clear();
    m_deferredAnnotations->clear();
    m_appearances->clear();
    m_deferRequests = true;
    setSelection({});
    m_anchor = -1;
    // The range comes first, as followCurrentPage() sets a scroll value that is clamped to it.
    updateScrollBars();
    followCurrentPage();
    viewport()->update();
}

void PDFThumbnailView::setAllowsMultipleSelection(bool allows)
{
    m_allowsMultipleSelection = allows;
    // The page that stays is the first in selection order, not the lowest: of {5, 2} it is 5.
    if (!allows && m_selected.size() > 1)
        setSelection({m_selected.first()});
}

void PDFThumbnailView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    viewport()->update();
}

int PDFThumbnailView::pageCount() const
{
    // Also 0 without a view or a document, so comparing an index with it guards the later use of
    // m_view.
    return m_view && m_view->document() ? m_view->document()->pageCount() : 0;
}

QSize PDFThumbnailView::cellSize() const
{
    // A thumbnail of 120 by 160 takes a cell of 136 by 194: padding on all sides and the label's
    // height below.
    return m_thumbnailSize + QSize(kPadding * 2, kPadding * 2 + kLabelHeight);
}

int PDFThumbnailView::columns() const
{
    // At least one column, so that dividing by columns() works even in a viewport narrower than a
    // cell.
    return std::max(1, viewport()->width() / cellSize().width());
}

QRect PDFThumbnailView::cellRect(int index) const
{
    const QSize cell = cellSize();
    // Space left over is split between both sides: 3 columns of 136 in 500 pixels leave a margin
    // of 46. Index 7 then sits in row 2, column 1, both counted from 0.
    const int margin = std::max(0, (viewport()->width() - columns() * cell.width()) / 2);
    return QRect(QPoint(margin + index % columns() * cell.width(),
                        index / columns() * cell.height() - verticalScrollBar()->value()),
                 cell);
}

std::shared_ptr<PDFPage> PDFThumbnailView::pageAtPoint(const QPoint &point) const
{
    const QSize cell = cellSize();
    const int margin = std::max(0, (viewport()->width() - columns() * cell.width()) / 2);
    if (point.x() < margin || point.x() >= margin + columns() * cell.width())
        return nullptr;
    const int row = (point.y() + verticalScrollBar()->value()) / cell.height();
    const int index = row * columns() + (point.x() - margin) / cell.width();
    // Integer division rounds towards zero, so without the test on y a point just above the grid
    // would count as row 0. Without a document pageCount() is 0, and this returns before m_view is
    // used.
    if (point.y() + verticalScrollBar()->value() < 0 || index < 0 || index >= pageCount())
        return nullptr;
    return m_view->document()->pageAtIndex(index);
}

QList<std::shared_ptr<PDFPage>> PDFThumbnailView::selectedPages() const
{
    // Keeps the order of m_selected, whereas selectedIndexes() sorts. Both pass over indexes
    // beyond the end, which can remain when pages were removed and reloadPages() has not run yet.
    QList<std::shared_ptr<PDFPage>> pages;
    for (int index : m_selected) {
        if (index < pageCount())
            pages.append(m_view->document()->pageAtIndex(index));
    }
    return pages;
}

QList<int> PDFThumbnailView::selectedIndexes() const
{
    QList<int> indexes;
    for (int index : m_selected) {
        if (index < pageCount())
            indexes.append(index);
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void PDFThumbnailView::selectIndexes(const QList<int> &indexes)
{
    // Drops duplicates and indexes out of range but keeps the order: {5, 2, 5, 99} in a document
    // of 10 pages gives {5, 2} with 5 as the anchor, or {5} alone without multiple selection.
    QList<int> selected;
    for (int index : indexes) {
        if (index >= 0 && index < pageCount() && !selected.contains(index))
            selected.append(index);
    }
    if (!m_allowsMultipleSelection)
        selected = selected.mid(0, 1);
    setSelection(selected);
    m_anchor = selected.isEmpty() ? -1 : selected.first();
    emit selectionChanged();
    viewport()->update();
}

void PDFThumbnailView::setSelection(const QList<int> &indexes)
{
    // Indexes and weak page references are set together, as reloadPages() needs the pages to find
    // a selection whose indexes have shifted. A list that is not empty needs a view with a
    // document. Signalling and repainting are left to the callers.
    m_selected = indexes;
    m_selectedPages.clear();
    for (int index : indexes)
        m_selectedPages.append(m_view->document()->pageAtIndex(index));
}

void PDFThumbnailView::reloadPages()
{
    m_renderCache->clear();
    const QList<int> before = m_selected;
    // Selected pages are found again by identity: one selected at index 3 is kept as 4 after a
    // page was inserted before it.
    QHash<const PDFPage *, int> indexOfPage;
    for (int index = 0; index < pageCount(); ++index)
        indexOfPage.insert(m_view->document()->pageAtIndex(index).get(), index);
    QList<int> kept;
    for (const std::weak_ptr<PDFPage> &selected : std::as_const(m_selectedPages)) {
        if (const auto found = indexOfPage.constFind(selected.lock().get()); found != indexOfPage.cend())
            kept.append(*found);
    }
    // The selected pages went: the pages now in their places are selected.
    if (kept.isEmpty()) {
        for (int index : before) {
            if (index < pageCount())
                kept.append(index);
        }
    }
    setSelection(kept);
    // An anchor past the end would let a Shift-click select indexes that no page has.
    if (m_anchor >= pageCount())
        m_anchor = -1;
    updateScrollBars();
    if (m_selected != before)
        emit selectionChanged();
    viewport()->update();
}

void PDFThumbnailView::updateScrollBars()
{
    // Rounded up: 10 pages in 3 columns take 4 rows, and no pages take 0.
    const int rows = (pageCount() + columns() - 1) / columns();
    verticalScrollBar()->setRange(0, std::max(0, rows * cellSize().height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(cellSize().height() / 4);
}

// The pane may have been hidden or squeezed while the page changed (the
// view in full screen): the current page comes back into sight with it.
void PDFThumbnailView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width can change the number of columns and so the row of a page, so the range is
    // renewed before the current page is scrolled to.
    updateScrollBars();
    followCurrentPage();
}

void PDFThumbnailView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    followCurrentPage();
}

void PDFThumbnailView::followCurrentPage()
{
    const std::shared_ptr<PDFPage> page = m_view ? m_view->currentPage() : nullptr;
    if (!page)
        return;
    const int index = m_view->document()->indexForPage(page.get());
    const QRect cell = cellRect(index);
    // Scrolls no further than needed: a cell starting 40 pixels above the edge at scroll value 300
    // gives 260, and a cell in full sight leaves the value alone.
    if (cell.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.top());
    else if (cell.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + cell.bottom() - viewport()->height());
    // Repaints even if nothing scrolled, since the frame around the current page may have to move.
    viewport()->update();
}

void PDFThumbnailView::mousePressEvent(QMouseEvent *event)
{
    const std::shared_ptr<PDFPage> page = pageAtPoint(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !page) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int index = m_view->document()->indexForPage(page.get());
    QList<int> selected = m_selected;
    if (m_allowsMultipleSelection && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl toggles the page, except that the last selected one stays selected.
        if (selected.contains(index) && selected.size() > 1)
            selected.removeAll(index);
        else if (!selected.contains(index))
            selected.append(index);
        m_anchor = index;
    } else if (m_allowsMultipleSelection && (event->modifiers() & Qt::ShiftModifier) && m_anchor >= 0) {
        // Shift replaces the selection with the run between anchor and click, both included, and
        // leaves the anchor in place: from anchor 3, a click on 6 gives 3 to 6, and one on 1 after
        // that gives 1 to 3.
        selected.clear();
        for (int i = std::min(m_anchor, index); i <= std::max(m_anchor, index); ++i)
            selected.append(i);
    } else {
        // Also reached by a Shift-click with no anchor yet, and by a click with either key when
        // multiple selection is off. Of the three cases, this one alone moves the view to the
        // page.
        selected = {index};
        m_anchor = index;
        m_view->goToPage(page);
    }
    setSelection(selected);
    emit selectionChanged();
    viewport()->update();
    event->accept();
}

void PDFThumbnailView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_backgroundColor);
    // The page being read comes first: while the view waits for its
    // renderings, only pictures made already are shown. A new document's
    // pictures are asked for after the view has painted once.
    const bool mayRequest = !m_deferRequests && !(m_view && m_view->renderCache().isRendering());
    // A paint held back for a new document posts the next one itself; one held back by the view's
    // rendering is followed by the repaint tied to the view's imageReady().
    if (m_deferRequests) {
        m_deferRequests = false;
        QTimer::singleShot(0, viewport(), qOverload<>(&QWidget::update));
    }
    const int count = pageCount();
    if (count > 0) {
        const QSize cell = cellSize();
        const int top = verticalScrollBar()->value() + event->rect().top();
        const int bottom = verticalScrollBar()->value() + event->rect().bottom();
        // Whole rows touching the area are drawn: with cells 194 high in 3 columns, scrolled to
        // 400 in a viewport of 400, rows 2 to 4 give indexes 6 to 14, cut at the last page.
        const int first = std::max(0, top / cell.height() * columns());
        const int last = std::min(count - 1, (bottom / cell.height() + 1) * columns() - 1);
        for (int index = first; index <= last; ++index)
            paintCell(painter, index, mayRequest);
    }
    // Follows the cells, whose painting marks the tiles still wanted. A paint that may not request
    // marks none, so the thumbnails still pending are cancelled and leave the shared pool to the
    // view.
    m_renderCache->cancelUnrequested();
    m_appearances->start(PDFPageRenderCache::renderPool(), m_appearancesArrived,
                         event->rect().contains(viewport()->rect()));
}

void PDFThumbnailView::paintCell(QPainter &painter, int index, bool mayRequest)
{
    const std::shared_ptr<PDFPage> page = m_view->document()->pageAtIndex(index);
    const QRect cell = cellRect(index);
    const PDFDisplayBox box = m_view->displayBox();
    const QSizeF pageSize = page->sizeForBox(box);
    // A page without extent would make the scale below divide by zero; its cell stays empty, label
    // included.
    if (pageSize.isEmpty())
        return;
    // The tighter side decides: a page of 612 by 792 in 120 by 160 gets min(0.196, 0.202), so its
    // picture is 120 wide and about 155 high, centred in the space.
    const double scale = std::min(m_thumbnailSize.width() / pageSize.width(),
                                  m_thumbnailSize.height() / pageSize.height());
    const QSizeF size = pageSize * scale;
    const QRectF picture(cell.left() + (cell.width() - size.width()) / 2,
                         cell.top() + kPadding + (m_thumbnailSize.height() - size.height()) / 2, size.width(),
                         size.height());
    if (m_selected.contains(index)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawRoundedRect(picture.adjusted(-4, -4, 4, 4), 4, 4);
    } else if (page == m_view->currentPage()) {
        // The page being read, framed without being selected.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(picture.adjusted(-4, -4, 4, 4), 4, 4);
    }
    // The shadow goes under the paper, and the paper under the renderings, which are transparent
    // where there is no ink.
    painter.fillRect(picture.translated(2, 2), QColor(0, 0, 0, 50));
    painter.fillRect(picture, Qt::white);
    // Each page as the view draws it (an imposed sheet side with its
    // slots), from the thumbnails' own renderings.
    const PDFView::RenderingPainter rendering = [this, mayRequest](const PDFPage &shown, PDFDisplayBox shownBox,
                                                                   QPainter *pagePainter) {
        const bool contentShown =
            m_renderCache->paint(shown, shownBox, pagePainter, viewport()->rect(), devicePixelRatioF(), mayRequest);
        // Annotations not read yet are left out of this paint; once the content shows, mayDraw()
        // queues their reading, and the viewport is updated afterwards.
        if (shown.displaysAnnotations() && m_deferredAnnotations->mayDraw(shown, contentShown)) {
            const PDFAppearanceRenderings::Scope later(*m_appearances);
            shown.drawAnnotationsWithBox(pagePainter, shownBox);
        }
    };
    painter.save();
    // The clip is given in viewport coordinates, so it is set before the transform. After that,
    // page point (0, 0) falls on the picture's bottom left and y runs upwards.
    painter.setClipRect(picture, Qt::IntersectClip);
    painter.setTransform(QTransform(scale, 0, 0, -scale, picture.left(), picture.bottom()), true);
    // When the view returns false, the page is drawn directly by the same function.
    if (!m_view->drawPageFromRenderings(*page, &painter, rendering))
        rendering(*page, box, &painter);
    painter.restore();
    // Set again because the selected cell's highlight left the painter without a pen, which would
    // make the label invisible.
    painter.setPen(palette().color(QPalette::WindowText));
    // Placed below the full thumbnail height rather than below the picture, so that labels in a
    // row line up whatever the shapes of the pages.
    painter.drawText(QRect(cell.left(), cell.top() + kPadding + m_thumbnailSize.height() + 2, cell.width(),
                           kLabelHeight),
                     Qt::AlignCenter, page->label());
}

#include "moc_PDFThumbnailView.cpp"
