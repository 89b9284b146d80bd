#include "DocumentWindow.h"

#include "DocumentImports.h"
#include "MenuAction.h"
#include "OVOutlinesOutlineView.h"
#include "OVPagesListTableView.h"
#include "OutlineListKeys.h"
#include "PageRowsImport.h"
#include "PagesListModel.h"
#include "document/DocumentImposition.h"
#include "document/DocumentPagesContext.h"
#include "document/OVPagesCollection.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <algorithm>

void DocumentWindow::makePagesList()
{
    m_pagesModel = new PagesListModel(this);
    m_pagesTable = new OVPagesListTableView;
    m_pagesTable->setObjectName(QStringLiteral("pagesTableView"));
    m_pagesTable->setModel(m_pagesModel);
    m_pagesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pagesTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pagesModel->setRowsDrop([this](DocumentPagesContext &source, const QList<int> &rows, int row) {
        return PageRowsImport::start(source, rows, heldDocumentPart<DocumentPagesContext>(),
                                     heldDocumentPart<DocumentUndoContext>(), row, this)
               != nullptr;
    });
    // The import asks and shows progress: after the drop has ended.
    m_pagesModel->setFilesDrop([this](const QStringList &files, int row) {
        QTimer::singleShot(0, this, [this, files, row] { m_imports->importFilesAtIndex(files, row); });
        return true;
    });
    // The edit commands change their work with the focus, and paste with
    // what the clipboard holds.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == m_pagesTable || now == m_pagesTable)
            updateState();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &DocumentWindow::updateState);
    connect(m_pagesModel, &PagesListModel::rowsMovedTo, this, &DocumentWindow::showPageOfRow);
}

void DocumentWindow::showPageOfRow(int row)
{
    const std::shared_ptr<PDFPage> page = pageShowingRow(row);
    if (page && page != m_view->currentPage())
        m_view->goToPage(page);
}

// The master page of the row, or while the view shows the sheets the side
// that shows it.
std::shared_ptr<PDFPage> DocumentWindow::pageShowingRow(int row) const
{
    std::shared_ptr<PDFPage> page = documentPages().pages().objectInPagesAtIndex(row);
    const OVImposingPDFDocument *sheets = documentImposition().imposedDocument();
    if (page && sheets && m_view->document() == sheets)
        page = sheets->sheetSideForPageAtIndex(row);
    return page;
}

// The first chosen page, unless the view shows one of them already.
void DocumentWindow::showSelectedPage()
{
    const QList<int> selected = documentPages().selectedPageIndexes();
    const std::shared_ptr<PDFPage> shown = m_view->currentPage();
    if (selected.isEmpty()
        || std::any_of(selected.begin(), selected.end(), [&](int row) { return pageShowingRow(row) == shown; }))
        return;
    showPageOfRow(selected.first());
}

QTableView *DocumentWindow::pagesTableView() const
{
    return m_pagesTable;
}

void DocumentWindow::setDocumentLookup(std::function<DocumentPagesContext *(const QString &)> lookup)
{
    m_pagesModel->setDocumentLookup(std::move(lookup));
}

bool DocumentWindow::pagesListHasFocus() const
{
    return m_pagesTable->hasFocus();
}

// Edit › Cut, Copy, Paste, Duplicate and Delete act on whole pages while the
// pages list has focus, else on the page view: its objects, its selected
// text (Copy) or what the clipboard holds (Paste). Delete takes away the
// selected outline items while the outline list has focus, else the
// selected pages unless the focused view edits objects.
QHash<QString, std::function<void()>> DocumentWindow::pagesListCommands()
{
    using Command = OVPagesListTableView::Command;
    auto edit = [this](Command command, std::function<void()> onView) {
        return [this, command, onView = std::move(onView)] {
            if (pagesListHasFocus())
                m_pagesTable->perform(command);
            else
                onView();
        };
    };
    return {
        {MenuAction::cut, edit(Command::Cut, [this] { m_view->cut(); })},
        {MenuAction::copy, edit(Command::Copy, [this] { m_view->copy(); })},
        {MenuAction::paste, edit(Command::Paste, [this] { m_view->paste(); })},
        {MenuAction::duplicate, edit(Command::Duplicate, [this] { m_view->duplicate(); })},
        {MenuAction::deleteSelected, edit(Command::Delete, [this] {
             const int mode = m_view->viewMode();
             if (m_outlinesView->hasFocus())
                 m_outlineKeys->perform(OutlineListKeys::Edit::Remove);
             else if (m_view->hasFocus() && mode >= OVEditingView::Annotations && mode <= OVEditingView::AnnotationsAndShapes)
                 m_view->deleteSelected();
             else
                 deleteSelectedPages();
         })},
    };
}
