/*
 * Collects areas to redraw by page and by coordinate space, and hands them over in the order their
 * keys first came. Taking them empties the collection, so no area is redrawn twice.
 */
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"
#include "view/OVPendingRedisplay.h"

#include <gtest/gtest.h>

TEST(PendingRedisplay, AreasAreUnitedPerPageAndSpaceUntilTaken)
{
    const auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(2, QSizeF(612, 792)));
    const std::shared_ptr<PDFPage> first = document->pageAtIndex(0);
    const std::shared_ptr<PDFPage> second = document->pageAtIndex(1);
    // A copy that nothing else owns, so that resetting it below destroys a page with an area still
    // pending.
    std::shared_ptr<PDFPage> gone = first->copy();
    OVPendingRedisplay pending;
    pending.add(*first, true, QRectF(0, 0, 10, 10));
    pending.add(*second, true, QRectF(5, 5, 10, 10));
    pending.add(*gone, true, QRectF(0, 0, 1, 1));
    pending.add(*first, true, QRectF(20, 20, 10, 10));
    pending.add(*first, false, QRectF(1, 1, 2, 2));
    gone.reset();

    const std::vector<OVPendingRedisplay::Area> areas = pending.take();
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_EQ(areas[0].page.lock(), first);
    EXPECT_TRUE(areas[0].inObjectSpace);
    // The two areas added for this page in object space, 0 to 10 and 20 to 30, become their
    // bounding rectangle. The one added with false stays separate as the fourth entry.
    EXPECT_EQ(areas[0].rect, QRectF(0, 0, 30, 30));
    EXPECT_EQ(areas[1].page.lock(), second);
    EXPECT_EQ(areas[1].rect, QRectF(5, 5, 10, 10));
    EXPECT_TRUE(areas[2].page.expired()) << "a page gone keeps nothing alive";
    EXPECT_EQ(areas[3].page.lock(), first);
    EXPECT_FALSE(areas[3].inObjectSpace);
    EXPECT_EQ(areas[3].rect, QRectF(1, 1, 2, 2));
    EXPECT_TRUE(pending.take().empty());
}
