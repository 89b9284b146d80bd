/*
 * Asks a list for its page only when the view, the shown list, a selection and a lookup function
 * all agree; a null answer falls back to viewPage.
 */
#include "app/InspectorCurrentPage.h"

std::shared_ptr<PDFPage> InspectorCurrentPage::page() const
{
    std::shared_ptr<PDFPage> listed;
    if (viewShowsSheets && shownList == ShownList::Sheets && selectedSheetRow && sheetSideAtRow)
        listed = sheetSideAtRow(*selectedSheetRow);
    else if (!viewShowsSheets && shownList == ShownList::Pages && selectedPageRow && pageAtRow)
        listed = pageAtRow(*selectedPageRow);
    return listed ? listed : viewPage;
}
