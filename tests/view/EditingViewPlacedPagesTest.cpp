#include "EditingViewWindow.h"

#include "model/shapes/OVPDFPageShape.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFPageRenderCache.h"
#include "support/HeldJobPool.h"

#include <QImage>
#include <QSignalSpy>

namespace {

// A red page of 200 × 100 points.
std::unique_ptr<PDFDocument> redPage()
{
    return PDFDocument::makeWithData(PDFFixtures::rawPDF({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
        PDFFixtures::stream("1 0 0 rg 0 0 200 100 re f"),
    }));
}

} // namespace

TEST(EditingViewPlacedPages, APlacedPageIsDrawnFromTheViewsRenderingsNotWhileTheViewPaints)
{
    EditingViewWindow window;
    const std::unique_ptr<PDFDocument> red = redPage();
    ASSERT_TRUE(red);
    // Stretched and turned with its frame, as the user may leave it.
    auto placed = std::make_shared<OVPDFPageShape>(window.doc.page().get(), QRectF(100, 300, 300, 100),
                                                   red->pageAtIndex(0));
    placed->setRotation(30);
    window.doc.page()->addShape(placed);
    const auto centreColour = [&window] {
        return window.view.viewport()->grab().toImage().pixelColor(window.at(QPointF(250, 350)));
    };
    // A paint asks for the placed page's rendering and goes on without it;
    // the renderings are held back until it has.
    HeldJobPool rendering(PDFPageRenderCache::renderPool());
    window.view.setScaleFactor(1.5);
    EXPECT_NE(centreColour(), QColor(Qt::red));
    EXPECT_TRUE(window.view.renderCache().isRendering());
    // The renderings of the page and of the placed page arrive one by one,
    // each told by the cache; a grab that takes one in shows it at the next.
    QSignalSpy arrived(&window.view.renderCache(), &PDFPageRenderCache::imageReady);
    rendering.release();
    for (;;) {
        const qsizetype seen = arrived.count();
        if (centreColour() == QColor(Qt::red))
            break;
        if (arrived.count() == seen) {
            ASSERT_TRUE(arrived.wait(20000));
        }
    }
}
