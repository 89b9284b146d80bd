/*
 * Drives the selection of a sheets table beside a PDF view and watches both. Choosing a row must
 * scroll it into view in either case, but it may change the view's page only while the view shows
 * the imposed document. Table rows and the sheets collection share one index, so a row number also
 * finds the expected page.
 */
#include "app/OVSheetsTableView.h"
#include "app/SheetsListModel.h"
#include "document/DocumentImposition.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentTestFixtures.h"
#include "document/OVSheetsCollection.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/ui/PDFView.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QScrollBar>

#include <gtest/gtest.h>

TEST(SheetsTable, AChosenSideIsShownOnlyWhileTheViewShowsTheSheetsAndItsRowAlwaysScrollsIntoView)
{
    TestDefaults test;
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("Two up"), 1, 2)};
    HeldOrvelDocument held(test.defaults, &imposer);
    ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(40)));
    ASSERT_TRUE(held.imposition().setImpositionMode(1));
    const OVSheetsCollection sheets = held.imposition().sheets();
    // Rows 8 and 9 are chosen below, so at least ten sheets must exist.
    ASSERT_GE(sheets.countOfSheets(), 10);

    PDFView view;
    view.resize(400, 400);
    OVSheetsTableView table(view);
    table.resize(200, 120);
    table.show();
    table.setDocument(&held.imposition());
    ASSERT_EQ(table.model()->rowCount(), sheets.countOfSheets());
    EXPECT_EQ(table.model()->index(1, SheetsListModel::Side).data().toString(), "Back");

    struct Case {
        const char *name;
        bool showsSheets;
        // The rows differ so that the second case really changes the current index, as setting the
        // same one again would signal nothing.
        int row;
    } cases[] = {{"the master shown", false, 9}, {"the sheets shown", true, 8}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        view.setDocument(each.showsSheets ? static_cast<PDFDocument *>(held.imposition().imposedDocument())
                                          : &held.pages().masterPDFDocument());
        // Taken after the view has its document, since setting that may itself change the current
        // page.
        const std::shared_ptr<PDFPage> before = view.currentPage();
        table.scrollToTop();
        table.selectionModel()->setCurrentIndex(table.model()->index(each.row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        EXPECT_TRUE(table.viewport()->rect().contains(table.visualRect(table.model()->index(each.row, 0))));
        EXPECT_EQ(view.currentPage(), each.showsSheets ? sheets.objectInSheetsAtIndex(each.row) : before);
    }
}
