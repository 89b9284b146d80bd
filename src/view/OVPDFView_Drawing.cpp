// The editing view's drawing: each page through the document's layers,
// then the overlays of the view's state.

#include "OVPDFView.h"

#include "OVInspectorSink.h"
#include "OVPageOverlays.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSession.h"
#include "document/ViewState.h"
#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPolyLine.h"

#include <QEvent>
#include <QPainter>

namespace {

// Paints a page's content, drawn as the page shows it.
using ShownContentPainter = std::function<void(const OVPDFPage &shown, QPainter *painter)>;

// page through its layers, its content and a sheet side's slots painted by
// content, the pages placed on it by placedPages.
void drawThroughLayers(const OVPDFPage &page, QPainter *painter, const ShownContentPainter &content,
                       const OVPlacedPagePainter &placedPages)
{
    const auto contentOf = [&content](const OVPDFPage &shown) -> OVPDFPage::ContentPainter {
        return [&content, &shown](QPainter *contentPainter, PDFDisplayBox) { content(shown, contentPainter); };
    };
    OVPDFPage::ContentPainter own = contentOf(page);
    if (const auto *side = dynamic_cast<const OVPDFSheetSide *>(&page)) {
        own = [side, contentOf, ownContent = std::move(own)](QPainter *contentPainter, PDFDisplayBox box) {
            ownContent(contentPainter, box);
            side->drawSlots(contentPainter, contentOf);
        };
    }
    page.drawAll(painter, OVPageDrawingTarget::Screen, own, placedPages);
}

} // namespace

OVOverlayState OVPDFView::overlayStateForPage(const PDFPage &page) const
{
    OVOverlayState state;
    state.viewMode = m_viewMode;
    state.scale = pixelScale();
    state.onScreenDisplayBoxes = settingsContext() ? settingsContext()->session().onScreenDisplayBoxes : 0;
    state.selection = &m_selection;
    state.textBoxBeingEdited = textBoxBeingEdited();
    state.toolArmed = m_trackingCrosshairCursor;
    state.actionType = viewState() && m_trackingCrosshairCursor ? viewState()->currentActionType() : -1;
    state.dragging = m_gesture.dragging;
    state.dragSelectingObjects = m_gesture.dragSelectingObjects;
    state.isMouseDownPage = m_mouseDownPage.get() == &page;
    state.feedbackRect = m_feedbackRect;
    if (state.isMouseDownPage)
        state.freehandPath = m_freehandPath;
    if (m_polyLine && dynamic_cast<const OVPDFPage *>(m_polyLine->page()) == &page)
        state.polyLine = m_polyLine.get();
    if (state.isMouseDownPage) {
        state.mouseDownPagePoint = convertPointToPage(m_mouseDownPoint, &page);
        state.currentMousePagePoint = convertPointToPage(m_currentMousePoint, &page);
    }
    state.polygonSides = m_inspector->polygonSides();
    state.draggingAnnotationIndexLabel = m_gesture.draggingAnnotationIndexLabel;
    state.hoveredAnnotation = m_gesture.hoveredAnnotation;
    state.isPageToSplit = m_pageToSplit.get() == &page;
    state.verticalSplit = m_verticalSplit;
    state.splitPoint = m_pageSplitPoint;
    state.showPageSplitHelpText = m_showPageSplitHelpText;
    return state;
}

bool OVPDFView::viewportEvent(QEvent *event)
{
    // A paint draws all that was asked for before it.
    if (event->type() == QEvent::Paint)
        m_redisplayArea = QRect();
    return PDFView::viewportEvent(event);
}

void OVPDFView::drawPage(const PDFPage *page, QPainter *painter)
{
    const auto *orvelPage = dynamic_cast<const OVPDFPage *>(page);
    if (!orvelPage) {
        PDFView::drawPage(page, painter);
        return;
    }
    // Each page's content from the view's renderings, a sheet side's slots
    // showing their master pages' renderings; pages placed on the page from
    // them too: drawing one never waits for poppler.
    drawThroughLayers(
        *orvelPage, painter, [this](const OVPDFPage &shown, QPainter *p) { PDFView::drawPage(&shown, p); },
        [this](QPainter *p, const PDFPage &placed, PDFDisplayBox box) { drawPlacedPage(placed, box, p); });
    OVPageOverlays::drawOverlays(painter, *orvelPage, displayBox(), overlayStateForPage(*page));
}

bool OVPDFView::drawPageFromRenderings(const PDFPage &page, QPainter *painter, const RenderingPainter &rendering) const
{
    const auto *orvelPage = dynamic_cast<const OVPDFPage *>(&page);
    if (!orvelPage)
        return false;
    drawThroughLayers(
        *orvelPage, painter,
        [this, &rendering](const OVPDFPage &shown, QPainter *p) { rendering(shown, displayBox(), p); },
        [&rendering](QPainter *p, const PDFPage &placed, PDFDisplayBox box) { rendering(placed, box, p); });
    return true;
}

void OVPDFView::drawPagePost(const PDFPage *page, QPainter *painter)
{
    PDFView::drawPagePost(page, painter);
    if (const auto *orvelPage = dynamic_cast<const OVPDFPage *>(page); orvelPage && m_viewMode == 5)
        OVPageOverlays::drawSplitGuide(painter, *orvelPage, displayBox(), overlayStateForPage(*page));
}
