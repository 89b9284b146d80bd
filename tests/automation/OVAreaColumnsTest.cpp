#include "AutomationFixtures.h"

#include "automation/OVAreaColumns.h"

#include <gtest/gtest.h>

namespace {

// Index entries in two columns, at x 100 and 320.
Page twoColumnIndex()
{
    Page page;
    double y = 700;
    for (const QString &entry : {"apple, 3", "banana, 12", "cherry, 40"}) {
        page.lines.append(Line{entry, QPointF(100, y)});
        page.lines.append(Line{QStringLiteral("z") + entry, QPointF(320, y)});
        y -= 20;
    }
    return page;
}

TEST(AreaColumns, eachColumnOfTextBecomesAnAreaReachingTheNext)
{
    AutomationDocument index({twoColumnIndex()});
    const auto page = index.page(0);
    const QRectF area(60, 600, 500, 150);
    const double firstText = OVAreaColumns::textStart(QRectF(60, 600, 200, 150), *page);
    const double secondText = OVAreaColumns::textStart(QRectF(300, 600, 200, 150), *page);

    const QList<QRectF> found = OVAreaColumns::columns(area, *page, 10, 0);
    ASSERT_EQ(found.size(), 2);
    EXPECT_NEAR(found[0].x(), firstText - 4, 0.01);
    EXPECT_NEAR(found[0].x() + found[0].width(), found[1].x() - 2, 0.01);
    EXPECT_NEAR(found[1].x(), secondText - 4, 0.01);
    EXPECT_NEAR(found[1].x() + found[1].width(), area.x() + area.width(), 0.01);
    for (const QRectF &column : found) {
        EXPECT_EQ(column.y(), area.y());
        EXPECT_EQ(column.height(), area.height());
    }
    // The offset of the page shown moves the columns back to where the
    // areas are kept.
    EXPECT_NEAR(OVAreaColumns::columns(area, *page, 10, 7)[0].x(), found[0].x() - 7, 0.01);
}

TEST(AreaColumns, textRunningToTheRightEdgeOpensNoColumn)
{
    AutomationDocument index({twoColumnIndex()});
    const auto page = index.page(0);
    // The area ends inside the second column: only the first closes.
    const QList<QRectF> found = OVAreaColumns::columns(QRectF(60, 600, 290, 150), *page, 10, 0);
    ASSERT_EQ(found.size(), 1);
    EXPECT_NEAR(found[0].x(), OVAreaColumns::textStart(QRectF(60, 600, 200, 150), *page) - 4, 0.01);
    EXPECT_TRUE(OVAreaColumns::columns(QRectF(10, 10, 50, 50), *page, 10, 0).isEmpty());
}

} // namespace
