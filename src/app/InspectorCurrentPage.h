#pragma once

#include <functional>
#include <memory>
#include <optional>

class PDFPage;

// Which page the inspector's page panes work on, from what a document
// window shows: the side selected in the sheets list while the sheets and
// that list are shown, the page selected in the pages list while the master
// and that list are shown, and otherwise the page in the view.
struct InspectorCurrentPage
{
    enum class ShownList { Pages, Sheets, Other };

    bool viewShowsSheets = false;
    ShownList shownList = ShownList::Other;
    // The selected rows of the two lists, none when nothing is selected.
    std::optional<int> selectedSheetRow;
    std::optional<int> selectedPageRow;
    std::function<std::shared_ptr<PDFPage>(int row)> sheetSideAtRow;
    std::function<std::shared_ptr<PDFPage>(int row)> pageAtRow;
    std::shared_ptr<PDFPage> viewPage;

    std::shared_ptr<PDFPage> page() const;
};
