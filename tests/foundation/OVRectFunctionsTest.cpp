/*
 * Checks rectangle helpers that clamp, move, clip and centre, then the drawing of a partly
 * transparent picture over a background colour. Constraining keeps a rectangle's size where it
 * fits, while clipping cuts off what lies outside.
 */
#include "foundation/OVNSImageForPDFPage.h"
#include "foundation/OVRectFunctions.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(OVRectFunctions, PointsAreClampedIntoTheRect)
{
    const QRectF rect(10, 20, 100, 50);
    // The x rises to the left edge, 10, and the y drops to the bottom edge, 20 + 50 = 70.
    EXPECT_EQ(OVPointConstrainedToRect({0, 100}, rect), QPointF(10, 70));
    EXPECT_EQ(OVPointConstrainedToRect({200, 0}, rect), QPointF(110, 20));
    EXPECT_EQ(OVPointConstrainedToRect({50, 40}, rect), QPointF(50, 40));
}

TEST(OVRectFunctions, ConstrainingMovesAndCutsToTheBounds)
{
    const QRectF bounds(0, 0, 100, 100);
    // A size that fits is kept and only the position moves: 80 + 50 passes 100, so x becomes 100 -
    // 50 = 50.
    const std::pair<QRectF, QRectF> cases[] = {
        {{-10, 5, 50, 50}, {0, 5, 50, 50}},
        {{80, 70, 50, 50}, {50, 50, 50, 50}},
        {{30, -20, 150, 40}, {0, 0, 100, 40}}, // wider than the bounds: their width at their left edge
        {{20, 20, 10, 10}, {20, 20, 10, 10}},
    };
    for (const auto &[rect, expected] : cases)
        EXPECT_EQ(OVRectConstrainedToRect(rect, bounds), expected);
}

TEST(OVRectFunctions, ClippingClampsEachEdge)
{
    EXPECT_EQ(OVRectClippedToRect({-10, 50, 50, 100}, {0, 0, 100, 100}), QRectF(0, 50, 40, 50));
    // With nothing in common, both edges clamp to 100, leaving an empty rectangle at the nearest
    // corner.
    EXPECT_EQ(OVRectClippedToRect({200, 200, 10, 10}, {0, 0, 100, 100}), QRectF(100, 100, 0, 0));
}

TEST(OVRectFunctions, CentringRoundsOnlyWhereAsked)
{
    // The centred offset is (11 - 4) / 2 = 3.5. The flag affects only y, giving 4 with it and 3
    // without, while x stays 3.5.
    EXPECT_EQ(OVRectCenteredInRect({0, 0, 11, 11}, {4, 4}, true), QRectF(3.5, 4, 4, 4));
    EXPECT_EQ(OVRectCenteredInRect({0, 0, 11, 11}, {4, 4}, false), QRectF(3.5, 3, 4, 4));
    EXPECT_EQ(OVRectCenteredVertically({5, 0, 20, 11}, 4, true), QRectF(5, 4, 20, 4));
    EXPECT_EQ(OVRectCenteredHorizontally({0, 7, 11, 3}, 4), QRectF(3, 7, 4, 3));
}

TEST(OVNSImageForPDFPage, TheColourShowsWhereTheImageIsTransparent)
{
    QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixelColor(0, 0, Qt::black);
    const OVNSImageForPDFPage image(picture, Qt::white);
    QImage target(8, 8, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::red);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Clear); // asked for, not used
    image.drawInRect(&painter, QRectF(0, 0, 8, 8), QRectF(), 1.0);
    painter.end();
    // The picture is transparent here, so red would mean the colour was not painted beneath it.
    EXPECT_EQ(target.pixelColor(7, 7), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::black));
}

} // namespace
