/*
 * Checks what a new drawing object starts with and where the inspector panel opens. The first test
 * feeds registered factory settings, then a user's own value, through the seeding function and
 * reads the attributes back. The second is plain geometry: window, panel and screen rectangles go
 * in and a top-left corner comes out.
 */
#include "app/FactoryDefaults.h"
#include "app/InspectorPlacement.h"
#include "app/LastUsedDrawingSeeds.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "platform/core/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LastUsedDrawingSeeds, NewObjectsStartWithTheTextBoxLineWidthSolidOpaqueAndThreeSides)
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath("seeds.defaults"));
    FactoryDefaults::registerWith(defaults);
    // The order counts, because both passes share one settings store. With 0 nothing is set and
    // the factory width of 0.5 shows; with 2.25 the user's value overrides it.
    for (const float userWidth : {0.0f, 2.25f}) {
        if (userWidth > 0)
            defaults.setObjectForKey(userWidth, "DefaultTextBoxBorderWidth");
        OVLastUsedDrawingAttributes attributes;
        attributes.lastDrawsFillState = true;
        seedLastUsedDrawingAttributes(attributes, defaults);
        EXPECT_FLOAT_EQ(attributes.lastLineWidth, userWidth > 0 ? userWidth : 0.5f);
        EXPECT_EQ(attributes.lastStrokeStyle, 1u);
        EXPECT_FLOAT_EQ(attributes.lastOpacity, 1.0f);
        EXPECT_EQ(attributes.lastNumberOfPolygonSides, 3u);
        // No colour chosen yet, and what the user set stays.
        EXPECT_FALSE(attributes.lastStrokeColor.has_value());
        EXPECT_FALSE(attributes.lastFillColor.has_value());
        EXPECT_TRUE(attributes.lastDrawsFillState);
    }
}

TEST(InspectorPlacement, BesideTheWindowOrAgainstTheRightEdgeOfTheWindowsOwnScreen)
{
    const QSize panel(300, 500);
    const QRect left(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1920, 1050);
    // The panel goes 2 to the right of the window: 100 + 800 + 2 = 902. At width 1516 it ends at
    // 1618 + 300 = 1918 and still fits. At 1518 it would end at 1920, so it is set against the
    // edge instead, at 1920 - 300 - 1 = 1619.
    const struct {
        const char *name;
        QRect window;
        QRect screen;
        QPoint position;
    } cases[] = {
        {"room beside", QRect(100, 80, 800, 600), left, QPoint(902, 80)},
        {"just room", QRect(100, 80, 1516, 600), left, QPoint(1618, 80)},
        {"within 2 of the edge", QRect(100, 80, 1518, 600), left, QPoint(1619, 80)},
        {"second screen, room beside", QRect(2000, 40, 800, 600), right, QPoint(2802, 40)},
        {"second screen, at its edge", QRect(3300, 40, 500, 600), right, QPoint(3539, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inspectorPanelPosition(c.window, panel, c.screen), c.position);
    }
}

} // namespace
