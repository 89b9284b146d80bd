#include "AutomationFixtures.h"

#include "automation/OVAreaColumns.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Index entries in two columns, at x 100 and 320.
Page twoColumnIndex()
{
    Page page;
    double y = 700;
    for (const QString &entry : QStringList{"apple, 3", "banana, 12", "cherry, 40"}) {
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

// An index whose second column starts gutter points right of the end of the
// longest entry of the first: a gutter is found however its width falls on
// the page, and when it is as wide as asked; the spaces between words are no
// gutter, since other lines' words cross them.
class GutterIndex
{
public:
    explicit GutterIndex(double gutter)
    {
        AutomationDocument measured({page(std::nullopt)});
        const double firstEnds = measured.page(0)
                                     ->selectionForRect(QRectF(60, 600, 500, 150))
                                     ->boundsForPage(measured.page(0).get())
                                     .right();
        secondStarts = firstEnds + gutter;
        made = std::make_unique<AutomationDocument>(QList<Page>{page(secondStarts)});
    }
    QList<QRectF> columns(double gap) const { return OVAreaColumns::columns(kArea, *made->page(0), gap, 0); }

    static inline const QRectF kArea{60, 500, 500, 250};
    double secondStarts = 0;
    std::unique_ptr<AutomationDocument> made;

private:
    static Page page(std::optional<double> secondX)
    {
        Page page;
        double y = 720;
        const char *entries[] = {"foo, 4, 7-9", "a bar of gold, 12", "bazaar, 3", "quite a long entry, 20-22",
                                 "x, 5", "yet another, 8"};
        for (const char *entry : entries) {
            page.lines.append(Line{QString::fromLatin1(entry), QPointF(100, y)});
            if (secondX)
                page.lines.append(Line{QStringLiteral("second ") + QString::fromLatin1(entry), QPointF(*secondX, y)});
            y -= 16;
        }
        return page;
    }
};

TEST(AreaColumns, aGutterIsWhereNoWordOfAnyLineLies)
{
    const GutterIndex index(10);
    for (const double gap : {10.0, 4.0}) {
        SCOPED_TRACE(gap);
        const QList<QRectF> found = index.columns(gap);
        ASSERT_EQ(found.size(), 2);
        EXPECT_LT(found[0].right(), index.secondStarts);
        EXPECT_NEAR(found[1].x(), index.secondStarts - 4, 0.5);
        EXPECT_NEAR(found[1].right(), GutterIndex::kArea.right(), 0.01);
    }
    // Asked for a wider gutter than the page has, or over no text: none.
    EXPECT_TRUE(index.columns(12).isEmpty());
    EXPECT_TRUE(OVAreaColumns::columns(QRectF(10, 10, 50, 50), *index.made->page(0), 10, 0).isEmpty());
}

} // namespace
