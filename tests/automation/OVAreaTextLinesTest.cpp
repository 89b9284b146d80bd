/*
 * Builds small documents of known text and checks how they are cut into lines, how areas are
 * shifted and evened out, and how labels and range strings become pages. The line tests hand a
 * Request to the contents or index reader and compare strings, often running both over one page
 * because they treat short lines and trailing commas differently. Page indexes in a Request count
 * from zero and include the end, while range strings count from one.
 */
#include "AutomationFixtures.h"

#include "automation/OVAreaTextLines.h"
#include "automation/OVPageLabelLookup.h"
#include "platform/pdf/PDFSelection.h"

#include <gtest/gtest.h>

namespace {

// Folds runs of whitespace and trims the ends, so differences in spacing alone do not show in the
// comparisons.
QStringList texts(const QList<std::shared_ptr<PDFSelection>> &lines)
{
    QStringList all;
    for (const auto &line : lines)
        all.append(line->string().simplified());
    return all;
}

OVAreaTextLines::Request wholePages(int start, int end, bool merge = true)
{
    return {start, end, {kWholePage}, 0, merge};
}

TEST(AreaTextLines, startAfterEndGivesNoLines)
{
    AutomationDocument made({pageSaying("Introduction 5")});
    EXPECT_TRUE(OVAreaTextLines::tableOfContentsLines(made.master(), wholePages(1, 0)).isEmpty());
    EXPECT_TRUE(OVAreaTextLines::indexLines(made.master(), wholePages(1, 0)).isEmpty());
    EXPECT_EQ(texts(OVAreaTextLines::tableOfContentsLines(made.master(), wholePages(0, 0))),
              QStringList({"Introduction 5"}));
}

TEST(AreaTextLines, tableOfContentsLinesShorterThanFourCharactersAreDropped)
{
    // Three characters are dropped and four are kept, and trailing spaces do not carry "abc" over
    // the limit. The index reader has no such limit and returns all three lines.
    AutomationDocument made({pageOfLinesAt({{"abc", 0}, {"abc   ", 0}, {"abcd", 0}})});
    EXPECT_EQ(texts(OVAreaTextLines::tableOfContentsLines(made.master(), wholePages(0, 0))), QStringList({"abcd"}));
    EXPECT_EQ(texts(OVAreaTextLines::indexLines(made.master(), wholePages(0, 0))),
              QStringList({"abc", "abc", "abcd"}));
}

TEST(AreaTextLines, anIndexLineEndingInACommaTakesTheNextOneAlsoWithLinesKeptApart)
{
    // "apples," takes in "12, 14" in spite of its indent of 20 points. The joined line no longer
    // ends in a comma, so "pears 3" starts a new one.
    AutomationDocument made({pageOfLinesAt({{"apples,", 0}, {"12, 14", 20}, {"pears 3", 0}})});
    for (const bool merge : {true, false}) {
        EXPECT_EQ(texts(OVAreaTextLines::indexLines(made.master(), wholePages(0, 0, merge))),
                  QStringList({"apples, 12, 14", "pears 3"}))
            << "merge " << merge;
        EXPECT_EQ(texts(OVAreaTextLines::tableOfContentsLines(made.master(), wholePages(0, 0, merge))),
                  QStringList({"apples,", "12, 14", "pears 3"}));
    }
}

TEST(AreaTextLines, linesWhoseHeightsOverlapJoinUnlessKeptApart)
{
    Page page;
    page.lines = {Line{"Introduction", QPointF(100, 700)}, Line{"page 5", QPointF(400, 696)}};
    AutomationDocument made({page});
    EXPECT_EQ(texts(OVAreaTextLines::tableOfContentsLines(made.master(), wholePages(0, 0))),
              QStringList({"Introduction page 5"}));
    EXPECT_EQ(texts(OVAreaTextLines::tableOfContentsLines(made.master(), wholePages(0, 0, false))),
              QStringList({"Introduction", "page 5"}));
}

TEST(AreaTextLines, pagesOfOddIndexReadTheAreasMovedByTheOffset)
{
    // The text of the second page stands 50 points further right.
    AutomationDocument made({pageOfLinesAt({{"Even page", 0}}), pageOfLinesAt({{"Odd page", 50}}),
                             pageOfLinesAt({{"Third page", 0}})});
    const OVAreaTextLines::Request request{0, 2, {QRectF(90, 600, 100, 150)}, 50, true};
    EXPECT_EQ(texts(OVAreaTextLines::tableOfContentsLines(made.master(), request)),
              QStringList({"Even page", "Odd page", "Third page"}));
    EXPECT_EQ(OVAreaTextLines::areaOnPage(QRectF(90, 600, 0, 150), 1, 50), QRectF(140, 600, 0, 150));
}

TEST(AreaTextLines, theLeftMarginIsMeasuredInTheFirstAreaTheLineMeets)
{
    // The third area covers the other two, so their order decides: x 220 is measured from the
    // second area's 200 and gives 20, not 220. A line that meets no area gets 0.
    const QList<QRectF> areas{QRectF(50, 0, 100, 100), QRectF(200, 0, 100, 100), QRectF(0, 0, 400, 100)};
    EXPECT_EQ(OVAreaTextLines::leftMargin(QRectF(220, 10, 30, 10), areas), 20);
    EXPECT_EQ(OVAreaTextLines::leftMargin(QRectF(60, 10, 30, 10), areas), 10);
    EXPECT_EQ(OVAreaTextLines::leftMargin(QRectF(60, 500, 30, 10), areas), 0);
}

TEST(AreaTextLines, normalizingMovesLeftEdgesSoTextStartsAsFarInAsTheDeepest)
{
    Page twoColumns;
    twoColumns.lines = {Line{"Left column", QPointF(100, 700)}, Line{"Right column", QPointF(300, 700)}};
    AutomationDocument columns({twoColumns});
    const auto page = columns.page(0);
    const double left = page->selectionForRect(QRectF(90, 650, 150, 100))->boundsForPage(page.get()).x();
    const double right = page->selectionForRect(QRectF(290, 650, 150, 100))->boundsForPage(page.get()).x();
    const QList<QRectF> areas{QRectF(left - 3.7, 650, 150, 100), QRectF(right - 5.9, 650, 150, 100)};

    const QList<QRectF> normalized = OVAreaTextLines::normalizedAreas(areas, *page);
    // The text starts 3.7 points into the first area and 5.9 into the second. Moving the first
    // edge by 1.3 gives an inset of 5.0, the whole points of the deepest one. The right edge stays
    // put, so the area grows wider.
    EXPECT_NEAR(normalized[0].left(), areas[0].left() - 1.3, 1e-6);
    EXPECT_NEAR(normalized[0].right(), areas[0].right(), 1e-6);
    EXPECT_EQ(normalized[1], areas[1]);
    EXPECT_EQ(OVAreaTextLines::normalizedAreas({areas[0]}, *page), QList<QRectF>({areas[0]}));
    // An area over no text stays as drawn.
    const QList<QRectF> withEmpty{areas[0], areas[1], QRectF(500, 10, 50, 50)};
    EXPECT_EQ(OVAreaTextLines::normalizedAreas(withEmpty, *page)[2], withEmpty[2]);
}

TEST(PageLabelLookup, aLabelOnSeveralPagesNamesTheLast)
{
    AutomationDocument made({pageSaying("one"), pageSaying("two"), pageSaying("three")}, {"i", "1", "1"});
    const auto pages = OVPageLabelLookup::pagesByLabel(made.master());
    EXPECT_EQ(pages.value("1"), made.page(2));
    EXPECT_EQ(pages.value("i"), made.page(0));
    EXPECT_EQ(pages.size(), 2);
}

TEST(PageLabelLookup, rangeStringsGiveTheirPageNumbersAndRefuseWhatIsNoPage)
{
    struct Case {
        QStringList ranges;
        std::optional<QList<int>> numbers;
    };
    // The page count is 10, so 0 and 11 are refused. A backward range such as "9-8" adds nothing
    // but is no error, "2-3-9" is read as 2 to 3, and an empty list gives an empty result, not a
    // refusal.
    const Case cases[] = {
        {{"3", "5-7", "9-8"}, QList<int>{3, 5, 6, 7}},
        {{"2-3-9"}, QList<int>{2, 3}},
        {{}, QList<int>{}},
        {{"-5"}, std::nullopt},
        {{"1-4000000000"}, std::nullopt},
        {{"0"}, std::nullopt},
        {{"11"}, std::nullopt},
        {{"x"}, std::nullopt},
        {{"4-"}, std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(OVPageLabelLookup::pageNumbersOfRanges(each.ranges, 10), each.numbers) << each.ranges.join(',').toStdString();
}

} // namespace
