#include "DocumentWindow.h"

#include "DocumentSplitViewDelegate.h"
#include "OVOutlinesOutlineView.h"
#include "OVPagesListTableView.h"
#include "OVSheetsTableView.h"
#include "PagesListModel.h"
#include "PDFViewFirstPaint.h"
#include "imposition/OVImposingPDFDocument.h"
#include "document/OVPagesCollection.h"
#include "document/OVRotatedPagesNormaliser.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/LayoutBeforeShowing.h"
#include "platform/ui/OVSplitView.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QShortcut>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <utility>
#include <QTreeView>

#include <algorithm>

namespace {

// The outlines pane closes for a document without an outline.
void closeOutlinesPaneWithoutOutline(OVSplitView &outlineSplitter, const OVPDFDocument &master)
{
    if (!master.hasOutlineRoot())
        outlineSplitter.setPositionOfDividerAtIndex(outlineSplitter.width(), 0);
}

} // namespace

PDFDisplayMode DocumentWindow::displayModeForSheets(int sheetDisplayMode, bool continuous)
{
    const bool twoUp = sheetDisplayMode == 1;
    if (continuous)
        return twoUp ? kPDFDisplayTwoUpContinuous : kPDFDisplaySinglePageContinuous;
    return twoUp ? kPDFDisplayTwoUp : kPDFDisplaySinglePage;
}

QRect DocumentWindow::restoredFrame(const QRect &frame, const QList<QRect> &screens, const QRect &mainScreenArea)
{
    QRect everyScreen;
    for (const QRect &screen : screens)
        everyScreen = everyScreen.united(screen);
    if (everyScreen.contains(frame))
        return frame;
    return QRect(mainScreenArea.topLeft() + QPoint(1, 1), frame.size());
}

// What the window shows of its document when it opens: the view as the user
// left it in a package, else as the user defaults say; the lists; the
// outline; the imposition.
void DocumentWindow::setUpWindow()
{
    const PDFOrvelDocumentSession &session = m_document->session();
    const bool fromPackage = m_document->runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile);
    const UserDefaults &defaults = UserDefaults::standard();
    if (!fromPackage) {
        m_document->session().outlineSplitterPosition = float(width() - DocumentSplitViewDelegate::SidePaneMinimum);
        m_view->setDisplaysAsBook(defaults.boolForKey(QStringLiteral("BookMode")));
        m_view->setDisplaysPageBreaks(defaults.boolForKey(QStringLiteral("ShowsSheetBreaks")));
        m_view->setAutoScales(defaults.boolForKey(QStringLiteral("zoomMode")));
    }
    m_view->setDisplayMode(displayModeForSheets(int(m_document->flag(OVPersistentFlag::SheetDisplayMode)),
                                                m_document->flag(OVPersistentFlag::DisplaysContinuous) != 0));
    m_thumbnails->setAllowsMultipleSelection(true);
    if (const QColor background = defaults.colorForKey(QStringLiteral("PDFThumbnailViewBackgroundColor"));
        background.isValid())
        m_thumbnails->setBackgroundColor(background);

    switchToListViewAtIndex(PagesList);
    fillListsAfterFirstPaint();
    // Dividers are placed once the window has its size (placeDividers).
    if (m_document->pages().countOfPages() > 0)
        m_document->setSelectedPageIndexes({0});

    if (fromPackage) {
        if (session.restoredScaleFactor > 0)
            m_view->setScaleFactor(session.restoredScaleFactor);
        else
            m_view->setAutoScales(true);
        if (session.restoredWindowFrame.isValid()) {
            QList<QRect> screens;
            for (const QScreen *screen : QGuiApplication::screens())
                screens.append(screen->geometry());
            const QScreen *mainScreen = QGuiApplication::primaryScreen();
            setGeometry(restoredFrame(session.restoredWindowFrame.toRect(), screens,
                                      mainScreen ? mainScreen->availableGeometry() : QRect()));
        }
        m_view->setDisplayMode(PDFDisplayMode(std::min(session.restoredDisplayMode, 3u)));
        m_view->setDisplaysPageBreaks(session.restoredDisplaysPageBreaks);
        m_view->setDisplaysAsBook(session.restoredDisplaysAsBook);
    }
    pdfViewScaleChanged();
    updatePageCount();
    updateImpositionFields();
    switchToListViewAtIndex(session.listViewIndex);
}

// Page 1 comes first: the pages list and the outline, which take long for a
// long document, are filled, and rotated pages looked for, once the view has
// drawn it. A view that shows no page fills them at once.
void DocumentWindow::fillListsAfterFirstPaint()
{
    if (m_document->masterPDFDocument().pageCount() == 0) {
        fillLists();
        return;
    }
    // Queued, so that the paint is on screen before the lists are read.
    connect(new PDFViewFirstPaint(m_view), &PDFViewFirstPaint::painted, this,
            [this] { QTimer::singleShot(0, this, &DocumentWindow::fillLists); });
}

void DocumentWindow::fillLists()
{
    if (std::exchange(m_listsFilled, true))
        return;
    m_pagesModel->setDocument(m_document.get());
    m_sheetsTable->setDocument(m_document.get());
    reloadOutlines();
    showPageSelection();
    pdfViewPageChanged();
    emit listsFilled();
    if (!m_document->runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile))
        normaliseRotatedPages();
}

// Escape stops it only while its progress shows: otherwise the key is the
// window's. The bar's first half is the turning, its second the replacing;
// a long run shows it as it starts.
void DocumentWindow::normaliseRotatedPages()
{
    m_normaliser = new OVRotatedPagesNormaliser(*m_document, *m_document, this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setEnabled(false);
    connect(escape, &QShortcut::activated, m_normaliser, &OVRotatedPagesNormaliser::cancel);
    const auto showProgress = [this, escape](int done, int total) {
        if (!m_normaliser->showsProgress())
            return;
        m_progressSpinner->setRange(0, 2 * total);
        m_progressSpinner->setValue(done);
        hideProgressSpinner(false);
        escape->setEnabled(true);
    };
    connect(m_normaliser, &OVRotatedPagesNormaliser::turning, this, showProgress);
    connect(m_normaliser, &OVRotatedPagesNormaliser::progressed, this,
            [showProgress](int done, int total) { showProgress(total + done, total); });
    connect(m_normaliser, &OVRotatedPagesNormaliser::finished, this, [this, escape] {
        escape->deleteLater();
        hideProgressSpinner(true);
        m_progressSpinner->setRange(0, 0);
        updateState();
    });
    if (!m_normaliser->start())
        delete escape;
}

// The outlines pane closes for a document without an outline; a package
// puts both dividers back where they were.
void DocumentWindow::placeDividers()
{
    const bool fromPackage = m_document->runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile);
    closeOutlinesPaneWithoutOutline(*m_outlineSplitter, m_document->masterPDFDocument());
    if (!fromPackage)
        return;
    const PDFOrvelDocumentSession &session = m_document->session();
    m_mainSplitter->setPositionOfDividerAtIndex(session.mainSplitterPosition, 0);
    // The outlines pane's divider goes where it was in the width this one
    // leaves it.
    layOutBeforeShowing(*this);
    // A package saved where no window showed it (by a script) holds no
    // divider: 0 would leave the page view no width at all.
    if (session.outlineSplitterPosition > 0)
        m_outlineSplitter->setPositionOfDividerAtIndex(session.outlineSplitterPosition, 0);
}

// Laid out as it will show, with its dividers where they go, the view
// scrolls back to where it was.
void DocumentWindow::layOutAsShown()
{
    layOutBeforeShowing(*this);
    placeDividers();
    // The panes beside a divider that moved take their new widths.
    layOutBeforeShowing(*this);
    if (!m_document->runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile))
        return;
    const QPointF scroll = m_document->session().restoredScrollPosition;
    m_view->layoutDocumentView();
    m_view->horizontalScrollBar()->setValue(qRound(scroll.x()));
    m_view->verticalScrollBar()->setValue(qRound(scroll.y()));
}

void DocumentWindow::storeViewState()
{
    PDFOrvelDocumentSession &session = m_document->session();
    session.mainSplitterPosition = float(m_mainSplitter->positionOfDividerAtIndex(0));
    session.outlineSplitterPosition = float(m_outlineSplitter->positionOfDividerAtIndex(0));
    session.restoredScaleFactor = m_view->autoScales() ? 0.0f : float(m_view->scaleFactor());
    session.restoredWindowFrame = geometry();
    session.restoredDisplayMode = unsigned(m_view->displayMode());
    session.restoredDisplaysPageBreaks = m_view->displaysPageBreaks();
    session.restoredDisplaysAsBook = m_view->displaysAsBook();
    session.restoredScrollPosition = QPointF(m_view->horizontalScrollBar()->value(),
                                             m_view->verticalScrollBar()->value());
    session.listViewIndex = shownListViewIndex();
}

// The pages list follows the page shown, unless the user chose several rows.
void DocumentWindow::pdfViewPageChanged()
{
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    const OVPDFDocument &master = m_document->masterPDFDocument();
    if (m_view->document() == &master && page && m_document->selectedPageIndexes().size() < 2) {
        const int row = master.indexForPage(page.get());
        if (row >= 0 && m_document->selectedPageIndexes() != QList<int>{row}) {
            m_document->setSelectedPageIndexes({row});
            m_pagesTable->scrollTo(m_pagesModel->index(row, 0));
        }
    }
    m_outlinesView->updateOutlineSelection();
    updatePageNumberFields();
}

// The page shown and the page count; the sheet side and the side count while
// the sheets are shown.
void DocumentWindow::updatePageNumberFields()
{
    if (!m_pageNumberField || !m_totalPagesField)
        return;
    const PDFDocument *shownDocument = m_view->document();
    const OVPDFDocument &master = m_document->masterPDFDocument();
    const bool sheets = shownDocument && shownDocument != &master;
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    const QList<int> &selected = m_document->selectedPageIndexes();
    const int index = sheets ? (page ? shownDocument->indexForPage(page.get()) : -1)
                             : (selected.isEmpty() ? -1 : selected.first());
    const QString shown = index < 0 ? QString() : QString::number(index + 1);
    if (m_pageNumberField->text() != shown)
        m_pageNumberField->setText(shown);
    m_totalPagesField->setText(tr("of %1").arg(sheets ? shownDocument->pageCount() : master.pageCount()));
}

void DocumentWindow::pdfViewScaleChanged()
{
    m_scaleField->setText(QString::number(qRound(m_view->scaleFactor() * 100)));
}

void DocumentWindow::updatePageCount()
{
    updatePageNumberFields();
    const UndoManager &undo = m_document->undoManager();
    // A change of many pages re-imposes once, at its end.
    if ((undo.isUndoing() || undo.isRedoing()) && m_document->impositionMode() != 0 && m_document->imposedDocument() &&
        !m_document->pages().disableUIUpdates())
        m_document->imposedDocument()->imposeMaster();
}

void DocumentWindow::pagesTableSelectionChanged()
{
    if (m_showingPageSelection)
        return;
    QList<int> rows;
    for (const QModelIndex &index : m_pagesTable->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows != m_document->selectedPageIndexes())
        m_document->setSelectedPageIndexes(rows);
}

void DocumentWindow::goToPageInField()
{
    goToPageNumber(m_pageNumberField->text().toInt());
    pdfViewPageChanged();
}

void DocumentWindow::setScaleFromField()
{
    const int percent = m_scaleField->text().toInt();
    if (percent > 0)
        m_view->setScaleFactor(percent / 100.0);
    pdfViewScaleChanged();
}

// However many changes of the page list come in one turn of the event loop,
// the view, the lists and the counts follow them once, after it.
void DocumentWindow::queueRelayout()
{
    if (std::exchange(m_relayoutQueued, true))
        return;
    QTimer::singleShot(0, this, &DocumentWindow::relayout);
}

void DocumentWindow::relayout()
{
    m_relayoutQueued = false;
    m_view->layoutDocumentView();
    m_thumbnails->reloadPages();
    m_pagesModel->reload();
    showPageSelection();
    updatePageCount();
    updateImpositionFields();
    updateState();
}

void DocumentWindow::runPageLayout()
{
    QPrinter printer;
    const QSizeF paper = m_document->paperSize();
    if (!paper.isEmpty())
        printer.setPageSize(QPageSize(paper, QPageSize::Point));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document->setPaperSize(printer.pageLayout().fullRect(QPageLayout::Point).size());
    m_document->adjustAllMediaBoxes();
    if (m_document->impositionMode() != 0 && m_document->imposedDocument())
        m_document->imposedDocument()->imposeMaster();
}
