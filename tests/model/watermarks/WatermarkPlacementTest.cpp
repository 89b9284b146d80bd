/*
 * Checks the rules that decide which pages get a watermark and where it lands. The geometry cases
 * follow one path: a page and its gutters give an area, the sizing mode gives a drawn size, and
 * the alignment turns both into a position. The tile cases check how far a grid reaches and where
 * it starts. In the expected rectangles y grows upward, so QRectF::top() is the lower edge.
 */
#include "model/watermarks/OVWatermarkPlacement.h"

#include <gtest/gtest.h>

using namespace OVWatermarkPlacement;

namespace {

using D = OVWatermarkPageDistribution;
using E = OVWatermarkPageExclusion;
using Al = OVWatermarkAlignment;
using M = OVWatermarkSizingMode;

// Asks pageIsSelected about indexes counted from 0 and returns the hits as page numbers counted
// from 1. With EvenPages and five pages, indexes 1 and 3 come back as 2 and 4.
std::vector<int> selectedPageNumbers(D distribution, E exclusion, const QStringList &ranges, int pageCount)
{
    std::vector<int> numbers;
    for (int i = 0; i < pageCount; ++i) {
        if (pageIsSelected(distribution, exclusion, ranges, i, pageCount))
            numbers.push_back(i + 1);
    }
    return numbers;
}

TEST(WatermarkPlacementPages, SelectsPagesByDistributionExclusionAndRanges)
{
    struct Case
    {
        D distribution;
        E exclusion;
        QStringList ranges;
        int pageCount;
        std::vector<int> expected;
    };
    // FirstAndLast leaves nothing of a two-page document. A range may run backwards, and numbers
    // are found among words. Text without a number, page 0 and a number too large for a 32-bit int
    // select nothing.
    const Case cases[] = {
        {D::EvenPages, E::None, {}, 5, {2, 4}},
        {D::OddPages, E::None, {}, 5, {1, 3, 5}},
        {D::AllPages, E::FirstAndLast, {}, 2, {}},
        {D::AllPages, E::First, {}, 1, {}},
        {D::AllPages, E::Last, {}, 4, {1, 2, 3}},
        {D::FirstPage, E::None, {}, 3, {1}},
        {D::LastPage, E::None, {}, 3, {3}},
        {D::LastPage, E::Last, {}, 3, {}},
        // A page list ignores the exclusion.
        {D::FromList, E::FirstAndLast, {"2", "4-3"}, 5, {2, 3, 4}},
        {D::FromList, E::None, {"7-3"}, 9, {3, 4, 5, 6, 7}},
        {D::FromList, E::None, {"5-5", "1-1"}, 6, {1, 5}},
        {D::FromList, E::None, {"12"}, 14, {12}},
        {D::FromList, E::None, {"pages 2 to 3"}, 5, {2, 3}},
        {D::FromList, E::None, {"", "none", "0"}, 3, {}},
        {D::FromList, E::None, {"99999999999"}, 3, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(selectedPageNumbers(c.distribution, c.exclusion, c.ranges, c.pageCount), c.expected)
            << "distribution " << int(c.distribution) << " exclusion " << int(c.exclusion) << " ranges "
            << c.ranges.join(',').toStdString();
}

TEST(WatermarkPlacementGeometry, AreaTakesTheGuttersOfItsSidesAndStaysOnThePage)
{
    const OVWatermarkGutters gutters{10, 20, 30, 40};
    const QSizeF page(600, 800);
    struct Case
    {
        Al alignment;
        QRectF expected;
    };
    // Center uses all four gutters: 600 - 10 - 30 = 560 wide and 800 - 20 - 40 = 740 high. A
    // bottom gutter lifts the origin to y = 40, while a top one just shortens the height, to 780
    // for TopLeft.
    const Case cases[] = {
        {Al::None, QRectF(0, 0, 600, 800)},
        {Al::BottomLeft, QRectF(10, 40, 590, 760)},
        {Al::TopLeft, QRectF(10, 0, 590, 780)},
        {Al::Center, QRectF(10, 40, 560, 740)},
        {Al::TopRight, QRectF(0, 0, 570, 780)},
        {Al::BottomRight, QRectF(0, 40, 570, 760)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(area(page, c.alignment, gutters), c.expected) << "alignment " << int(c.alignment);
    EXPECT_EQ(clip(page, gutters), QRectF(10, 40, 560, 740));
}

TEST(WatermarkPlacementGeometry, SizeBySizingModeAndPositionByAlignment)
{
    const QRectF wide(0, 0, 400, 100);
    const QSizeF square(200, 200);
    struct Case
    {
        M mode;
        Al alignment;
        QRectF expected;
    };
    // FitProportionally takes the smaller ratio, min(400 / 200, 100 / 200) = 0.5, which centres a
    // 100 by 100 square at x = 150. Manual at TopCenter keeps 200 by 200 and hangs below the area,
    // at y = 100 - 200 = -100.
    const Case cases[] = {
        {M::Original, Al::BottomLeft, QRectF(0, 0, 200, 200)},
        {M::Fit, Al::Center, QRectF(0, 0, 400, 100)},
        {M::FitProportionally, Al::Center, QRectF(150, 0, 100, 100)},
        {M::FitProportionally, Al::TopRight, QRectF(300, 0, 100, 100)},
        {M::FitWidth, Al::BottomLeft, QRectF(0, 0, 400, 400)},
        {M::FitHeight, Al::CenterRight, QRectF(300, 0, 100, 100)},
        {M::Manual, Al::TopCenter, QRectF(100, -100, 200, 200)},
        {M::Original, Al::None, QRectF(0, 0, 200, 200)},
    };
    for (const Case &c : cases) {
        const std::optional<QSizeF> size = drawnSize(c.mode, square, wide);
        ASSERT_TRUE(size);
        EXPECT_EQ(QRectF(position(c.alignment, wide, *size), *size), c.expected)
            << "mode " << int(c.mode) << " alignment " << int(c.alignment);
    }
    // Gutters of 20 with bottom-left alignment put the corner at (20, 20).
    const QRectF guttered = area(QSizeF(600, 800), Al::BottomLeft, {20, 20, 20, 20});
    EXPECT_EQ(position(Al::BottomLeft, guttered, QSizeF(50, 50)), QPointF(20, 20));
}

TEST(WatermarkPlacementGeometry, NothingToPlaceWithoutExtent)
{
    for (const QSizeF natural : {QSizeF(0, 10), QSizeF(10, 0), QSizeF(-1, 5)})
        EXPECT_FALSE(drawnSize(M::FitProportionally, natural, QRectF(0, 0, 100, 100)));
    EXPECT_FALSE(tileCounts(QRectF(0, 0, 100, 100), QSizeF(0, 10), false));
}

TEST(WatermarkPlacementTiles, CountsAndAnchorsCoverTheArea)
{
    const QRectF strip(0, 0, 250, 100);
    const QSizeF tile(100, 100);
    // The counts are the last index each way, so 250 / 100 rounded down to 2 means three columns.
    // Passing true doubles both counts.
    EXPECT_EQ(tileCounts(strip, tile, false), (TileCounts{1, 2}));
    EXPECT_EQ(tileCounts(strip, tile, true), (TileCounts{2, 4}));
    // Left alignment starts at the area's left edge; right alignment ends the
    // last of the three columns at its right edge; centred splits the rest.
    EXPECT_EQ(anchorTile(Al::BottomLeft, strip, tile).x(), 0);
    // Three columns are 300 wide, so the first starts at 250 - 300 = -50; centring halves that
    // overhang to -25.
    EXPECT_EQ(anchorTile(Al::BottomRight, strip, tile).x() + 3 * tile.width(), 250);
    EXPECT_EQ(anchorTile(Al::BottomCenter, strip, tile).x(), -25);
    // Top alignment: the top row meets the area's top, with gutters too.
    const QRectF inset(20, 30, 250, 250);
    const QPointF top = anchorTile(Al::TopLeft, inset, tile);
    EXPECT_EQ(top.x(), 20);
    // Three rows of 100 must end at 30 + 250 = 280, which puts the anchor at y = -20.
    EXPECT_EQ(top.y() + 3 * tile.height(), inset.top() + inset.height());
    // A tiny tile never makes an endless grid.
    const std::optional<TileCounts> tiny = tileCounts(QRectF(0, 0, 1e6, 1e6), QSizeF(1e-3, 1e-3), true);
    ASSERT_TRUE(tiny);
    // Without the limit this grid would take 1e6 / 1e-3 = 1e9 steps each way, before doubling.
    EXPECT_LE((tiny->rows + 1) * (tiny->columns + 1), maximumTiles);
}

} // namespace
