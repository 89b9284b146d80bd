// The editing view's drawing: each page through the document's layers,
// then the overlays of the view's state.

#include "OVPDFView.h"

#include "OVInspectorSink.h"
#include "OVPageOverlays.h"
#include "document/DocumentParts.h"
#include "document/PDFOrvelDocumentSession.h"
#include "document/ViewState.h"
#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPolyLine.h"

#include <QEvent>
#include <QPainter>

OVOverlayState OVPDFView::overlayStateForPage(const PDFPage &page) const
{
    OVOverlayState state;
    state.viewMode = m_viewMode;
    state.scale = pixelScale();
    state.onScreenDisplayBoxes = masterDocument() ? masterDocument()->session().onScreenDisplayBoxes : 0;
    state.selection = &m_selection;
    state.textBoxBeingEdited = textBoxBeingEdited();
    state.toolArmed = m_trackingCrosshairCursor;
    state.actionType =
        masterDocument() && m_trackingCrosshairCursor ? masterDocument()->viewState().currentActionType() : -1;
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
    // Each page's content from the view's renderings; a sheet side's slots
    // show their master pages' renderings.
    const auto contentOf = [this](const OVPDFPage &shown) -> OVPDFPage::ContentPainter {
        return [this, &shown](QPainter *contentPainter, PDFDisplayBox) { PDFView::drawPage(&shown, contentPainter); };
    };
    OVPDFPage::ContentPainter content = contentOf(*orvelPage);
    if (const auto *side = dynamic_cast<const OVPDFSheetSide *>(orvelPage)) {
        content = [side, contentOf, own = std::move(content)](QPainter *contentPainter, PDFDisplayBox box) {
            own(contentPainter, box);
            side->drawSlots(contentPainter, contentOf);
        };
    }
    // Pages placed on the page, from the view's renderings too: drawing one
    // never waits for poppler.
    const OVPlacedPagePainter placedPages = [this](QPainter *pagePainter, const PDFPage &placed, PDFDisplayBox box) {
        drawPlacedPage(placed, box, pagePainter);
    };
    orvelPage->drawAll(painter, OVPageDrawingTarget::Screen, content, placedPages);
    OVPageOverlays::drawOverlays(painter, *orvelPage, displayBox(), overlayStateForPage(*page));
}

void OVPDFView::drawPagePost(const PDFPage *page, QPainter *painter)
{
    PDFView::drawPagePost(page, painter);
    if (const auto *orvelPage = dynamic_cast<const OVPDFPage *>(page); orvelPage && m_viewMode == 5)
        OVPageOverlays::drawSplitGuide(painter, *orvelPage, displayBox(), overlayStateForPage(*page));
}
