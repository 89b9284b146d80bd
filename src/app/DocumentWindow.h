#pragma once

#include "app/DocumentGridSettings.h"
#include "app/DocumentPDFView.h"
#include "app/MenuState.h"
#include "app/OVBeveledBottombarWindow.h"
#include "platform/ui/PDFDisplayMode.h"

#include <QHash>

#include <functional>
#include <memory>

class DocumentExports;
class DocumentFind;
class DocumentImports;
class DocumentOutlineGeneration;
class DocumentPrinting;
class DocumentSpeech;
class DocumentSplitViewDelegate;
class MenuBarBuilder;
class OVOutlinesOutlineView;
class OutlineListKeys;
class OVAutomationPartsPointer;
class PDFOutline;
class OVAnchoredButtonBar;
class OVBorderedGradientView;
class OVPagesListTableView;
class OVSheetsTableView;
class OVPDFDocument;
class OVPDFPage;
class OVDocumentSaveController;
class OVRotatedPagesNormaliser;
class OVSplitView;
class PagesListModel;
class DocumentCommandFamilies;
class DocumentImposition;
class DocumentNotices;
class DocumentPagesContext;
class DocumentParts;
class DocumentSettingsContext;
class DocumentUndoContext;
class DocumentViewLink;
template <class Part> class DocumentPartPointer;
class PDFOrvelDocument;
class PDFPage;
class PDFThumbnailView;
class PDFView;
class QItemSelection;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeView;

// The window of one open document: a side pane with the lists of pages,
// sheets, thumbnails and find results, the page view, and the outlines pane
// beside it, each pane with a button bar at its foot; a toolbar for going
// through the pages, zooming and arranging them, and a status bar. The
// window owns its document, draws the pages through it, undoes and redoes
// its changes, and asks before a window with unsaved changes closes. One
// without a file path is untitled. A document from a package opens as its
// window was when saved.
class DocumentWindow : public OVBeveledBottombarWindow
{
    Q_OBJECT
public:
    DocumentWindow(std::unique_ptr<PDFOrvelDocument> document, const QString &filePath, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    PDFOrvelDocument *document() const { return m_document.get(); }
    // The same document, for code that needs only its parts and so need not
    // include the document's header.
    DocumentParts *documentParts() const;
    // Its parts one by one, for code that uses no more of it. A revert
    // replaces the document: ask again rather than keep them.
    DocumentPagesContext &documentPages() const;
    DocumentUndoContext &documentUndo() const;
    DocumentSettingsContext &documentSettings() const;
    DocumentImposition &documentImposition() const;
    DocumentViewLink &documentViewLink() const;
    DocumentNotices &documentNotices() const;
    DocumentCommandFamilies &documentFamilies() const;
    // One part, held by work that can outlive the document.
    template <class Part> DocumentPartPointer<Part> heldDocumentPart() const;
    // What the outline and link automation works on, held as its runs hold it; null without a document.
    OVAutomationPartsPointer heldAutomationParts() const;
    PDFView *pdfView() const { return m_view; }
    // Shows the page view alone on the screen, or back in its window.
    void toggleFullscreen();
    PDFThumbnailView *thumbnailView() const { return m_thumbnails; }
    QTableView *pagesTableView() const;
    OVPagesListTableView *pagesList() const { return m_pagesTable; }
    OVSheetsTableView *sheetsTableView() const { return m_sheetsTable; }
    // Finds the open document of a session, where rows dragged from another
    // window's pages list come from.
    void setDocumentLookup(std::function<DocumentPagesContext *(const QString &sessionID)> lookup);
    QTreeView *outlinesOutlineView() const;
    // The outline list as its keys and the find panel work on it.
    OutlineListKeys &outlineSelection() const { return *m_outlineKeys; }
    OVSplitView *mainSplitter() const { return m_mainSplitter; }
    OVSplitView *outlinePDFViewSplitter() const { return m_outlineSplitter; }
    OVAnchoredButtonBar *mainAnchor() const { return m_mainAnchor; }
    OVAnchoredButtonBar *outlineAnchor() const { return m_outlineAnchor; }
    // The toolbar's page number and scale (in percent) fields.
    QLineEdit *pageNumberField() const { return m_pageNumberField; }
    QLabel *totalPagesField() const { return m_totalPagesField; }
    QLineEdit *scaleField() const { return m_scaleField; }
    QSpinBox *sheetsPerSignatureField() const { return m_sheetsPerSignatureField; }
    QLabel *impositionField() const { return m_impositionField; }
    QProgressBar *progressSpinner() const { return m_progressSpinner; }
    // Whether the pages list and the outline show the document yet: they are
    // filled once page 1 is on screen.
    bool areListsFilled() const { return m_listsFilled; }

    // The side lists, in the order of their selector's tabs.
    enum SideList { PagesList, SheetsList, ThumbnailsList, FindResultsList, SideListCount };
    void switchToListViewAtIndex(int index);
    int shownListViewIndex() const;
    void hideProgressSpinner(bool hide);
    // The status bar's picture of the work in progress; a null icon hides it.
    void showProgressTypeIcon(const QIcon &icon);
    QLabel *progressTypeIconView() const { return m_progressTypeIcon; }
    // What long work in the window is doing, shown after the page status
    // beside the spinner; empty when nothing is.
    QString activityText() const { return m_activity; }
    void setActivityText(const QString &text);
    // The same for the progress of a job, which changes no menu.
    void setProgressText(const QString &text);
    // Writes the window's state into the document's session, as a package
    // keeps it: splitters, zoom, frame, display mode, scroll and side list.
    void storeViewState();
    // File › Page Setup…: the paper the pages are sized and imposed for.
    void runPageLayout();

    // The display mode of a document showing sheetDisplayMode pages side by
    // side (0 one, 1 two), continuously or not.
    static PDFDisplayMode displayModeForSheets(int sheetDisplayMode, bool continuous);
    // Where a window saved at frame opens: there when some screen holds it,
    // else with its size at the top left of the main screen's free area,
    // one pixel in.
    static QRect restoredFrame(const QRect &frame, const QList<QRect> &screens, const QRect &mainScreenArea);
    QString filePath() const { return m_filePath; }
    // "Page 3 of 19", with the page's label when it differs from its number.
    QString pageStatus() const;
    // What the status bar says once the document is shown when its file had
    // to be repaired to be read: that it was, and what was guessed. Empty for
    // a sound file.
    QString repairReport() const;
    MenuBarBuilder *menus() const { return m_menus; }
    MenuState menuState() const;
    // File › Save and Save As, and Save before closing unless a handler is set.
    OVDocumentSaveController &saveController() const { return *m_saver; }
    // Saves the document when the user chooses Save before closing; true
    // when it was saved. Until set, closing saves as File › Save does and
    // closes once the save succeeded.
    void setSaveHandler(std::function<bool()> save) { m_save = std::move(save); }

    // Reads the file at path into a new document; null, with the reason in
    // *errorMessage, when it cannot.
    using DocumentReader = std::function<std::unique_ptr<PDFOrvelDocument>(const QString &path,
                                                                           QString *errorMessage)>;
    // File › Revert to Saved reads path again with reader: the package or
    // PDF the document was opened from. Until set, there is nothing to
    // revert to.
    void setRevertSource(const QString &path, DocumentReader reader);
    // Asks, then shows the document as read again from its revert source,
    // with no undo history and, when that is the file it lives in, no
    // unsaved changes. A file that cannot be read leaves the document as it
    // was, and the user is told why. True when the document was reverted.
    bool revertDocumentToSaved();
    // File › Export.
    DocumentExports &exports() const { return *m_exports; }
    // File › Import and the FDF and form data exchange.
    DocumentImports &imports() const { return *m_imports; }
    // Tools › Create Outline from Contents and from Links.
    DocumentOutlineGeneration &outlineGeneration() const { return *m_outlines; }
    // File › Print….
    DocumentPrinting &printing() const { return *m_printing; }
    // Edit › Speech.
    DocumentSpeech &speech() const { return *m_speech; }
    // Opens the outlines pane when it is closed.
    void revealOutlines();
    // The page or sheet side the inspector's page panes work on: the one
    // selected in the list shown beside the pages it lists, else the page in
    // the view (DocumentWindow_Inspector.cpp).
    std::shared_ptr<PDFPage> inspectorCurrentPage() const;
    // The file's name without its extension, as save panels propose it.
    QString documentBaseName() const;
    // Where panels for this document start: its file's folder, or the home
    // folder for a document without a file.
    QString documentFolder() const;

    // ---- Find and navigation (DocumentWindow_ViewActions.cpp) ----
    // The search field above the find results, and the search behind them.
    QLineEdit *findField() const { return m_findField; }
    DocumentFind &find() const { return *m_find; }
    // Searches the master for text, showing it first when the sheets show.
    void doFind(const QString &text);
    // The find panel's actions by tag: 1 show the search field, 2 next
    // result, 3 previous, 7 search for the selected text.
    void performFindPanelAction(int tag);
    // Shows page number (from 1) and selects it in the lists; a number
    // outside the document beeps and moves nowhere. False when it did not move.
    bool goToPageNumber(int number);
    // Asks for a page number in a sheet over the window; OK goes there.
    void goToPageAction();
    // Shows the master pages or the imposed sheets in the page view.
    void showMasterDocument();
    void showImposedDocument();
    // Opens or closes the outlines pane; not while the sheets show.
    void toggleOutlineBarState();
    // The thumbnails over the whole window, or back to where they were.
    void toggleLightTableState();
    bool inLightTableMode() const { return m_inLightTableMode; }
    // Asks, then makes the imposed sheets the document's pages, with no way
    // back: the history is emptied.
    void promoteImposedDocumentToMaster();

signals:
    void openRequested();
    void listsFilled();
    // The document now lives in the package at path.
    void documentSaved(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void makePanes();
    QWidget *makeSidePane();
    QWidget *makeOutlinesPane();
    void makeStatusBar();
    void makeImpositionFields();
    void addToolBarFields(QToolBar *bar);
    void setUpWindow();
    void fillListsAfterFirstPaint();
    void fillLists();
    void placeDividers();
    // Rotated pages of a file that is no package are turned upright as it
    // opens, with progress and Cancel in the status bar for long runs.
    void normaliseRotatedPages();
    void layOutAsShown();
    void pdfViewPageChanged();
    void updatePageNumberFields();
    void pdfViewScaleChanged();
    void updatePageCount();
    void updateImpositionFields();
    void pagesTableSelectionChanged();
    void goToPageInField();
    void setScaleFromField();
    // The outlines pane (DocumentWindow_Outlines.cpp).
    void reloadOutlines();
    // The inspector shows item; with Follow Selection on, the page view
    // goes where it leads.
    void showOutline(const std::shared_ptr<PDFOutline> &item);
    // The master page the view shows; 0 while it shows the sheets.
    int shownMasterPageIndex() const;
    void queueRelayout();
    void relayout();
    void makeMenus();
    void addViewActionHandlers(QHash<QString, std::function<void(int)>> &handlers);
    QWidget *makeFindResultsPane();
    void adoptPromotedMaster(std::unique_ptr<OVPDFDocument> master);
    void makeSaveController();
    void replaceDocument(std::unique_ptr<PDFOrvelDocument> document);
    QString documentName() const;
    QHash<QString, std::function<void()>> pageCommands();
    // The pages list, its drops and the edit commands it takes while it has focus.
    void makePagesList();
    QHash<QString, std::function<void()>> pagesListCommands();
    bool pagesListHasFocus() const;
    void showPageOfRow(int row);
    std::shared_ptr<PDFPage> pageShowingRow(int row) const;
    void showSelectedPage();
    QToolBar *makeToolBar();
    // The creation tools (DocumentWindow_Tools.cpp).
    void addToolHandlers(QHash<QString, std::function<void(int)>> &handlers);
    QToolBar *makeToolsToolBar();
    void watchDocument();
    // The inspector shows what the document, the view and the pages list
    // hand it.
    void connectInspector();
    void watchDocumentForInspector();
    void pageSelectionChanged();
    void showPageSelection();
    QItemSelection pageSelectionRows() const;
    void updateState();
    void updateStatusText();
    void reportRepairs();
    void redraw();
    bool mayClose();

    void rotateSelectedPages(int degrees);
    void deleteSelectedPages();
    void reverseSelectedPages();
    void relabelSelectedPages();
    void renameSelectedSources();
    void applyMediaBoxTemplate(int tag);
    void resetMediaBox();
    std::shared_ptr<OVPDFPage> currentMasterPage() const;
    // The document now lives at path.
    void adoptFilePath(const QString &path);
    void selectEveryOtherPage(int first);

    std::unique_ptr<PDFOrvelDocument> m_document;
    QString m_filePath;
    DocumentPDFView *m_view;
    PDFThumbnailView *m_thumbnails;
    QLabel *m_status;
    OVSplitView *m_mainSplitter = nullptr;
    OVSplitView *m_outlineSplitter = nullptr;
    OVAnchoredButtonBar *m_mainAnchor = nullptr;
    OVAnchoredButtonBar *m_outlineAnchor = nullptr;
    std::unique_ptr<DocumentSplitViewDelegate> m_splitDelegate;
    QTabBar *m_listSelector = nullptr;
    QStackedWidget *m_lists = nullptr;
    OVPagesListTableView *m_pagesTable = nullptr;
    PagesListModel *m_pagesModel = nullptr;
    OVSheetsTableView *m_sheetsTable = nullptr;
    OVOutlinesOutlineView *m_outlinesView = nullptr;
    OutlineListKeys *m_outlineKeys = nullptr;
    OVBorderedGradientView *m_statusView = nullptr;
    QLabel *m_progressTypeIcon = nullptr;
    QProgressBar *m_progressSpinner = nullptr;
    QToolButton *m_cancelButton = nullptr;
    QLineEdit *m_pageNumberField = nullptr;
    QLabel *m_totalPagesField = nullptr;
    QLineEdit *m_scaleField = nullptr;
    QList<QWidget *> m_impositionWidgets;
    QLabel *m_impositionField = nullptr;
    QLabel *m_totalSheetSidesField = nullptr;
    QSpinBox *m_sheetsPerSignatureField = nullptr;
    bool m_relayoutQueued = false;
    // Until the constructor is done, the signals its steps send leave the
    // menus alone: each validation asks every command, and one at its end
    // does for all.
    bool m_built = false;
    bool m_listsFilled = false;
    // While the lists are being set to the document's page selection: what
    // they make of it (a list of sheet sides cannot hold a page's row) is
    // theirs alone, not a choice of the user's to hand back.
    bool m_showingPageSelection = false;
    MenuBarBuilder *m_menus = nullptr;
    std::function<bool()> m_save;
    OVDocumentSaveController *m_saver = nullptr;
    OVRotatedPagesNormaliser *m_normaliser = nullptr;
    bool m_closesAfterSave = false;
    DocumentSpeech *m_speech;
    DocumentPrinting *m_printing;
    std::unique_ptr<DocumentGridSettings> m_gridSettings;
    DocumentExports *m_exports;
    DocumentImports *m_imports;
    DocumentOutlineGeneration *m_outlines;
    QString m_activity;
    QLineEdit *m_findField = nullptr;
    DocumentFind *m_find = nullptr;
    bool m_inLightTableMode = false;
    QString m_revertPath;
    DocumentReader m_revertReader;
};
