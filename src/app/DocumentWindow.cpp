/*
 * Ties one open document to the widgets that show it and to the commands that change it. The
 * window owns the document, while the views, list models, save controller and grid settings work
 * on it without owning it. Commands run from the menu bar or toolbar through one table of
 * handlers, which reach the document or a helper object. The document's signals come back to
 * redraw, relayout, the page selection or updateState, which sets the modified mark, the menus and
 * the status line from current values. A revert swaps the whole document under a living window, so
 * whatever refers to the old one must be switched before it is destroyed.
 */
#include "DocumentWindow.h"

#include "DocumentExports.h"
#include "DocumentFind.h"
#include "DocumentImports.h"
#include "DocumentOutlineGeneration.h"
#include "DocumentPDFView.h"
#include "DocumentPrinting.h"
#include "DocumentSpeech.h"
#include "DocumentSettingsSheet.h"
#include "DocumentSplitViewDelegate.h"
#include "GridSheet.h"
#include "ModeIcons.h"
#include "OVPagesListTableView.h"
#include "OVOutlinesOutlineView.h"
#include "OVSheetsTableView.h"
#include "OutlineListKeys.h"
#include "PagesListModel.h"
#include "RelabelPagesSheet.h"
#include "RenameSourceNamesSheet.h"
#include "SegmentedControl.h"
#include "app/ApplicationMenuContext.h"
#include "app/FullScreenController.h"
#include "app/MenuAction.h"
#include "app/MenuBarBuilder.h"
#include "automation/OVAutomationPartsPointer.h"
#include "document/DocumentPartsPointer.h"
#include "document/DocumentPrompt.h"
#include "document/OVMediaBoxTemplatesMenu.h"
#include "document/OVPagesCollection.h"
#include "document/OVPagesListController.h"
#include "document/PDFOrvelDocument.h"
#include "document/PageCommands.h"
#include "document/ViewState.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/NativePath.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/OVSplitView.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "storage/PDFOrvelPackageSaveJob.h"
#include "app/OVDocumentSaveController.h"

#include "app/ApplicationInspector.h"
#include "inspectors/OVInspectorPanelController.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QClipboard>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <utility>

// Builds in order of need: panes and status bar first, then the document in the view, then menus,
// toolbars and connections. The document is watched near the end, because watchDocument at once
// writes its page selection into the lists and the page fields. The document goes to the grid
// settings three times, being itself each of the parts they take.
DocumentWindow::DocumentWindow(std::unique_ptr<PDFOrvelDocument> document, const QString &filePath, QWidget *parent)
    : OVBeveledBottombarWindow(parent), m_document(std::move(document)), m_filePath(filePath),
      m_view(new DocumentPDFView), m_thumbnails(new PDFThumbnailView), m_status(nullptr),
      m_speech(new DocumentSpeech(*this)), m_printing(new DocumentPrinting(*this)),
      m_gridSettings(std::make_unique<DocumentGridSettings>(*m_document, *m_document, *m_document)),
      m_exports(new DocumentExports(*this)), m_imports(new DocumentImports(*this)),
      m_outlines(new DocumentOutlineGeneration(*this))
{
    // Qt deletes the window after an accepted close, and the document goes with it. A caller that
    // keeps a plain pointer to the window past that point holds a dangling one.
    setAttribute(Qt::WA_DeleteOnClose);
    adoptFilePath(filePath);
    makeSaveController();

    m_thumbnails->setPDFView(m_view);
    makePanes();
    makeStatusBar();
    // A message says what the page status would overlap; the status bar hides
    // it only when the message comes while the window is shown.
    connect(statusBar(), &QStatusBar::messageChanged, m_status,
            [this](const QString &message) { m_status->setVisible(message.isEmpty()); });
    // A package saved imposed opens on its sheets, which its view state
    // (the scroll position above all) was taken from.
    if (OVImposingPDFDocument *sheets = m_document->imposedDocument()) {
        // Sheets are shown in their media box, whatever box the document has chosen for its master
        // pages. The box is set before the document in both branches, so the view takes the
        // document up with the right box already in place.
        m_view->setDisplayBox(PDFDisplayBox::Media);
        m_view->setDocument(sheets);
    } else {
        m_view->setDisplayBox(m_document->displayBox());
        m_view->setDocument(&m_document->masterPDFDocument());
    }
    m_view->setPrinter([this](std::optional<int> onlyPage) { m_printing->printDocument(onlyPage); });

    // The menus come before the toolbar because makeToolBar looks its actions up in m_menus, which
    // makeMenus creates.
    makeMenus();
    const QToolBar *toolBar = makeToolBar();
    makeToolsToolBar();
    connect(m_view, &PDFView::pageChanged, this, &DocumentWindow::pdfViewPageChanged);
    connect(m_view, &PDFView::scaleChanged, this, &DocumentWindow::pdfViewScaleChanged);
    // The loop works because these signals share one pointer type, which the braced list needs.
    // viewModeChanged belongs to another class and so has a connection of its own below.
    for (auto signal : {&PDFView::pageChanged, &PDFView::scaleChanged, &PDFView::displayModeChanged,
                        &PDFView::documentChanged, &PDFView::selectionChanged})
        connect(m_view, signal, this, &DocumentWindow::updateState);
    connect(m_view, &OVPDFView::viewModeChanged, this, &DocumentWindow::updateState);
    // The lists show the document's page selection, and what the user selects
    // in them is the page selection every command acts on.
    connect(m_thumbnails, &PDFThumbnailView::selectionChanged, this,
            [this] {
                // showPageSelection sets this flag while it writes the document's selection into
                // the thumbnails. Without the test, that write would come back here and set the
                // document's selection again from a list that is still being brought up to date.
                if (!m_showingPageSelection)
                    m_document->setSelectedPageIndexes(m_thumbnails->selectedIndexes());
            });
    connect(m_view, &PDFView::scaleChanged, this,
            [this] { m_document->viewState().setEditingViewScaleFactor(float(m_view->scaleFactor())); });
    connect(m_view, &PDFView::pageChanged, this, [this] {
        const auto page = m_view->currentPage();
        // With no current page, or with one the master answers a negative index for, page index 0
        // is stored, so the view state does not receive a negative index from here.
        m_document->viewState().setEditingViewPageIndex(
            page ? std::max(0, m_document->masterPDFDocument().indexForPage(page.get())) : 0);
    });
    m_view->setFocus();
    // Wide enough for every toolbar button in the fonts of this desktop, as
    // far as the screen allows.
    const QSize wanted(std::max(1100, toolBar->sizeHint().width() + 24), 860);
    // A toolbar hinting at 1000 wants 1024, so the minimum of 1100 wins; one hinting at 1400 wants
    // 1424. On a screen with 1366 by 768 available, the latter is cut in both directions to 1366
    // by 768.
    resize(wanted.boundedTo(screen()->availableSize()));
    setUpWindow();
    // Laid out as it will show, the view asks for page 1 at the size and
    // scale it shows it at: the page is drawn while the window is mapped.
    layOutAsShown();
    m_view->requestRenderingsInView();
    connectInspector();
    watchDocument();
    // An opened PDF starts unchanged; a document made of images or text is
    // new, with unsaved changes.
    m_document->updateChangeCount(m_document->runtimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile)
                                      ? PDFOrvelDocument::ChangeKind::Done
                                      : PDFOrvelDocument::ChangeKind::Cleared);
    // Calls of updateState that came earlier, such as the one at the end of watchDocument, set the
    // modified mark and the status text but left the menus alone. From here on it validates them
    // too, and the call below does so for the first time.
    m_built = true;
    updateState();
    reportRepairs();
}

// The members, the document among them, are destroyed after this body but before the QObject base
// deletes the child widgets. A view in the window therefore outlives the document, and must let go
// of it here, while both still exist.
DocumentWindow::~DocumentWindow()
{
    // Focus moves as the window goes: nothing asks for its state any more.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // The views hold the document without owning it; a cell still being
    // edited commits into nothing.
    m_pagesModel->setDocument(nullptr);
    m_sheetsTable->setDocument(nullptr);
    m_outlinesView->setDocument(nullptr);
    m_thumbnails->setPDFView(nullptr);
    m_view->setDocument(nullptr);
}

DocumentParts *DocumentWindow::documentParts() const
{
    return m_document.get();
}

// This accessor and those below hand out the same object, each as a narrower interface. They
// dereference m_document, so it must be set, whereas documentParts passes on a pointer that may be
// null. After replaceDocument a reference obtained earlier names a destroyed document: ask again
// instead of storing it.
DocumentPagesContext &DocumentWindow::documentPages() const
{
    return *m_document;
}

DocumentUndoContext &DocumentWindow::documentUndo() const
{
    return *m_document;
}

DocumentSettingsContext &DocumentWindow::documentSettings() const
{
    return *m_document;
}

DocumentImposition &DocumentWindow::documentImposition() const
{
    return *m_document;
}

DocumentViewLink &DocumentWindow::documentViewLink() const
{
    return *m_document;
}

DocumentNotices &DocumentWindow::documentNotices() const
{
    return *m_document;
}

DocumentCommandFamilies &DocumentWindow::documentFamilies() const
{
    return *m_document;
}

template <class Part> DocumentPartPointer<Part> DocumentWindow::heldDocumentPart() const
{
    return DocumentPartPointer<Part>(m_document.get());
}

// The template's body is in this source file, so other files can link only against the
// instantiations named here. A further part needs a line of its own, or its callers fail to link.
template DocumentPartPointer<DocumentPagesContext> DocumentWindow::heldDocumentPart() const;
template DocumentPartPointer<DocumentUndoContext> DocumentWindow::heldDocumentPart() const;

// With no document the answer is a default-constructed pointer, so callers get an object to test
// and the null is not dereferenced.
OVAutomationPartsPointer DocumentWindow::heldAutomationParts() const
{
    return m_document ? OVAutomationPartsPointer(*m_document) : OVAutomationPartsPointer();
}

// Makes the connections that belong to one document. It runs in the constructor and again for the
// document a revert brings in, so a connection between longer-lived objects, such as the view and
// this window, does not belong here: it would be made a second time and its slot would run twice.
void DocumentWindow::watchDocument()
{
    PDFOrvelDocument *document = m_document.get();
    UndoManager &undo = document->undoManager();
    connect(&document->documentSignals(), &DocumentSignals::editingViewNeedsDisplay, this, &DocumentWindow::redraw);
    connect(&document->documentSignals(), &DocumentSignals::editingViewNeedsLayout, this,
            &DocumentWindow::queueRelayout);
    connect(&document->documentSignals(), &DocumentSignals::impositionModeChanged, this,
            &DocumentWindow::updateImpositionFields);
    // A new imposition shows its sheets; none shows the master.
    connect(&document->documentSignals(), &DocumentSignals::impositionModeChanged, this, [this] {
        if (m_document->imposedDocument())
            showImposedDocument();
        else
            showMasterDocument();
    });
    connect(&document->documentSignals(), &DocumentSignals::willSave, this, &DocumentWindow::storeViewState);
    connect(&document->masterPDFDocument(), &OVPDFDocument::pageCountChanged, this,
            &DocumentWindow::updatePageCount);
    connect(&document->documentSignals(), &DocumentSignals::changeCountChanged, this, &DocumentWindow::updateState);
    connect(&undo, &UndoManager::changed, this, &DocumentWindow::updateState);
    // A finished step, undone or redone, may have changed pages or their
    // labels: the thumbnails show them anew.
    for (auto signal : {&UndoManager::didCloseUndoGroup, &UndoManager::didUndo, &UndoManager::didRedo})
        connect(&undo, signal, this, &DocumentWindow::queueRelayout);
    connect(&undo, &UndoManager::didUndo, this, &DocumentWindow::redraw);
    connect(&undo, &UndoManager::didRedo, this, &DocumentWindow::redraw);
    connect(&document->documentSignals(), &DocumentSignals::pageListChanged, this, &DocumentWindow::queueRelayout);
    connect(&document->documentSignals(), &DocumentSignals::pageSelectionChanged, this,
            &DocumentWindow::pageSelectionChanged);
    watchDocumentForInspector();
    connect(&document->documentSignals(), &DocumentSignals::progressTextChanged, this, [this](const QString &text) {
        // In the status view, beside the progress bar and Cancel; the page
        // status comes back when the work ends.
        if (text.isEmpty()) {
            updateState();
            return;
        }
        // The text goes straight to the label and is not kept in m_activity. An updateState that
        // comes during the work therefore puts the page status back, until the next progress text
        // replaces it.
        m_status->setText(text);
        // Long work runs on this thread: show each step as it starts.
        m_status->repaint();
    });
    // The connections tell of later changes only, so the selection the document already has is
    // shown once by hand. The call also ends in updateState, which brings the status text up to
    // date for this document.
    showPageSelection();
}

// Pages a command chose (merged, dropped, left after a deletion) show in the
// view, as a row the user moves to does: once the view has laid out the
// pages the command changed.
void DocumentWindow::pageSelectionChanged()
{
    // This must be asked before showPageSelection, which makes the table match the document;
    // afterwards the answer would be true whatever the source of the change. When the table
    // already holds these rows, the change is taken to come from the list and the view is not
    // moved.
    const bool chosenInTheList = m_pagesTable->selectionModel()->selection() == pageSelectionRows();
    showPageSelection();
    if (!chosenInTheList)
        QTimer::singleShot(0, this, &DocumentWindow::showSelectedPage);
}

void DocumentWindow::showPageSelection()
{
    const QList<int> selected = m_document->selectedPageIndexes();
    // The flag holds until the function returns, so it also covers the field and state updates at
    // the end. The rollback restores the earlier value and not plain false, so a nested call does
    // not lift the guard of the outer one.
    const QScopedValueRollback showing(m_showingPageSelection, true);
    if (m_thumbnails->selectedIndexes() != selected)
        m_thumbnails->selectIndexes(selected);
    const QItemSelection rows = pageSelectionRows();
    // Two selections are equal when they hold the same ranges in the same order. The same rows
    // split into other ranges count as different and are replaced here by the joined runs. When
    // nothing differs the table is left untouched, which spares it a needless selection change.
    if (m_pagesTable->selectionModel()->selection() != rows)
        m_pagesTable->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    updatePageNumberFields();
    updateState();
}

// The rows of the document's page selection that the pages list has, each
// run of rows one range: Qt's answers about a selection (the rows it holds,
// whether a row is in it) take time that grows with its rows times its
// ranges, seconds for a few thousand rows chosen one by one.
QItemSelection DocumentWindow::pageSelectionRows() const
{
    const QList<int> selected = m_document->selectedPageIndexes();
    const int last = m_pagesModel->rowCount() - 1;
    QItemSelection rows;
    // Each turn takes one run of consecutive indexes. For 2, 3, 4, 7 the first run ends before 7
    // and gives rows 2 to 4; the next gives row 7 alone. The joining relies on ascending order:
    // unsorted or repeated indexes still give their rows, but in more ranges.
    for (qsizetype first = 0, end = 0; first < selected.size(); first = end) {
        end = first + 1;
        while (end < selected.size() && selected[end] == selected[end - 1] + 1)
            ++end;
        const int top = selected[first];
        // The model can have fewer rows than the selection expects. With four rows, last is 3: a
        // run from 2 to 4 is cut to 2 to 3, and a run at 7 has its top below its bottom and is
        // left out. An empty model makes last -1, so no row is selected.
        const int bottom = std::min(selected[end - 1], last);
        if (top <= bottom)
            rows.select(m_pagesModel->index(top, 0), m_pagesModel->index(bottom, PagesListModel::ColumnCount - 1));
    }
    return rows;
}

// The controller is bound to the document it is made with, which is why replaceDocument deletes it
// and calls this again. Deleting it also ends the connections made here, as Qt drops those of a
// destroyed sender.
void DocumentWindow::makeSaveController()
{
    m_saver = new OVDocumentSaveController(*m_document, this, this);
    connect(m_saver, &OVDocumentSaveController::documentSaved, this, [this](const QString &path) {
        // The new path and the cleared change count come before the window's own signal, so
        // whoever listens to documentSaved finds the window already under its new name and the
        // document marked as saved.
        adoptFilePath(path);
        m_document->updateChangeCount(PDFOrvelDocument::ChangeKind::Cleared);
        emit documentSaved(path);
    });
    connect(m_saver, &OVDocumentSaveController::saveStarted, this, [this] { hideProgressSpinner(false); });
    connect(m_saver, &OVDocumentSaveController::saveEnded, this, [this](bool saved) {
        hideProgressSpinner(true);
        // The exchange is evaluated first and resets the flag whatever the outcome. A failed save
        // thus leaves the window open, and a later ordinary save does not close it by surprise.
        // The close goes through mayClose again, which lets it pass once the document has no
        // unsaved changes.
        if (std::exchange(m_closesAfterSave, false) && saved)
            close();
    });
}

// The reader decides whether a revert is possible: menuState reports a saved file exactly when one
// is set, and revertDocumentToSaved refuses without it. The state is updated at once so that the
// menu follows.
void DocumentWindow::setRevertSource(const QString &path, DocumentReader reader)
{
    m_revertPath = path;
    m_revertReader = std::move(reader);
    updateState();
}

// Answers true when the document was replaced, false when nothing changed. It refuses while a save
// or an export runs, since replacing deletes the save controller and destroys the document that
// such work is about.
bool DocumentWindow::revertDocumentToSaved()
{
    if (!m_revertReader || m_saver->isSaving() || m_exports->isExporting())
        return false;
    const int answer = m_document->prompt().ask(
        tr("Do you want to revert to the most recently saved version of the document “%1”?\n"
           "Your current changes will be lost.")
            .arg(documentName()),
        {tr("Revert"), tr("Cancel")});
    if (answer != 0)
        return false;
    QString error;
    // The file is read into a second document while the first stays in the window. A failed read
    // therefore costs nothing: the message appears, and the current document with its unsaved
    // changes is still there.
    std::unique_ptr<PDFOrvelDocument> read = m_revertReader(m_revertPath, &error);
    if (!read) {
        m_document->showAlertMessage(
            tr("The document “%1” could not be reverted.").arg(documentName()) + QStringLiteral("\n\n") + error);
        return false;
    }
    replaceDocument(std::move(read));
    return true;
}

// The window shows document from now on; the one it showed goes.
void DocumentWindow::replaceDocument(std::unique_ptr<PDFOrvelDocument> document)
{
    // The run for outlines is stopped and the view emptied while the old document is still the
    // window's own, so neither carries on with it during the exchange below.
    m_outlines->cancel();
    m_view->setDocument(nullptr);
    // The old document is kept alive in a local until views, models, grid settings and save
    // controller have all been switched. Letting it go here would leave them referring to a
    // destroyed object in the meantime.
    std::unique_ptr<PDFOrvelDocument> old = std::exchange(m_document, std::move(document));
    // The window's slots read m_document, which is already the new one. A late signal of the old
    // document would make them act on the wrong document.
    old->documentSignals().disconnect(this);
    delete m_saver;
    makeSaveController();
    m_gridSettings = std::make_unique<DocumentGridSettings>(*m_document, *m_document, *m_document);
    m_splitDelegate->setSession(&m_document->session());
    m_view->setDisplayBox(m_document->displayBox());
    m_view->setDocument(&m_document->masterPDFDocument());
    // The new document has a view state of its own, and the view reports its scale when that
    // changes. The scale in use is stored here, so that it is recorded even if the user does not
    // zoom.
    m_document->viewState().setEditingViewScaleFactor(float(m_view->scaleFactor()));
    m_pagesModel->setDocument(m_document.get());
    m_sheetsTable->setDocument(m_document.get());
    reloadOutlines();
    watchDocument();
    old.reset();
    // Read from another file than the one it lives in, it differs from that one.
    const bool readFromItsFile = QFileInfo(m_revertPath).absoluteFilePath() == QFileInfo(m_filePath).absoluteFilePath();
    m_document->updateChangeCount(readFromItsFile ? PDFOrvelDocument::ChangeKind::Cleared
                                                  : PDFOrvelDocument::ChangeKind::Done);
    queueRelayout();
    reportRepairs();
}

void DocumentWindow::makeMenus()
{
    ApplicationMenuContext &application = ApplicationMenuContext::application();
    // The table begins with the application's own handlers. Inserting into a QHash replaces an
    // entry of the same name, so a command of the window takes precedence over the application's,
    // and a later insertion below over an earlier one.
    QHash<QString, MenuBarBuilder::Handler> handlers = application.menuHandlers();
    auto handle = [&handlers](const QString &action, std::function<void()> slot) {
        handlers.insert(action, [slot](int) { slot(); });
    };
    QHash<QString, std::function<void()>> commands = pageCommands();
    // The handlers capture the window and look up m_document when they run. That keeps them valid
    // after a revert has exchanged the document; one that captured the document itself would then
    // hold a dangling pointer.
    commands.insert({
        {MenuAction::openDocument, [this] { emit openRequested(); }},
        {MenuAction::saveDocument, [this] { m_saver->saveDocument(m_filePath); }},
        {MenuAction::saveDocumentAs, [this] { m_saver->saveDocumentAs(m_filePath); }},
        {MenuAction::performClose, [this] { close(); }},
        {MenuAction::undo, [this] { m_document->undoManager().undo(); }},
        {MenuAction::redo, [this] { m_document->undoManager().redo(); }},
        {MenuAction::selectAll, [this] { m_view->selectAll(); }},
        {MenuAction::goToFirstPage, [this] { m_view->goToFirstPage(); }},
        {MenuAction::goToPreviousPage, [this] { m_view->goToPreviousPage(); }},
        {MenuAction::goToNextPage, [this] { m_view->goToNextPage(); }},
        {MenuAction::goToLastPage, [this] { m_view->goToLastPage(); }},
        {MenuAction::goBack, [this] { m_view->goBack(); }},
        {MenuAction::goForward, [this] { m_view->goForward(); }},
        {MenuAction::zoomIn, [this] { m_view->zoomIn(); }},
        {MenuAction::zoomOut, [this] { m_view->zoomOut(); }},
        {MenuAction::actualSize, [this] { m_view->setScaleFactor(1.0); }},
        {MenuAction::toggleAutoZoomState, [this] { m_view->setAutoScales(!m_view->autoScales()); }},
        {MenuAction::toggleFullscreenMode, [this] { toggleFullscreen(); }},
        {MenuAction::showGridDialog, [this] { GridSheet::showFor(*m_gridSettings, this); }},
        {MenuAction::showDocumentSettingsEditor, [this] { DocumentSettingsSheet::showFor(*m_document, this); }},
        {MenuAction::revertDocumentToSaved, [this] { revertDocumentToSaved(); }},
        {MenuAction::runPageLayout, [this] { runPageLayout(); }},
        {MenuAction::exportSingleFile, [this] { m_exports->exportDocument(); }},
        {MenuAction::exportPDFSelectionAction, [this] { m_exports->exportSelectedPages(); }},
        {MenuAction::explode, [this] { m_exports->explode(); }},
        {MenuAction::exportEvenOdd, [this] { m_exports->exportEvenOdd(); }},
        {MenuAction::exportBitmaps, [this] { m_exports->exportBitmaps(); }},
        {MenuAction::exportText, [this] { m_exports->exportText(); }},
        {MenuAction::printDocument, [this] { m_printing->printDocument(); }},
        {MenuAction::startSpeaking, [this] { m_speech->startSpeaking(); }},
        {MenuAction::stopSpeaking, [this] { m_speech->stopSpeaking(); }},
        {MenuAction::saveSpeechToAIFF, [this] { m_speech->saveSpeech(); }},
        {MenuAction::exportAnnotationsAsFDF, [this] { m_imports->exportAnnotationsAsFDF(); }},
        {MenuAction::exportFormData, [this] { m_imports->exportFormData(); }},
        {MenuAction::importFiles, [this] { m_imports->importFiles(); }},
        {MenuAction::interleaveFiles, [this] { m_imports->interleaveFiles(); }},
        {MenuAction::overlayPDFDocument, [this] { m_imports->overlayFile(); }},
        {MenuAction::importAnnotationsFromPDFDocuments, [this] { m_imports->mergeAnnotations(); }},
        {MenuAction::importFDF, [this] { m_imports->importFDF(); }},
        {MenuAction::importFormData, [this] { m_imports->importFormData(); }},
        {MenuAction::autoCreateOutlineAction,
         [this] { m_outlines->showSheet(OVOutlineGenerationRun::Source::TableOfContents); }},
        {MenuAction::autoCreateOutlinesFromLinks, [this] { m_outlines->showSheet(OVOutlineGenerationRun::Source::Links); }},
        {MenuAction::linkTocLinesToCorrespondingPages,
         [this] { m_outlines->showSheet(OVOutlineGenerationRun::Source::ContentsLinks); }},
        {MenuAction::linkIndexLinesToCorrespondingPages,
         [this] { m_outlines->showSheet(OVOutlineGenerationRun::Source::IndexLinks); }},
        {MenuAction::autoLinkFormulaAction, [this] { m_outlines->showFormulaSheet(); }},
        {MenuAction::indentOutlinesAsFirstChildren,
         [this] { m_outlineKeys->perform(OutlineListKeys::Edit::IndentAsFirstChild); }},
    });
    commands.insert(pagesListCommands());
    for (auto command = commands.cbegin(); command != commands.cend(); ++command)
        handle(command.key(), command.value());
    addViewActionHandlers(handlers);
    // Handlers inserted directly receive the number the menu passes along, here the view mode to
    // set. Those wrapped by handle ignore it.
    handlers.insert(MenuAction::doSetViewMode, [this](int mode) { m_view->doSetViewMode(mode); });
    addToolHandlers(handlers);
    handlers.insert(MenuAction::clearAllFormFields, [this](int) { m_document->clearAllFormFields(); });
    handlers.insert(MenuAction::mediaBoxTemplatesMenuAction, [this](int tag) { applyMediaBoxTemplate(tag); });
    // The menu model and the state are given as functions, so the builder can ask for the values
    // of the moment, while the handlers are passed as the finished table. Handlers must therefore
    // be added above this call.
    m_menus = new MenuBarBuilder(
        menuBar(), [&application] { return application.menuModel(); }, [this] { return menuState(); }, handlers,
        this);
}

// The commands on the pages selected in the lists.
QHash<QString, std::function<void()>> DocumentWindow::pageCommands()
{
    // Pages are numbered from one but indexed from zero: the odd pages start at index 0 and the
    // even ones at index 1. The argument -1 stands for the whole document.
    return {
        {MenuAction::rotateLeft, [this] { rotateSelectedPages(-90); }},
        {MenuAction::rotateRight, [this] { rotateSelectedPages(90); }},
        {MenuAction::reverseSelectedPages, [this] { reverseSelectedPages(); }},
        {MenuAction::relabelPages, [this] { relabelSelectedPages(); }},
        {MenuAction::renameSourceNames, [this] { renameSelectedSources(); }},
        {MenuAction::mergeSelectedPagesVertically,
         [this] { m_document->pageCommands().mergeSelectedPages(PageCommands::MergeLayout::Vertical); }},
        {MenuAction::mergeSelectedPagesHorizontally,
         [this] { m_document->pageCommands().mergeSelectedPages(PageCommands::MergeLayout::Horizontal); }},
        {MenuAction::detachPageFromBase, [this] { m_document->pageCommands().detachSelectedPagesFromBase(); }},
        {MenuAction::resetMediaBoxAction, [this] { resetMediaBox(); }},
        {MenuAction::selectAllPages, [this] { selectEveryOtherPage(-1); }},
        {MenuAction::selectOddPages, [this] { selectEveryOtherPage(0); }},
        {MenuAction::selectEvenPages, [this] { selectEveryOtherPage(1); }},
        {MenuAction::selectAlternatingPages, [this] { m_document->selectAlternatingPages(); }},
        {MenuAction::invertPageSelection, [this] { m_document->invertPageSelection(); }},
    };
}

// Adds what this window knows to the state the application supplies, and keeps nothing between
// calls. It reads the document, the view, the lists, speech and find without testing for null, so
// they must exist before the menus are validated.
MenuState DocumentWindow::menuState() const
{
    MenuState state = ApplicationMenuContext::application().menuState();
    const PDFDocument *shown = m_view->document();
    // An empty view is sorted out first. Otherwise, with no imposition, a null view document would
    // equal the null imposed document and count as showing sheets.
    state.shownDocument = !shown ? MenuState::ShownDocument::None
                          : shown == m_document->imposedDocument() ? MenuState::ShownDocument::Imposed
                                                                   : MenuState::ShownDocument::Master;
    state.impositionMode = m_document->impositionMode();
    state.sheetOrientation = int(m_document->flag(OVPersistentFlag::SheetOrientation));
    state.pageCount = m_document->masterPDFDocument().pageCount();
    state.selectedPageCount = int(m_document->selectedPageIndexes().size());
    state.documentEdited = m_document->isDocumentEdited();
    // Tells of a reader for reverting, not of a path: a window that has a file path but no reader
    // reports no saved file.
    state.hasSavedFile = bool(m_revertReader);
    state.masterAllowsCopying = m_document->masterPDFDocument().allowsCopying();
    state.pagesListFocused = pagesListHasFocus();
    state.selectedOutlineCount = int(m_outlinesView->selectedItems().size());
    state.outlinesListFocused = m_outlinesView->hasFocus();
    state.pagesPasteable = OVPagesListTableView::clipboardPasteable();
    state.masterDisplayBox = int(m_document->displayBox());
    state.onScreenDisplayBoxes = m_document->session().onScreenDisplayBoxes;
    const PDFOrvelDocumentSettings &settings = m_document->settings();
    state.drawsTrimMarks = settings.flags.isSet(OVPersistentFlag::DrawsTrimMarks);
    state.drawsBleedMarks = settings.flags.isSet(OVPersistentFlag::DrawsBleedMarks);
    state.drawsRegistrationMarks = settings.flags.isSet(OVPersistentFlag::DrawsRegistrationMarks);
    state.drawsSlotBorders = settings.flags.isSet(OVPersistentFlag::DrawsSlotBorders);
    state.drawsPageBorders = settings.flags.isSet(OVPersistentFlag::DrawsPageBorders);
    state.drawsColorsBar = settings.flags.isSet(OVPersistentFlag::DrawsColorsBar);
    state.drawsGraysBar = settings.flags.isSet(OVPersistentFlag::DrawsGraysBar);
    state.mirrorPrint = settings.flags.isSet(OVPersistentFlag::MirrorPrint);
    state.showGrid = settings.showGrid;
    state.snapToGrid = settings.snapToGrid;
    state.speaking = m_speech->isSpeaking();
    state.renderingSpeech = m_speech->isRenderingSpeechToAudioFile();
    const UndoManager &undo = m_document->undoManager();
    state.canUndo = undo.canUndo();
    state.canRedo = undo.canRedo();
    state.undoTitle = undo.undoMenuItemTitle();
    state.redoTitle = undo.redoMenuItemTitle();
    state.canGoToFirstPage = m_view->canGoToFirstPage();
    state.canGoToPreviousPage = m_view->canGoToPreviousPage();
    state.canGoToNextPage = m_view->canGoToNextPage();
    state.canGoToLastPage = m_view->canGoToLastPage();
    state.canGoBack = m_view->canGoBack();
    state.canGoForward = m_view->canGoForward();
    state.canZoomIn = m_view->canZoomIn();
    state.canZoomOut = m_view->canZoomOut();
    state.hasTextSelection = m_view->canCopy();
    state.autoScales = m_view->autoScales();
    state.displayMode = int(m_view->displayMode());
    state.displaysAsBook = m_view->displaysAsBook();
    state.displaysPageBreaks = m_view->displaysPageBreaks();
    state.scaleFactor = m_view->scaleFactor();
    state.viewMode = m_view->viewMode();
    state.linkDeactivation = m_view->linkDeactivation();
    state.selectedObjectCount = int(m_view->selectedObjects().size());
    state.selectionTakesFont = m_view->selectionTakesFont();
    state.selectionTakesTextColor = m_view->selectionTakesTextColor();
    state.viewFocused = m_view->hasFocus();
    state.viewPasteable = m_view->pasteboardPasteable();
    state.selectedListTab = shownListViewIndex();
    state.findCanSelectNext = m_find->canSelectNext();
    state.findCanSelectPrevious = m_find->canSelectPrevious();
    return state;
}

// Just the sign counts, and the amount is not passed on: -90 turns left, while 90, or 0, turns
// right.
void DocumentWindow::rotateSelectedPages(int degrees)
{
    if (degrees < 0)
        m_document->pageCommands().rotatePagesLeft();
    else
        m_document->pageCommands().rotatePagesRight();
}

void DocumentWindow::reverseSelectedPages()
{
    // Copied before the command runs, then set again, so that the same positions stay selected
    // whatever selection the command leaves. After reversing at 1, 2 and 5, those three places are
    // still the selected ones.
    const QList<int> selected = m_document->selectedPageIndexes();
    m_document->pageCommands().reverseSelectedPages();
    m_document->setSelectedPageIndexes(selected);
}

void DocumentWindow::deleteSelectedPages()
{
    // Bookmarks and links pointing at the pages go with them, in the same
    // step. Finding the links reads every page the first time, which in a
    // long document takes seconds: the window shows how far it got and may
    // stop it, before anything changed.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QProgressDialog reading(tr("Finding the bookmarks and links to the pages…"), tr("Cancel"), 0,
                            m_document->masterPDFDocument().pageCount(), this);
    reading.setWindowModality(Qt::WindowModal);
    reading.setMinimumDuration(500);
    // The callback is told how many pages have been read and answers whether to go on. For a modal
    // progress dialog setValue also processes events, which is how a click on Cancel gets through
    // while this thread is busy. The maximum is set from the count passed in, which need not equal
    // the page count the dialog began with.
    OVPagesListController(*m_document, *m_document, *m_document)
        .deletePages(m_document->selectedPageIndexes(), [&reading](int read, int count) {
            reading.setMaximum(count);
            reading.setValue(read);
            return !reading.wasCanceled();
        });
    reading.reset();
    // Override cursors form a stack, so the one set above needs exactly one restore. A return
    // added in between would leave the wait cursor on the whole application.
    QGuiApplication::restoreOverrideCursor();
}

void DocumentWindow::relabelSelectedPages()
{
    RelabelPagesSheet::showFor(m_document->pageCommands(), this);
}

void DocumentWindow::renameSelectedSources()
{
    RenameSourceNamesSheet::showFor(m_document->pageCommands(), this);
}

// Finds the master's page by the index of the one in view. With no current page the answer is
// null, so callers have to allow for that.
std::shared_ptr<OVPDFPage> DocumentWindow::currentMasterPage() const
{
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    const OVPDFDocument &master = m_document->masterPDFDocument();
    return page ? master.orvelPageAtIndex(master.indexForPage(page.get())) : nullptr;
}

void DocumentWindow::applyMediaBoxTemplate(int tag)
{
    const OVPDFDocument &master = m_document->masterPDFDocument();
    QList<std::shared_ptr<OVPDFPage>> selected;
    for (int index : m_document->selectedPageIndexes()) {
        if (std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index))
            selected.append(page);
    }
    // The templates are looked up in the application's support folder. With no such folder set,
    // the command ends without touching a page.
    const QString folder = ApplicationMenuContext::application().supportFolder;
    if (folder.isEmpty())
        return;
    const OVMediaBoxTemplatesMenu templates(folder);
    templates.applyTemplateWithTag(tag, m_document->boxCommands(), currentMasterPage(), selected);
}

void DocumentWindow::resetMediaBox()
{
    OVMediaBoxTemplatesMenu::resetMediaBox(m_document->boxCommands(), currentMasterPage());
}

// Every page from first on, every other one; from -1 every page.
void DocumentWindow::selectEveryOtherPage(int first)
{
    // In a document of five pages, -1 gives indexes 0 to 4, 0 gives 0, 2, 4, and 1 gives 1, 3.
    // With a single page, 1 gives an empty list, which clears the selection.
    QList<int> indexes;
    const int step = first < 0 ? 1 : 2;
    for (int index = std::max(first, 0); index < m_document->masterPDFDocument().pageCount(); index += step)
        indexes.append(index);
    m_document->setSelectedPageIndexes(indexes);
}

void DocumentWindow::toggleFullscreen()
{
    // The preference and both sets of actions are read at the moment of the toggle, so a changed
    // setting applies from the next one.
    const FullScreenController::Options options{UserDefaults::standard().boolForKey("FullScreenKioskMode"),
                                                menuBar()->actions(), m_menus->actions()};
    ApplicationMenuContext::application().fullScreen.toggle(m_view, options);
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // The base class may still refuse the event, so the steps below wait for its acceptance. They
    // run while the document is alive, which lets the inspector be told of it by pointer before
    // the window is deleted.
    OVBeveledBottombarWindow::closeEvent(event);
    if (event->isAccepted()) {
        ApplicationMenuContext::application().fullScreen.exitShowing(m_view);
        ApplicationInspector::panel().documentWindowWillClose(m_document.get());
    }
}

void DocumentWindow::adoptFilePath(const QString &path)
{
    m_filePath = path;
    setWindowFilePath(path);
    // Qt shows the modified mark in place of [*] when updateState calls setWindowModified. A title
    // without this placeholder would give the mark no place to appear.
    setWindowTitle(documentName() + QStringLiteral("[*] — ") + QApplication::applicationDisplayName());
}

QString DocumentWindow::documentName() const
{
    return m_filePath.isEmpty() ? tr("Untitled") : NativePath::displayed(QFileInfo(m_filePath).fileName());
}

// Takes off the last suffix alone: Report.v2.pdf gives Report.v2, where documentName keeps the
// full name. A document without a path is Untitled in both.
QString DocumentWindow::documentBaseName() const
{
    return m_filePath.isEmpty() ? tr("Untitled") : NativePath::displayed(QFileInfo(m_filePath).completeBaseName());
}

QString DocumentWindow::documentFolder() const
{
    return m_filePath.isEmpty() ? QDir::homePath() : QFileInfo(m_filePath).absolutePath();
}

// Unsaved changes go only when the user says so, or once they are saved.
bool DocumentWindow::mayClose()
{
    if (!m_document->isDocumentEdited())
        return true;
    const QString name = documentName();
    // Asked over this window, brought to the front: a quit asks of every
    // window in turn, whichever one it began in.
    raise();
    activateWindow();
    QApplication::setActiveWindow(this);
    // The answer is the position of the button in this list: 0 saves, 1 cancels, 2 discards. The
    // order here and the cases below must change together. Any other answer falls to the default
    // and keeps the window open.
    const int answer = m_document->prompt().ask(
        tr("Do you want to save the changes you made in the document “%1”?\n"
           "Your changes will be lost if you don't save them.")
            .arg(name),
        {tr("Save"), tr("Cancel"), tr("Don't Save")});
    switch (answer) {
    case 0:
        // Without an m_save function the controller saves and reports the end later by signal.
        // With one, the result is known at once and decides this close directly.
        if (!m_save) {
            // The save runs under its progress sheet; the window closes when it succeeded.
            m_closesAfterSave = true;
            // The flag is set before the call, so a save that ends within it already finds it.
            // Reading isSaving afterwards clears the flag when no save is under way; otherwise a
            // later, unrelated save would close the window.
            m_saver->saveDocument(m_filePath);
            // A cancelled save panel starts no save.
            m_closesAfterSave = m_saver->isSaving();
            // This close is refused although the user chose to save, because the save is not known
            // to have succeeded yet. The handler of saveEnded calls close again when it has.
            return false;
        }
        if (m_save())
            return true;
        m_document->showAlertMessage(tr("The document “%1” could not be saved.").arg(name));
        return false;
    case 2:
        return true;
    default:
        return false;
    }
}

// The buttons use the very actions of the menus, so enabling, titles and triggering stay the same
// in both places, and one validation of the menus serves the toolbar too.
QToolBar *DocumentWindow::makeToolBar()
{
    auto actions = [this](std::initializer_list<const char *> names) {
        QList<QAction *> found;
        for (const char *name : names)
            found.append(m_menus->action(QString::fromLatin1(name)));
        return found;
    };
    QToolBar *bar = addToolBar(tr("Navigation"));
    // Qt recognises toolbars by object name when it saves and restores a window's layout, so the
    // name is not translated as the title is.
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions(actions({MenuAction::goBack, MenuAction::goForward}));
    bar->addSeparator();
    bar->addActions(
        actions({MenuAction::goToFirstPage, MenuAction::goToPreviousPage, MenuAction::goToNextPage,
                 MenuAction::goToLastPage}));
    bar->addSeparator();
    bar->addActions(
        actions({MenuAction::zoomOut, MenuAction::zoomIn, MenuAction::actualSize, MenuAction::toggleAutoZoomState}));
    bar->addSeparator();
    auto *displayModes = new SegmentedControl;
    displayModes->setObjectName(QStringLiteral("displayModeSegments"));
    displayModes->addSegment(m_menus->action(MenuAction::setSingleSheets), ModeIcons::forDisplayMode(kPDFDisplaySinglePage));
    displayModes->addSegment(m_menus->action(MenuAction::setFacingSheets), ModeIcons::forDisplayMode(kPDFDisplayTwoUp));
    displayModes->addSegment(m_menus->action(MenuAction::toggleContinuousDisplay),
                             ModeIcons::forDisplayMode(kPDFDisplaySinglePageContinuous));
    bar->addWidget(displayModes);
    bar->addSeparator();
    auto *viewModes = new SegmentedControl;
    viewModes->setObjectName(QStringLiteral("viewModeSegments"));
    // The loop counts through the modes as integers, so those from Browse to Area must stay
    // consecutive. The actions share one name and are told apart by the mode number.
    for (int mode = OVEditingView::Browse; mode <= OVEditingView::Area; ++mode)
        viewModes->addSegment(m_menus->action(MenuAction::doSetViewMode, mode), ModeIcons::forViewMode(mode));
    bar->addWidget(viewModes);
    bar->addSeparator();
    bar->addAction(m_menus->action(MenuAction::saveDocument));
    addToolBarFields(bar);
    return bar;
}

QString DocumentWindow::pageStatus() const
{
    const std::shared_ptr<PDFPage> page = m_view->currentPage();
    if (!page)
        return tr("No pages");
    // Sheet sides are counted among the sheets, not the master's pages.
    if (const OVImposingPDFDocument *sheets = m_document->imposedDocument(); sheets && m_view->document() == sheets)
        return tr("Sheet side %1 of %2").arg(sheets->indexForPage(page.get()) + 1).arg(sheets->pageCount());
    const OVPDFDocument &master = m_document->masterPDFDocument();
    // Index 11 of 40 is page 12. With an empty label, or the label 12, the text is Page 12 of 40;
    // with the label xii it is Page xii (12 of 40), so a label is shown where it adds something to
    // the number.
    const int number = master.indexForPage(page.get()) + 1;
    const QString label = page->label();
    if (label.isEmpty() || label == QString::number(number))
        return tr("Page %1 of %2").arg(number).arg(master.pageCount());
    return tr("Page %1 (%2 of %3)").arg(label).arg(number).arg(master.pageCount());
}

void DocumentWindow::redraw()
{
    // The master's box may have been switched, or switched back by undo.
    if (m_view->document() == &m_document->masterPDFDocument())
        m_view->setDisplayBox(m_document->displayBox());
    // The pages are painted on the viewport of each scrolling view, so it is the viewport that is
    // marked for repainting. Qt gathers several such requests into one paint, which makes calling
    // this for every undo or redo cheap.
    m_view->viewport()->update();
    m_thumbnails->viewport()->update();
}

QString DocumentWindow::repairReport() const
{
    const QStringList repairs = m_document->masterPDFDocument().openingWarnings();
    if (repairs.isEmpty())
        return {};
    // A long list of pages is summed up: the status bar has one line.
    constexpr int shown = 3;
    // With five repairs, the first three follow this sentence and the text ends with a note of 2
    // more. With three or fewer the note is left out.
    QString report = tr("“%1” was damaged and has been repaired.").arg(documentName());
    for (const QString &repair : repairs.mid(0, shown))
        report += QLatin1Char(' ') + repair;
    if (repairs.size() > shown)
        report += QLatin1Char(' ') + tr("(%n more repairs)", nullptr, int(repairs.size() - shown));
    return report;
}

// The message stays for 30 seconds. Meanwhile the handler of messageChanged hides the page status,
// which returns when the message is cleared. No repairs give an empty report and no message.
void DocumentWindow::reportRepairs()
{
    if (const QString report = repairReport(); !report.isEmpty())
        statusBar()->showMessage(report, 30000);
}

// The common end of the view's, the document's and the undo manager's signals. A change to the
// document made in here would signal again and lead back into it, so it should just read.
void DocumentWindow::updateState()
{
    setWindowModified(m_document->isDocumentEdited());
    if (m_built)
        m_menus->validate();
    updateStatusText();
}

void DocumentWindow::updateStatusText()
{
    // A scale of 0.667 is shown as 67 %. The second percent sign is not followed by a digit, so
    // arg leaves it as it is.
    QString status = pageStatus() + QStringLiteral("    ") + tr("%1 %").arg(qRound(m_view->scaleFactor() * 100));
    if (!m_activity.isEmpty())
        status += QStringLiteral("    ") + m_activity;
    m_status->setText(status);
}

void DocumentWindow::setActivityText(const QString &text)
{
    // The text is kept, so later updates of the page status show it again until an empty one is
    // set. Progress text uses the same member and replaces it.
    m_activity = text;
    updateState();
}

// A job's progress changes no menu: only the status line is set again.
void DocumentWindow::setProgressText(const QString &text)
{
    m_activity = text;
    updateStatusText();
}

#include "moc_DocumentWindow.cpp"
