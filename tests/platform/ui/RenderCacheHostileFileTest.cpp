#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFPageRenderCache.h"
#include "platform/ui/PDFView.h"
#include "support/HostilePDFFixtures.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"
#include "support/RenderProcesses.h"
#include "support/RenderTimeLimit.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// How many pixels of rect in image are mostly blue, and how many dark grey.
std::pair<int, int> blueAndGreyPixels(const QImage &image, const QRect &rect)
{
    int blue = 0, grey = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.blue() > 200 && color.red() < 80)
                ++blue;
            else if (color.saturation() < 30 && color.value() < 200)
                ++grey;
        }
    }
    return {blue, grey};
}

} // namespace

TEST(RenderCacheHostileFile, APageNotDrawnInTimeStaysBlankAndTheViewSaysSo)
{
    const RenderTimeLimit limit(1s);
    for (const HostilePDFFixtures::Fixture &fixture : HostilePDFFixtures::stallingDrawing()) {
        SCOPED_TRACE(fixture.name);
        std::unique_ptr<PDFDocument> document = openedDocument(fixture.make());
        ASSERT_TRUE(document);
        PDFView view;
        view.resize(400, 400);
        view.show();
        view.setDocument(document.get());
        const PDFPage *page = document->pageAtIndex(0).get();
        // Painting asks for the page; once it has failed, painting shows
        // why, and nothing of it.
        std::pair<int, int> blueAndGrey;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage shot = view.viewport()->grab().toImage();
                const QRect pageRect = view.convertRectFromPage(QRectF(0, 0, 200, 200), page).toAlignedRect();
                blueAndGrey = blueAndGreyPixels(shot, pageRect.intersected(shot.rect()));
                return blueAndGrey.second > 20;
            },
            20000));
        EXPECT_EQ(blueAndGrey.first, 0);
    }
}

TEST(RenderCacheHostileFile, ClearingStopsThePageBeingDrawn)
{
    const RenderTimeLimit limit(10min);
    std::unique_ptr<PDFDocument> document = openedDocument(HostilePDFFixtures::hugeDashPDF());
    ASSERT_TRUE(document);
    PDFPageRenderCache cache;
    const PDFPage &page = *document->pageAtIndex(0);
    cache.tiles(page, PDFDisplayBox::Media, 1.0, QRect(0, 0, 200, 200));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ownRenderProcesses().isEmpty(); }, 10000));
    cache.clear();
    EXPECT_TRUE(QTest::qWaitFor([] { return ownRenderProcesses().isEmpty(); }, 5000));
}

// A drawn tile waits for the main thread. The next request for it takes it
// at once, before the queued delivery runs; a clear in between drops it, as
// it shows the page as it was before the clear.
TEST(RenderCacheArrivals, ATileDrawnIsTakenAtOnceUnlessTheCacheWasClearedSince)
{
    std::unique_ptr<PDFDocument> document = openedDocument(PDFFixtures::textPDF(1, QSizeF(200, 200)));
    ASSERT_TRUE(document);
    const PDFPage &page = *document->pageAtIndex(0);
    const QRect tile(0, 0, 200, 200);
    for (const bool clearedInBetween : {false, true}) {
        SCOPED_TRACE(clearedInBetween ? "cleared in between" : "asked again");
        PDFPageRenderCache cache;
        ASSERT_TRUE(cache.tiles(page, PDFDisplayBox::Media, 1.0, tile).first().image.isNull());
        ASSERT_TRUE(PDFPageRenderCache::renderPool().waitForDone(20000));
        if (clearedInBetween) {
            cache.clear();
            QCoreApplication::processEvents();
            EXPECT_TRUE(cache.bestWholePage(page, PDFDisplayBox::Media, 1.0).isNull());
        } else {
            EXPECT_FALSE(cache.tiles(page, PDFDisplayBox::Media, 1.0, tile).first().image.isNull());
        }
    }
}
