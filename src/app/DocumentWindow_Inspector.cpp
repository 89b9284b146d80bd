/*
 * Feeds the shared inspector panel from this window. connectInspector ties the panel to the page
 * view, the printing code and the pages list's selection, and watchDocumentForInspector passes on
 * objects the document wants inspected. inspectorCurrentPage collects what the window shows and
 * has selected, and leaves the choice of page to InspectorCurrentPage. connectInspector uses the
 * pages table's selection model, so the table must have its model by then.
 */
#include "DocumentWindow.h"

#include "app/ApplicationInspector.h"
#include "app/DocumentPrinting.h"
#include "app/InspectorCurrentPage.h"
#include "app/OVPagesListTableView.h"
#include "document/DocumentImposition.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "inspectors/OVInspectorPanelController.h"
#include "model/pages/OVPDFDocument.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace {

// Gives the topmost selected row, whatever the order of selecting: rows picked as 7, 2, 5 give 2.
// A missing list, a list without a model and an empty selection all give nullopt.
std::optional<int> firstSelectedRow(const QAbstractItemView *list)
{
    if (!list || !list->selectionModel())
        return std::nullopt;
    QModelIndexList rows = list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    std::sort(rows.begin(), rows.end());
    return rows.first().row();
}

} // namespace

void DocumentWindow::connectInspector()
{
    OVInspectorPanelController &inspector = ApplicationInspector::panel();
    m_view->setInspectorSink(&inspector);
    m_printing->setSecurityPaneHook([this] {
        ApplicationInspector::show(this);
        ApplicationInspector::panel().selectView(OVInspectorPanelController::Security);
    });
    connect(m_pagesTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const std::optional<int> row = firstSelectedRow(m_pagesTable);
        // An emptied selection sends nothing, so the panel is not told of it here.
        if (row)
            ApplicationInspector::panel().pagesListSelectionChanged(
                documentPages().masterPDFDocument().pageAtIndex(*row));
    });
}

void DocumentWindow::watchDocumentForInspector()
{
    connect(&documentNotices().documentSignals(), &DocumentSignals::objectShouldBeInspected, this,
            [](const QVariant &object) {
                ApplicationInspector::panel().setInspected(OVInspectedObject::fromVariant(object));
            });
}

std::shared_ptr<PDFPage> DocumentWindow::inspectorCurrentPage() const
{
    using ShownList = InspectorCurrentPage::ShownList;
    const OVImposingPDFDocument *sheets = documentImposition().imposedDocument();
    InspectorCurrentPage current;
    // Compared by address, so another document with the same pages does not count as the sheets.
    current.viewShowsSheets = sheets && m_view->document() == sheets;
    const int shown = shownListViewIndex();
    current.shownList = shown == PagesList ? ShownList::Pages : shown == SheetsList ? ShownList::Sheets : ShownList::Other;
    // Found by the object name that makeSidePane sets; if the two differ, the row is silently
    // empty.
    current.selectedSheetRow = firstSelectedRow(findChild<QTableView *>(QStringLiteral("sheetsTableView")));
    current.selectedPageRow = firstSelectedRow(m_pagesTable);
    current.sheetSideAtRow = [sheets](int row) -> std::shared_ptr<PDFPage> {
        return sheets ? sheets->sheetSideAtIndex(row) : nullptr;
    };
    current.pageAtRow = [this](int row) { return documentPages().masterPDFDocument().pageAtIndex(row); };
    current.viewPage = m_view->currentPage();
    return current.page();
}
