/*
 * Carries out the window's commands for viewing, arranging, finding and going to pages. A table
 * maps each command name to a closure that takes the menu tag; short commands act at once on the
 * view or the document, longer ones call the methods further down. Whether the view shows the
 * master or the imposed sheets decides how finding, page jumps and the outlines pane behave.
 * Promotion runs in stages: the user confirms, the sheets are exported in the background to a
 * temporary PDF, and the pages read back from it replace the master and clear the undo history.
 */
#include "DocumentWindow.h"

#include "DocumentExports.h"
#include "DocumentFind.h"
#include "ExportProgressDialog.h"
#include "GoToPageSheet.h"
#include "OVPagesListTableView.h"
#include "PagesListModel.h"
#include "app/MenuAction.h"
#include "document/DocumentPrompt.h"
#include "document/OVDocumentSetting.h"
#include "document/OVPagesCollection.h"
#include "document/ObjectCommands.h"
#include "document/PDFOrvelDocument.h"
#include "document/ViewState.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/ui/OVSplitView.h"
#include "storage/export/PDFExporter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <array>
#include <utility>

namespace {

// Where the side pane and the page view were when a light table last
// opened, in any window: closing one puts them back there.
struct LightTableWidths {
    // Both values are divider positions, this one in the main splitter and the next in the outline
    // splitter. The defaults serve when the page view is found hidden before any light table was
    // opened.
    double sidePane = 186;
    double pageView = 700;
};

// Returns a reference, so toggleLightTableState writes into the one record that all windows share,
// and the last window to open a light table decides the widths.
LightTableWidths &lightTableWidths()
{
    static LightTableWidths widths;
    return widths;
}

// The outlines pane opened from a hidden page view: the side pane this wide,
// the page view all of the window but this.
constexpr double reopenedSidePane = 186;
// The 186 of the side pane plus the 200 of the outlines pane; change either and this sum must
// follow.
constexpr double reopenedOutlinesAndSidePane = 386;
constexpr double openedOutlinesPane = 200;

} // namespace

void DocumentWindow::addViewActionHandlers(QHash<QString, std::function<void(int)>> &handlers)
{
    // Wraps a command that needs no tag for a table whose handlers all take one. The reference to
    // the table is used only during this call; what is stored owns its function.
    auto command = [&handlers](const char *action, std::function<void()> run) {
        handlers.insert(QString::fromLatin1(action), [run = std::move(run)](int) { run(); });
    };
    // Asks the view each time it is called, so a command sees the mode of that moment. The stored
    // handlers copy this closure and the next one, because both locals are gone when a command
    // runs.
    const auto continuous = [this] {
        const int mode = int(m_view->displayMode());
        return mode == kPDFDisplaySinglePageContinuous || mode == kPDFDisplayTwoUpContinuous;
    };
    const auto showMode = [this](int mode) { m_view->setDisplayMode(PDFDisplayMode(mode)); };
    // Single or facing is changed while continuous scrolling stays as it is: from two-up
    // continuous this goes to single page continuous.
    command(MenuAction::setSingleSheets, [=] {
        showMode(continuous() ? kPDFDisplaySinglePageContinuous : kPDFDisplaySinglePage);
    });
    command(MenuAction::setFacingSheets, [=] { showMode(continuous() ? kPDFDisplayTwoUpContinuous : kPDFDisplayTwoUp); });
    // Relies on each continuous mode having a value one above its paged counterpart:
    // kPDFDisplayTwoUp plus 1 must be kPDFDisplayTwoUpContinuous.
    command(MenuAction::toggleContinuousDisplay,
            [=, this] { showMode(int(m_view->displayMode()) + (continuous() ? -1 : 1)); });
    command(MenuAction::toggleBookMode, [this] { m_view->setDisplaysAsBook(!m_view->displaysAsBook()); });
    command(MenuAction::toggleShowsSheetBreaks, [this] { m_view->setDisplaysPageBreaks(!m_view->displaysPageBreaks()); });

    // The tag is cast to a display box, so a value outside the enumeration is dropped first. Art
    // must remain the last box for this bound to hold.
    handlers.insert(MenuAction::switchDisplayBox, [this](int box) {
        if (box >= 0 && box <= int(PDFDisplayBox::Art))
            m_document->switchDisplayBoxAction(PDFDisplayBox(box), currentMasterPage());
    });
    handlers.insert(MenuAction::showDisplayBoxOnScreen,
                    [this](int bit) { m_document->toggleOnScreenDisplayBox(unsigned(bit)); });
    // The boxes on screen are kept as bits: 15 is binary 1111, the four lowest set, and 0 in the
    // next command clears them all.
    command(MenuAction::showAllDisplayBoxesOnScreen, [this] { m_document->setOnScreenDisplayBoxes(15); });
    command(MenuAction::showNoDisplayBoxesOnScreen, [this] { m_document->setOnScreenDisplayBoxes(0); });

    // The array size must match the rows. A spare slot would hold a null name and add a handler
    // under an empty key.
    const std::array<std::pair<const char *, OVDocumentSetting>, 8> marks = {{
        {MenuAction::toggleTrimMarks, OVDocumentSetting::DrawsTrimMarks},
        {MenuAction::toggleBleedMarks, OVDocumentSetting::DrawsBleedMarks},
        {MenuAction::toggleRegistrationMarks, OVDocumentSetting::DrawsRegistrationMarks},
        {MenuAction::toggleSlotBorders, OVDocumentSetting::DrawsSlotBorders},
        {MenuAction::togglePageBorders, OVDocumentSetting::DrawsPageBorders},
        {MenuAction::toggleColorsBar, OVDocumentSetting::DrawsColorsBar},
        {MenuAction::toggleGraysBar, OVDocumentSetting::DrawsGraysBar},
        {MenuAction::togglePageMirroring, OVDocumentSetting::MirrorsPages},
    }};
    // The setting is copied into each closure, since the table is local and does not outlive this
    // call.
    for (const auto &[action, setting] : marks)
        command(action, [this, setting = setting] { m_document->toggleDisplaySetting(setting); });
    command(MenuAction::toggleShowGrid, [this] { m_document->toggleShowGrid(); });
    command(MenuAction::toggleSnapToGrid, [this] { m_document->toggleSnapToGrid(); });

    command(MenuAction::toggleLinkActivation, [this] {
        m_view->setLinkDeactivation(!m_view->linkDeactivation());
        // The pointer may be resting on a link, and without a mouse move its cursor would still
        // show the former state. The update comes after the switch so that it sees the new value.
        m_view->forcePDFViewCursorUpdate();
    });
    command(MenuAction::toggleOutlineBarState, [this] { toggleOutlineBarState(); });
    command(MenuAction::toggleLightTableState, [this] { toggleLightTableState(); });
    command(MenuAction::displayMasterDocumentAction, [this] { showMasterDocument(); });
    command(MenuAction::displayImposedDocumentAction, [this] { showImposedDocument(); });
    command(MenuAction::promoteImposedDocumentToMasterDocumentAction, [this] { promoteImposedDocumentToMaster(); });
    handlers.insert(MenuAction::setSheetOrientationAction,
                    [this](int orientation) { m_document->setSheetOrientationAction(orientation); });
    // Choosing the mode already in force does nothing, so it makes no undoable change.
    handlers.insert(MenuAction::setImpositionModeAction, [this](int mode) {
        if (mode != m_document->impositionMode())
            m_document->undoableSetImpositionMode(mode);
    });

    handlers.insert(MenuAction::performFindPanelAction, [this](int tag) { performFindPanelAction(tag); });
    command(MenuAction::centerSelectionInVisibleArea, [this] { m_view->centerSelectionInVisibleArea(); });
    command(MenuAction::goToPageAction, [this] { goToPageAction(); });
    // One step forward and all the way to the front start from the same set of objects, those that
    // can still move forward; the two backward commands share theirs in the same way.
    command(MenuAction::doMoveObjectsForward, [this] {
        m_view->restack(m_view->selectedObjectsThatCanMoveForward(), OVPDFView::Restacking::Forward);
    });
    command(MenuAction::doMoveObjectsBackward, [this] {
        m_view->restack(m_view->selectedObjectsThatCanMoveBackward(), OVPDFView::Restacking::Backward);
    });
    command(MenuAction::doMoveObjectsToFront, [this] {
        m_view->restack(m_view->selectedObjectsThatCanMoveForward(), OVPDFView::Restacking::ToFront);
    });
    command(MenuAction::doMoveObjectsToBack, [this] {
        m_view->restack(m_view->selectedObjectsThatCanMoveBackward(), OVPDFView::Restacking::ToBack);
    });
    // HorizontalCentres is the upper bound, so an alignment added after it would be ignored until
    // this test is raised.
    handlers.insert(MenuAction::alignObjects, [this](int tag) {
        if (tag >= 0 && tag <= int(OVArrangement::Alignment::HorizontalCentres))
            m_view->align(OVArrangement::Alignment(tag));
    });
    // The tag holds two choices: even is horizontal and odd vertical, 0 and 1 spread the centres,
    // 2 and 3 the free space. Tag 3 thus spreads free space vertically; other tags do nothing.
    handlers.insert(MenuAction::distributeObjects, [this](int tag) {
        const Qt::Orientation orientation = tag % 2 == 0 ? Qt::Horizontal : Qt::Vertical;
        if (tag == 0 || tag == 1)
            m_view->distributeCentres(orientation);
        else if (tag == 2 || tag == 3)
            m_view->distributeFreeSpace(orientation);
    });
    // The view is given a function that asks for the font, starting from a reference font.
    // QFontDialog returns a font even on Cancel, so only the flag tells a choice from none.
    command(MenuAction::changeFont, [this] {
        m_view->changeFont([this](const QFont &reference) -> std::optional<QFont> {
            bool chosen = false;
            const QFont font = QFontDialog::getFont(&chosen, reference, this, tr("Font"));
            return chosen ? std::optional<QFont>(font) : std::nullopt;
        });
    });
    // QColorDialog reports Cancel as an invalid colour, which becomes an empty optional here, as
    // for the font.
    command(MenuAction::changeTextColor, [this] {
        m_view->changeTextColor([this](const QColor &reference) -> std::optional<QColor> {
            const QColor color = QColorDialog::getColor(reference, this, tr("Text Color"));
            return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
        });
    });
    command(MenuAction::groupObjects, [this] { m_view->groupSelectedObjects(); });
    command(MenuAction::ungroupObjects, [this] { m_view->ungroupSelectedObjects(); });
}

void DocumentWindow::doFind(const QString &text)
{
    // The master holds the text: the sheets only show it.
    if (m_view->document() != &m_document->masterPDFDocument())
        showMasterDocument();
    // An empty text is passed on as well, but the side pane then keeps the list it is showing.
    m_find->find(text);
    if (!text.isEmpty())
        switchToListViewAtIndex(FindResultsList);
}

void DocumentWindow::performFindPanelAction(int tag)
{
    switch (tag) {
    case 1:
        switchToListViewAtIndex(FindResultsList);
        m_findField->setFocus();
        m_findField->selectAll();
        break;
    case 2: m_find->selectNext(); break;
    case 3: m_find->selectPrevious(); break;
    case 7:
        // With nothing selected the command has no effect. Otherwise the search takes its text
        // back from the field, so what is searched for is what the field shows.
        if (const std::shared_ptr<PDFSelection> selection = m_view->currentSelection()) {
            m_findField->setText(selection->string());
            doFind(m_findField->text());
        }
        break;
    default: break;
    }
}

// Takes a number counted from 1, while the documents count from 0. While the sheets are shown it
// means a sheet side, otherwise a page of the master. A number without a page beeps, returns false
// and leaves view and selection alone.
bool DocumentWindow::goToPageNumber(int number)
{
    if (OVImposingPDFDocument *sheets = m_document->imposedDocument(); sheets && m_view->document() == sheets) {
        // The test comes before the subtraction, so 0 or a negative number never becomes an index.
        const std::shared_ptr<PDFPage> side = number >= 1 ? sheets->pageAtIndex(number - 1) : nullptr;
        if (!side) {
            QApplication::beep();
            return false;
        }
        m_view->goToPage(side);
        return true;
    }
    // Text that is no number arrives from the page field as 0 and ends in the beep below.
    const std::shared_ptr<PDFPage> page = m_document->pages().objectInPagesAtIndex(number - 1);
    if (number < 1 || !page) {
        QApplication::beep();
        return false;
    }
    // Page 5 selects row 4. The selection and the list follow even if the view does not show the
    // master; only the jump below depends on that, since the page belongs to the master.
    m_document->setSelectedPageIndexes({number - 1});
    m_pagesTable->scrollTo(m_pagesModel->index(number - 1, 0));
    if (m_view->document() == &m_document->masterPDFDocument())
        m_view->goToPage(page);
    return true;
}

void DocumentWindow::goToPageAction()
{
    const QList<int> selected = m_document->selectedPageIndexes();
    // The first selected page counts, or the page being edited if none is selected. Both are
    // indexes from 0, so index 4 is handed to the sheet as 5.
    const int current = selected.isEmpty() ? m_document->viewState().editingViewPageIndex() : selected.first();
    GoToPageSheet::showFor(this, m_document->masterPDFDocument().pageCount(), current + 1, [this](int number) {
        // 0 is Cancel.
        if (number != 0)
            goToPageNumber(number);
    });
}

void DocumentWindow::showMasterDocument()
{
    m_view->setDocument(&m_document->masterPDFDocument());
    // showImposedDocument sets the media box for the sheets, so the document's own box has to be
    // put back here.
    m_view->setDisplayBox(m_document->displayBox());
    updateState();
    updatePageNumberFields();
}

void DocumentWindow::showImposedDocument()
{
    // Without sheets the view keeps its document, and only the state and the page fields are
    // refreshed.
    if (OVImposingPDFDocument *sheets = m_document->imposedDocument()) {
        m_view->setDocument(sheets);
        m_view->setDisplayBox(PDFDisplayBox::Media);
        // The outlines are the master's, which the sheets do not show.
        m_outlineSplitter->setPositionOfDividerAtIndex(m_outlineSplitter->width(), 0);
    }
    updateState();
    updatePageNumberFields();
}

// Works only while the master is shown. A hidden page view is brought back together with the
// outlines; otherwise the outlines pane alone opens or closes.
void DocumentWindow::toggleOutlineBarState()
{
    if (m_view->document() != &m_document->masterPDFDocument())
        return;
    if (m_outlineSplitter->width() == 0 || m_mainSplitter->isSubviewCollapsed(m_outlineSplitter)) {
        // The main divider moves first, because it gives the outline splitter the width in which
        // its own divider is then placed. In a window 1200 wide the page view gets 1200 - 386 =
        // 814 and the outlines about 200.
        m_mainSplitter->setPositionOfDividerAtIndex(reopenedSidePane, 0);
        m_outlineSplitter->setPositionOfDividerAtIndex(width() - reopenedOutlinesAndSidePane, 0);
    } else if (m_outlineSplitter->isSubviewCollapsed(m_outlineSplitter->widget(1))
               || m_outlineSplitter->widget(1)->width() == 0) {
        m_outlineSplitter->setPositionOfDividerAtIndex(m_outlineSplitter->width() - openedOutlinesPane, 0);
    } else {
        // A divider at the far right edge leaves the outlines pane no width, which the test above
        // reads as closed next time.
        m_outlineSplitter->setPositionOfDividerAtIndex(m_outlineSplitter->width(), 0);
    }
}

void DocumentWindow::toggleLightTableState()
{
    LightTableWidths &remembered = lightTableWidths();
    // Whether to open or close is judged by the page view's real width, not by m_inLightTableMode,
    // so a page view hidden in some other way is brought back too.
    if (m_outlineSplitter->width() > 0 && !m_mainSplitter->isSubviewCollapsed(m_outlineSplitter)) {
        m_inLightTableMode = true;
        // Both positions must be read before the main divider moves, since that move takes all
        // width from the outline splitter.
        remembered.sidePane = m_mainSplitter->positionOfDividerAtIndex(0);
        remembered.pageView = m_outlineSplitter->positionOfDividerAtIndex(0);
        switchToListViewAtIndex(ThumbnailsList);
        m_mainSplitter->setPositionOfDividerAtIndex(width(), 0);
    } else {
        m_inLightTableMode = false;
        // The outline divider can take its old place only once the main divider has given its
        // splitter some width.
        m_mainSplitter->setPositionOfDividerAtIndex(remembered.sidePane, 0);
        m_outlineSplitter->setPositionOfDividerAtIndex(remembered.pageView, 0);
    }
    updateState();
}

void DocumentWindow::promoteImposedDocumentToMaster()
{
    // With no sheets to promote, or while an export is running, the command ends without asking
    // anything.
    OVImposingPDFDocument *sheets = m_document->imposedDocument();
    if (!sheets || m_exports->isExporting())
        return;
    const int answer = m_document->prompt().ask(
        tr("Replacing Master with Imposition") + QStringLiteral("\n\n")
            + tr("The Master Document will be lost. This operation cannot be undone. Are you sure you want to "
                 "proceed?"),
        {tr("Proceed"), tr("Cancel")});
    // The answer is the index of the button: 0 is Proceed, and any other value leaves the master
    // as it is.
    if (answer != 0)
        return;
    // The sheets are written as they would be exported, then read back as
    // the new master's pages.
    auto folder = std::make_shared<QTemporaryDir>();
    // A QTemporaryDir deletes its folder when it is destroyed. The callback below holds a share of
    // it, so the file stays until it has been read back.
    const QString path = QDir(folder->path()).filePath(QStringLiteral("sheets.pdf"));
    QString error;
    // A plan that cannot be made is reported here, before a progress dialog appears or a page is
    // written.
    std::optional<PDFExportPlan> plan = PDFExporter(*m_document, *sheets).planDocument(path, &error);
    if (!plan) {
        m_document->showAlertMessage(error);
        return;
    }
    auto *progress = new ExportProgressDialog(this);
    // Runs when the export has ended. Until adoptPromotedMaster is called the old master is
    // untouched, so cancelling or failing costs the user nothing.
    progress->runInBackground(std::move(*plan), [this, folder, path](const ExportResult &result) {
        if (result.cancelled)
            return;
        QFile written(path);
        std::unique_ptr<OVPDFDocument> master;
        // The pointer stays null if the export failed or the file cannot be opened, so one test
        // below catches these cases and data that gives no document. readAll holds the bytes in
        // memory, independent of the file.
        if (result.succeeded() && written.open(QIODevice::ReadOnly))
            master = PDFDocument::makeWithData<OVPDFDocument>(written.readAll());
        if (!master) {
            m_document->showAlertMessage(tr("The imposed sheets could not be made the master.") + QLatin1Char(' ')
                                         + result.errorMessage);
            return;
        }
        adoptPromotedMaster(std::move(master));
    });
}

// Takes ownership of the new master and swaps it in. The order matters: whatever refers to the old
// pages is cleared first, then the master is replaced, then the view and lists are filled from it.
void DocumentWindow::adoptPromotedMaster(std::unique_ptr<OVPDFDocument> master)
{
    // Done while the pointer is still held here, as it is empty after the move below. The labels
    // count from 1, so three sheet sides become "1", "2" and "3".
    for (int index = 0; index < master->pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> page = master->orvelPageAtIndex(index);
        page->setSourceName(tr("Imposed Document"));
        page->setLabel(QString::number(index + 1));
    }
    // Nothing in the history applies to the new pages, and the old master
    // cannot come back.
    m_find->find(QString());
    // The sheets go first; the view then lets go of the old master.
    m_document->setImpositionMode(0);
    m_view->setDocument(nullptr);
    // The selected indexes count the old master's pages and could lie past the end of the new one.
    m_document->setSelectedPageIndexes({});
    m_document->setMasterPDFDocument(std::move(master));
    m_document->undoManager().removeAllActions();
    // A Qt connection belongs to the object that sends the signal, so the new master needs its own
    // for the page count to be followed.
    connect(&m_document->masterPDFDocument(), &OVPDFDocument::pageCountChanged, this, &DocumentWindow::updatePageCount);
    showMasterDocument();
    m_pagesModel->setDocument(m_document.get());
    reloadOutlines();
    // The change is counted after the history is emptied, so the document is marked as changed
    // although there is nothing to undo.
    m_document->updateChangeCount(PDFOrvelDocument::ChangeKind::Done);
    queueRelayout();
}
