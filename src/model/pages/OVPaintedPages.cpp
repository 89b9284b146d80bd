/*
 * Makes loose pages by painting them into an in-memory PDF, opening that as a temporary document
 * and taking its pages out one by one. The result is empty when the count or size is unusable or
 * the PDF cannot be opened.
 */
#include "model/pages/OVPaintedPages.h"

#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

QByteArray pdfOfPages(int count, const QSizeF &size, const OVPaintedPages::Paint &paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Painter and writer live in an inner scope, so that their destructors finish the PDF
        // before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        for (int page = 0; page < count; ++page) {
            // The writer starts out on its first page, so a new page is begun only before the
            // second and later ones.
            if (page > 0)
                writer.newPage();
            if (paint)
                paint(painter, writer);
        }
    }
    return buffer.data();
}

} // namespace

QList<std::shared_ptr<OVPDFPage>> OVPaintedPages::pages(int count, const QSizeF &size, const Paint &paint)
{
    QList<std::shared_ptr<OVPDFPage>> pages;
    if (count <= 0 || size.isEmpty())
        return pages;
    const std::unique_ptr<OVPDFDocument> document =
        PDFDocument::makeWithData<OVPDFDocument>(pdfOfPages(count, size, paint));
    if (!document)
        return pages;
    // Taking index 0 until the document is empty keeps the page order. The shared pointer is
    // fetched before the removal, so the page outlives it.
    while (document->pageCount() > 0) {
        std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
        document->removePageAtIndex(0);
        // The writer rounds page sizes to whole points.
        page->setBoundsForBox(QRectF(QPointF(0, 0), size), PDFDisplayBox::Media);
        page->finishSetup();
        pages.append(std::move(page));
    }
    return pages;
}
