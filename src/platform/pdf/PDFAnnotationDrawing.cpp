/*
 * Paints annotations over a page, either a given list or the page's own. The second way ends in
 * the first, after choosing between annotations already read and a list read just for this call.
 */
#include "PDFAnnotationDrawing.h"

#include "PDFAnnotation.h"
#include "private/PDFAnnotationReader.h"
#include "PDFPage.h"

#include <QPainter>

namespace PDFAnnotationDrawing {

void drawOnPage(const PDFPage &page, const QList<std::shared_ptr<PDFAnnotation>> &annotations, QPainter *painter,
                PDFDisplayBox box)
{
    painter->save();
    // Set before the page transform, so the rectangle is in the box's own coordinates, starting at
    // 0, 0.
    painter->setClipRect(QRectF(QPointF(0, 0), page.sizeForBox(box)), Qt::IntersectClip);
    for (const auto &annotation : annotations) {
        if (!annotation->shouldDisplay())
            continue;
        // Saved per annotation so that the page transform starts afresh each time and does not
        // build up.
        painter->save();
        page.transformContextForBox(painter, box);
        annotation->draw(painter);
        painter->restore();
    }
    painter->restore();
}

void drawReadOnce(const PDFPage &page, QPainter *painter, PDFDisplayBox box)
{
    if (!page.displaysAnnotations())
        return;
    if (page.hasReadAnnotations()) {
        drawOnPage(page, page.annotations(), painter, box);
        return;
    }
    drawOnPage(page, PDFAnnotationReader::readPageAnnotations(page.source(), page.sourcePageIndex(), {}), painter,
               box);
}

} // namespace PDFAnnotationDrawing
