/*
 * Checks which page the inspector takes as current, given what the view shows, which list is open
 * and which rows are selected. Each case fills a fresh object and asks it once.
 */
#include "app/InspectorCurrentPage.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

using ShownList = InspectorCurrentPage::ShownList;

TEST(InspectorCurrentPage, ListedSelectionWinsOnlyBesideThePagesItLists)
{
    PDFDocument pages;
    ASSERT_TRUE(pages.loadData(PDFFixtures::textPDF(3, QSizeF(612, 792))));
    const auto viewPage = pages.pageAtIndex(0);
    const auto sheetSide = pages.pageAtIndex(1);
    const auto masterPage = pages.pageAtIndex(2);
    // A selected row counts only when its list matches the view: the sheets list beside sheets,
    // the pages list beside the master. Otherwise the page in view is expected, and several cases
    // select rows that must be ignored.
    const struct {
        const char *name;
        bool sheetsShown;
        ShownList list;
        std::optional<int> sheetRow;
        std::optional<int> pageRow;
        std::shared_ptr<PDFPage> expected;
    } cases[] = {
        {"sheets with the sheets list", true, ShownList::Sheets, 1, 0, sheetSide},
        {"sheets with nothing selected there", true, ShownList::Sheets, std::nullopt, 0, viewPage},
        {"sheets with the pages list", true, ShownList::Pages, 1, 0, viewPage},
        {"master with the pages list", false, ShownList::Pages, 1, 2, masterPage},
        {"master with the sheets list", false, ShownList::Sheets, 1, 2, viewPage},
        {"master with no row selected", false, ShownList::Pages, 1, std::nullopt, viewPage},
        {"thumbnails", false, ShownList::Other, 1, 2, viewPage},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        InspectorCurrentPage current;
        current.viewShowsSheets = each.sheetsShown;
        current.shownList = each.list;
        current.selectedSheetRow = each.sheetRow;
        current.selectedPageRow = each.pageRow;
        // Each lookup knows a single row, 1 here and 2 below, so asking for the wrong row gives
        // null and fails the case.
        current.sheetSideAtRow = [&](int row) { return row == 1 ? sheetSide : nullptr; };
        current.pageAtRow = [&](int row) { return row == 2 ? masterPage : nullptr; };
        current.viewPage = viewPage;
        EXPECT_EQ(current.page(), each.expected);
    }
}

} // namespace
