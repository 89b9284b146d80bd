/*
 * Grabs the view repeatedly until enough dark pixels appear on its current page, letting events
 * run between attempts so that finished drawing can arrive.
 */
#include "PageInView.h"

#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFView.h"

#include <QImage>
#include <QTest>

namespace {

int darkPixels(const QImage &image, const QRect &rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 64)
                ++dark;
        }
    }
    return dark;
}

} // namespace

bool showsCurrentPageDrawn(PDFView &view, int timeoutMs)
{
    return QTest::qWaitFor(
        [&view] {
            const std::shared_ptr<PDFPage> page = view.currentPage();
            if (!page)
                return false;
            const QImage shot = view.viewport()->grab().toImage();
            // Clipped to the grabbed image, so that a page partly scrolled out does not make
            // pixel() read outside it.
            const QRect rect = view.pageRectInView(page.get()).toAlignedRect().intersected(shot.rect());
            return darkPixels(shot, rect) > 20;
        },
        timeoutMs);
}
