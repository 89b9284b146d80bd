#include "DocumentPDFView.h"

#include "model/pages/OVPDFPage.h"

DocumentPDFView::DocumentPDFView(QWidget *parent) : PDFView(parent) {}

void DocumentPDFView::drawPage(const PDFPage *page, QPainter *painter)
{
    const auto *orvelPage = dynamic_cast<const OVPDFPage *>(page);
    if (!orvelPage) {
        PDFView::drawPage(page, painter);
        return;
    }
    orvelPage->drawAll(painter, OVPageDrawingTarget::Screen, [this, page](QPainter *contentPainter, PDFDisplayBox) {
        PDFView::drawPage(page, contentPainter);
    });
}
