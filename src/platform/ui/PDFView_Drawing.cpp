// Painting the view: the background, each page's paper, its rendering from
// the render cache, its annotations, the selections and the hooks.

#include "PDFView.h"

#include "PDFDeferredAnnotations.h"
#include "PDFPageRenderCache.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAppearanceRenderings.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kHighlightColor(255, 230, 0, 110);

void drawPaper(QPainter &painter, const QRectF &rect, bool shadow)
{
    if (shadow) {
        // A soft edge below and right of the paper, three pixels wide.
        for (int step = 1; step <= 3; ++step) {
            const QColor color(0, 0, 0, 40 - step * 10);
            painter.fillRect(QRectF(rect.right(), rect.top() + step, step, rect.height()), color);
            painter.fillRect(QRectF(rect.left() + step, rect.bottom(), rect.width() - step, step), color);
        }
    }
    painter.fillRect(rect, Qt::white);
}

} // namespace

void PDFView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_backgroundColor);
    if (m_document) {
        const QRectF exposed(viewToDocument(event->rect().topLeft()), QSizeF(event->rect().size()) / viewScale());
        for (int index : m_layout.pagesInRect(exposed))
            paintPage(painter, index, event->rect());
    }
    // A paint of part of the view asks only for the tiles it shows; what
    // else is in view is still wanted, and must not be dropped as if it had
    // been scrolled past.
    if (!event->rect().contains(viewport()->rect()))
        requestRenderingsInView();
    m_renderCache->cancelUnrequested();
    m_appearances->start(PDFPageRenderCache::renderPool(), m_appearancesArrived,
                         event->rect().contains(viewport()->rect()));
    if (m_measuredPages < m_pageSizes.size() && !m_renderCache->isRendering() && !m_measuring.isActive())
        m_measuring.start();
}

void PDFView::paintPage(QPainter &painter, int index, const QRect &exposed)
{
    const std::shared_ptr<PDFPage> page = m_document->pageAtIndex(index);
    const QRectF rect = pageRectInView(page.get());
    drawPaper(painter, rect, m_displaysPageBreaks);
    painter.save();
    painter.setClipRect(rect.intersected(exposed));
    painter.setTransform(pageToView(page.get()));
    // Annotations' appearances are rendered as the content is: off this
    // thread, what is in view.
    const PDFAppearanceRenderings::Scope later(*m_appearances);
    drawPage(page.get(), &painter);
    // Found text and other marks stand apart from the selection in yellow.
    for (const std::shared_ptr<PDFSelection> &selection : std::as_const(m_highlightedSelections)) {
        if (selection)
            drawSelectionOnPage(page, *selection, selection->color().isValid() ? selection->color() : kHighlightColor,
                                &painter);
    }
    if (m_currentSelection)
        drawSelectionOnPage(page, *m_currentSelection, m_currentSelection->color(), &painter);
    drawPagePost(page.get(), &painter);
    painter.restore();
}

void PDFView::drawPage(const PDFPage *page, QPainter *painter)
{
    const bool contentShown = drawRendering(page, painter);
    drawAnnotations(page, painter, contentShown);
}

void PDFView::drawPagePost(const PDFPage *, QPainter *) {}

PDFView::RenderingArea PDFView::renderingArea(const PDFPage *page, const QTransform &toView,
                                              const QRectF &clip) const
{
    // In device pixels: the page's rendering at the view's scale, of which
    // only the tiles in the clip are asked for. The device may be the
    // window's backing store, so a painter's device transform is not used.
    RenderingArea area;
    area.ratio = viewport()->devicePixelRatioF();
    const QTransform toPixels = toView * QTransform::fromScale(area.ratio, area.ratio);
    area.pixelScale = std::sqrt(std::abs(toPixels.determinant()));
    area.pageInPixels = toPixels.mapRect(QRectF(QPointF(0, 0), page->sizeForBox(m_displayBox)));
    area.origin = QPoint(int(std::lround(area.pageInPixels.left())), int(std::lround(area.pageInPixels.top())));
    area.toDevice = QTransform::fromTranslate(area.origin.x(), area.origin.y());
    QRectF shown = area.pageInPixels.intersected(QRectF(QPointF(0, 0), QSizeF(viewport()->size()) * area.ratio))
                       .intersected(QTransform::fromScale(area.ratio, area.ratio).mapRect(clip));
    // A page drawn upside down (a turned slot of an imposed sheet) shows its
    // rendering turned about the page's far corner.
    if (toPixels.m11() < 0 && toPixels.m22() > 0) {
        const QPointF end(std::lround(area.pageInPixels.right()), std::lround(area.pageInPixels.bottom()));
        area.toDevice = QTransform(-1, 0, 0, -1, end.x(), end.y());
        shown = area.toDevice.inverted().mapRect(shown);
        area.origin = QPoint();
    }
    if (!shown.isEmpty())
        area.visible = shown.toAlignedRect().translated(-area.origin);
    return area;
}

// The window is about to appear: the renderings of what it will show are
// asked for now, so that they are drawn while the window is mapped and laid
// out, not after its first paint.
void PDFView::requestRenderingsInView()
{
    if (!m_document)
        return;
    const QRect all = viewport()->rect();
    const QRectF shown(viewToDocument(all.topLeft()), QSizeF(all.size()) / viewScale());
    for (int index : m_layout.pagesInRect(shown)) {
        const std::shared_ptr<PDFPage> page = m_document->pageAtIndex(index);
        const RenderingArea area = renderingArea(page.get(), pageToView(page.get()), all);
        if (!area.visible.isEmpty())
            m_renderCache->tiles(*page, m_displayBox, area.pixelScale, area.visible);
    }
}

bool PDFView::drawRendering(const PDFPage *page, QPainter *painter)
{
    const QRectF clip = painter->hasClipping() ? painter->worldTransform().mapRect(painter->clipBoundingRect())
                                               : QRectF(viewport()->rect());
    const RenderingArea area = renderingArea(page, painter->worldTransform(), clip);
    if (area.visible.isEmpty())
        return false;
    const QList<PDFPageRenderCache::Tile> tiles =
        m_renderCache->tiles(*page, m_displayBox, area.pixelScale, area.visible);
    painter->save();
    painter->resetTransform();
    painter->scale(1 / area.ratio, 1 / area.ratio);
    painter->setTransform(area.toDevice, true);
    QImage fallback;
    bool failed = false;
    bool shown = true;
    for (const PDFPageRenderCache::Tile &tile : tiles) {
        failed = failed || tile.failed;
        const QRect &target = tile.rect;
        if (!tile.image.isNull()) {
            painter->drawImage(target.topLeft(), tile.image);
            continue;
        }
        // Until the tile arrives, an earlier rendering at another zoom.
        if (fallback.isNull())
            fallback = m_renderCache->bestWholePage(*page, m_displayBox, area.pixelScale);
        shown = shown && (tile.failed || !fallback.isNull());
        if (fallback.isNull())
            continue;
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(QPointF(0, 0), area.pageInPixels.size()), fallback);
        painter->restore();
    }
    if (failed) {
        // The page stays blank; the user learns why.
        painter->resetTransform();
        painter->setPen(palette().color(QPalette::PlaceholderText));
        painter->drawText(QRectF(area.pageInPixels.topLeft() / area.ratio, area.pageInPixels.size() / area.ratio),
                          Qt::AlignCenter | Qt::TextWordWrap, tr("This page could not be drawn."));
    }
    painter->restore();
    return shown;
}

void PDFView::drawPlacedPage(const PDFPage &page, PDFDisplayBox box, QPainter *painter)
{
    painter->save();
    painter->setClipRect(QRectF(QPointF(0, 0), page.sizeForBox(box)), Qt::IntersectClip);
    m_renderCache->paint(page, box, painter, viewport()->rect(), viewport()->devicePixelRatioF());
    page.drawAnnotationsWithBox(painter, box);
    painter->restore();
}

bool PDFView::drawPageFromRenderings(const PDFPage &, QPainter *, const RenderingPainter &) const
{
    return false;
}

void PDFView::drawAnnotations(const PDFPage *page, QPainter *painter, bool contentShown)
{
    if (!page->displaysAnnotations() || !m_deferredAnnotations->mayDraw(*page, contentShown))
        return;
    for (const std::shared_ptr<PDFAnnotation> &annotation : page->annotations()) {
        if (annotation->shouldDisplay())
            annotation->drawWithBox(painter, m_displayBox);
    }
}

void PDFView::drawSelectionOnPage(const std::shared_ptr<PDFPage> &page, const PDFSelection &selection,
                                  const QColor &color, QPainter *painter)
{
    // Only this page's part, so that a long selection costs no more to paint
    // than a short one.
    const QList<PDFTextRange> ranges = selection.rangesOnPage(page.get());
    if (ranges.isEmpty())
        return;
    PDFSelection onPage(page, ranges);
    onPage.setColor(color);
    onPage.drawForPageWithBox(painter, page.get(), m_displayBox, hasFocus());
}

void PDFView::annotationsChangedOnPage(const PDFPage *page)
{
    const QRectF rect = pageRectInView(page);
    if (!rect.isEmpty())
        viewport()->update(rect.toAlignedRect().adjusted(-1, -1, 1, 1));
}
