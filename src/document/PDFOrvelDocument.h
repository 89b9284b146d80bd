#pragma once

#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "document/OVDocumentFlags.h"
#include "document/OVImposer.h"
#include "imposition/OVImposingDocumentDelegate.h"
#include "document/PDFOrvelDocumentSession.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "model/watermarks/OVWatermarkOwner.h"
#include "platform/core/UndoManager.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BoxCommands;
class DocumentPrompt;
class OVEditingView;
class OVImposingPDFDocument;
class OVImpositionTemplate;
class OVPDFDocument;
class OVPDFPage;
class OVPagesCollection;
class OVShape;
class OVSheetsCollection;
class OVWatermark;
class ObjectCommands;
class OutlineCommands;
class PageCommands;
class PDFAnnotation;
class PDFOutline;
class UserDefaults;
class ViewState;
enum class OVDocumentSetting;

// The document of one window: its master pages, its settings copied from the
// user defaults when it is made, its undo history, and while an imposition
// template is active the sheets imposed from the master. Pages and their
// objects reach it through PDFOrvelDocumentServices, the code around it
// through DocumentParts, where the members it implements are described.
class PDFOrvelDocument : public QObject,
                         public PDFOrvelDocumentServices,
                         public OVWatermarkOwner,
                         public OVImposingDocumentDelegate,
                         public DocumentParts
{
    Q_OBJECT
public:
    // Reads the settings from defaults. imposer gives the imposition
    // templates (none when null) and must outlive the document.
    explicit PDFOrvelDocument(const UserDefaults &defaults, OVImposer *imposer = nullptr, QObject *parent = nullptr);
    ~PDFOrvelDocument() override;

    QObject *documentObject() override { return this; }
    DocumentSignals &documentSignals() override { return m_signals; }

    const QString &sessionID() const override { return m_sessionID; }

    OVPDFDocument &masterPDFDocument() override { return *m_master; }
    const OVPDFDocument &masterPDFDocument() const override { return *m_master; }
    // Makes master the document's master, showing it unimposed.
    void setMasterPDFDocument(std::unique_ptr<OVPDFDocument> master);

    // The name the window shows: fileName without its extension, marked
    // unsaved while the application opens a file that is not a package.
    QString displayName(const QString &fileName, bool applicationIsOpeningFile) const;

    // Asks through prompt from now on; until set, the standard error tells
    // and every question takes its default answer. Not owned; it must
    // outlive the document.
    void setPrompt(DocumentPrompt *prompt);
    void showAlertMessage(const QString &text) override;

    // The application's drawing attributes; the document's own until set.
    void setLastUsedDrawingAttributes(OVLastUsedDrawingAttributes *attributes);

    // The settings. Changing them here registers no undo and announces
    // nothing; the undoable commands below do both.
    const PDFOrvelDocumentSettings &settings() const override { return m_settings; }
    PDFOrvelDocumentSettings &settings() override { return m_settings; }
    const PDFOrvelDocumentSession &session() const override { return m_session; }
    PDFOrvelDocumentSession &session() override { return m_session; }

    // The layout settings of the persistent flag word. Setting one registers
    // the old value with the undo manager, unnamed (basesMarksOnSlotBounds
    // registers nothing), and keeps as many low bits as the field is wide.
    unsigned flag(OVPersistentFlag field) const { return m_settings.flags.value(field); }
    void setFlag(OVPersistentFlag field, unsigned value);
    // The same without undo registration.
    void storeFlag(OVPersistentFlag field, unsigned value);

    unsigned runtimeFlag(OVRuntimeFlag field) const override { return m_runtimeFlags.value(field); }
    void setRuntimeFlag(OVRuntimeFlag field, unsigned value) override { m_runtimeFlags.setValue(field, value); }
    bool isReadingFromURL() const { return m_runtimeFlags.isSet(OVRuntimeFlag::ReadingFromURL); }

    // The fixed sheet size when the sheet size is fixed, else the paper size.
    QSizeF sheetSize() const override;
    // Registers the old stored size, unnamed.
    void setSheetSize(const QSizeF &size);
    QSizeF paperSize() const override { return m_paperSize; }
    void setPaperSize(const QSizeF &size) { m_paperSize = size; }

    // Imposition: 0 shows the master, n the sheets of the n-th template.
    int impositionMode() const override { return m_impositionMode; }
    bool setImpositionMode(int mode) override;
    // The same, as a named undo step.
    void undoableSetImpositionMode(int mode);
    // The mode that selects the library's template of that unique ID; 0 when
    // the library has none.
    int impositionModeOfTemplate(const QString &uniqueID) const;
    // The application's templates; null when the document has none.
    OVImposer *imposer() const { return m_imposer; }
    const std::shared_ptr<OVImpositionTemplate> &activeImpositionTemplate() const override { return m_activeTemplate; }
    // Adds a template this document was saved with to the application's
    // library and answers the mode that selects it; 0 without a library.
    int importImpositionTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition);
    OVImposingPDFDocument *imposedDocument() const override { return m_imposed.get(); }
    OVImpositionSheetSettings impositionSheetSettings() const override;

    PDFDisplayBox displayBox() const override;
    void setDisplayBox(int box) override;

    // Re-imposes and lays the view out again, once, after the current event.
    void refreshLayouts() override;
    // Gives every page of the master the media box the page-sizing settings
    // ask for (its first-read one when sizing is off) and their content
    // scaling, undoably; pages already so are left alone.
    void adjustAllMediaBoxes();

    // The undoable setting commands: each registers itself with the old
    // value, stores the new one and redraws or re-imposes as the setting
    // needs. None names its step; the caller does.
    QVariant settingValue(OVDocumentSetting setting) const override;
    void undoableSetSetting(OVDocumentSetting setting, const QVariant &value) override;
    void undoableSetFixedPageSize(const QSizeF &size, const QString &paperName);
    void undoableSetColorBarColor(int index, const QColor &color);
    void undoableSetGrayBarColor(int index, const QColor &color);
    // Lays the sheets out again now and again when undone or redone, so that
    // a group of setting changes is imposed after its last change either
    // way. Nothing while the master is shown.
    void undoableReimpose();

    // The zoom, page, text selection and armed tool of the editing view.
    ViewState &viewState() override { return *m_viewState; }
    const ViewState &viewState() const { return *m_viewState; }

    // PDFOrvelDocumentServices
    UndoManager &undoManager() override { return m_undoManager; }
    OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() override { return *m_lastUsed; }
    QColor paperColor() const override { return m_settings.paperColor; }
    bool exportingBitmaps() const override { return m_session.exportingBitmaps; }
    bool exportBitmapTransparentBackground() const override { return m_session.exportBitmapTransparentBackground; }
    bool renderTargetIsExternal() const override;
    bool mirrorPrint() const override { return m_settings.flags.isSet(OVPersistentFlag::MirrorPrint); }
    OVGridSettings gridSettings() const override;
    OVPageBorderSettings pageBorderSettings() const override;
    OVPageLabelSettings pageLabelSettings() const override;
    std::optional<OVPageBorderSettings> imposedPageFrame() const override;
    int arrangedIndexOfPage(const OVPDFPage &page) const override;
    void drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                              OVWatermarkDrawOrder order) override;
    std::vector<OVOutputFragment> watermarkOutputFragmentsInRect(const QRectF &rect, int pageIndex, int totalPages,
                                                                 OVWatermarkDrawOrder order) override;
    OVPrinterMarksSettings printerMarksSettings() const override;
    PDFDisplayBox editingViewDisplayBox() const override;
    // Screen pixels per point: the zoom on this screen.
    float editingViewScaleFactor() const override;
    bool editingViewShowsImposedDocument() const override { return m_imposed != nullptr; }
    PDFDisplayBox imposedDocumentDisplayBox() const override { return m_imposedDisplayBox; }
    void setEditingViewNeedsDisplay() override { emit m_signals.editingViewNeedsDisplay(); }
    void endEditingOfObject(const OVPageObject &object) override { emit m_signals.objectEditingShouldEnd(&object); }
    void announceObjectRedisplay(const QVariant &object, const QRectF &rect) override
    {
        emit m_signals.objectNeedsRedisplaying(object, rect);
    }
    void announceObjectChange(const QVariant &object) override { emit m_signals.objectAttributesChanged(object); }
    unsigned saveCount() const override { return m_session.saveCount; }

    // The document's watermarks, which it owns. Each that joins the document
    // takes it as its owner, for its text variables and its alerts.
    const std::vector<std::shared_ptr<OVWatermark>> &watermarks() const override { return m_watermarks; }
    void setWatermarks(std::vector<std::shared_ptr<OVWatermark>> watermarks);
    void addWatermark(const std::shared_ptr<OVWatermark> &watermark);
    void removeWatermark(const std::shared_ptr<OVWatermark> &watermark);
    // Replaces the watermarks with replacement; undoing puts previous back
    // and keeps copies of replacement for redoing. Unnamed.
    void undoableReplaceWatermarks(std::vector<std::shared_ptr<OVWatermark>> replacement,
                                   std::vector<std::shared_ptr<OVWatermark>> previous);

    // OVWatermarkOwner
    QString documentTitle() const override;
    QString documentAuthor() const override;
    QString documentSubject() const override;
    int masterPageCount() const override;
    // The alert shows once the current event is handled: the watermark that
    // asks goes on without waiting for the user.
    void showWatermarkAlert(const QString &title, const QString &message) override;

    // ---- Undoable commands on page objects, pages and page boxes ----
    // Each registers its inverse on the document's undo manager before it
    // changes anything, and names its step (unless undoing or redoing) only
    // where said. Without an editing view they change the pages alone.

    void setEditingView(OVEditingView *view) override { m_editingView = view; }
    OVEditingView *editingView() const override { return m_editingView; }
    // The view draws the annotations of page anew.
    void annotationsChangedOnPage(OVPDFPage &page) override;
    // The view edits annotations and shows page, when there is one.
    void showAnnotationsForEditing(const std::shared_ptr<OVPDFPage> &page) override;
    // Emits outlineItemChanged, then objectAttributesChanged for item.
    void announceOutlineChange(const std::shared_ptr<PDFOutline> &item) override;
    void postObjectAttributesChangedNotification(const QVariant &object) override;

    // The commands on the annotations and shapes of the pages.
    ObjectCommands &objectCommands() override { return *m_objectCommands; }

    // The commands on the master's pages and the actions on the selected ones.
    PageCommands &pageCommands() override { return *m_pageCommands; }

    // The commands on the boxes of pages and the scaling of their content.
    BoxCommands &boxCommands() override { return *m_boxCommands; }

    // Switches the display box of the master and the sheets and shows page.
    // Unnamed: the action names it "Switch to <box>".
    void undoableSwitchDisplayBox(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page);
    // ---- end of the commands on page objects, pages and page boxes ----

    // ---- How the pages show (PDFOrvelDocument_ViewActions.cpp) ----
    // One of the printer's marks, bars or mirroring turned the other way, as
    // a step named after what it does ("Show trim/fold marks"); other
    // settings are left alone.
    void toggleDisplaySetting(OVDocumentSetting setting);
    // The sheets turned to orientation (0 portrait, 1 landscape, 2
    // automatic) as a named step; nothing when they are so already.
    void setSheetOrientationAction(int orientation);
    // undoableSwitchDisplayBox as the step "Switch to <box>".
    void switchDisplayBoxAction(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page);
    // The boxes outlined on screen (1 crop, 2 bleed, 4 trim, 8 art), and the
    // grid: how the window shows the pages, not undoable.
    void toggleOnScreenDisplayBox(unsigned bit);
    void setOnScreenDisplayBoxes(unsigned mask);
    void toggleShowGrid();
    void toggleSnapToGrid();

    // Pages: the collections every change of the page list goes through and
    // the pages list's selection (PDFOrvelDocument_PageSelection.cpp).
    // Indexes are master page indexes.
    OVPagesCollection &pages() override { return *m_pages; }
    OVSheetsCollection sheets() const override;
    // Ascending, each once, all below the master's page count.
    const QList<int> &selectedPageIndexes() const override { return m_selectedPageIndexes; }
    void setSelectedPageIndexes(const QList<int> &indexes) override;
    void redisplayWhenShowingLabels() override;

    void selectAlternatingPages();
    void invertPageSelection();

    // The commands every change of the outline tree goes through.
    OutlineCommands &outlineCommands() override { return *m_outlineCommands; }

    // Asks and tells through the prompt set, or on the standard error.
    DocumentPrompt &prompt() override;

    // Re-imposes and lays the view out again now.
    void relayoutEditingView() override;
    void registerUndo(std::function<void()> inverse) override
    {
        m_undoManager.registerUndo(static_cast<QObject *>(this), std::move(inverse));
    }
    bool namesSteps() const override;
    void nameStep(const QString &name) override;

    // ---- New objects the user made (PDFOrvelDocument_CreateObjects.cpp):
    // the view makes them of its gestures and hands them over. Each is one
    // undo step. ----
    // shape on page with the last-used drawing attributes, "Add Rectangle"…
    void addShape(const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page) override;
    // annotation on page, stamped with the user's name and the time as the
    // defaults ask; a link does not print.
    void addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                       const std::shared_ptr<OVPDFPage> &page) override;
    // markup on page, stamped as above, in the step named stepName.
    void addMarkup(const std::shared_ptr<PDFAnnotation> &markup, const std::shared_ptr<OVPDFPage> &page,
                   const QString &stepName) override;
    void clearAllFormFields() override;

    // Unsaved changes, counted as steps (DocumentParts::ChangeKind).
    void updateChangeCount(ChangeKind kind) override;
    bool isDocumentEdited() const { return m_changeCount != 0; }

private:
    friend class OVPagesCollection;
    void reimpose();
    // Drops selected indexes the master no longer has.
    void keepSelectionWithinPages();
    void replaceBarColor(QList<QColor> PDFOrvelDocumentSettings::*bar, int index, const QColor &color);
    void imposeWithTemplate(int mode);
    void showMaster();
    void announceImpositionChange();

    // First, so that it outlives every part that may still tell of a change
    // while the document goes.
    DocumentSignals m_signals;
    QString m_sessionID;
    std::vector<std::shared_ptr<OVWatermark>> m_watermarks;
    std::unique_ptr<OVPDFDocument> m_master;
    UndoManager m_undoManager;
    PDFOrvelDocumentSettings m_settings;
    // The printer's offsets of imposed sides, from the user's preferences.
    QPointF m_frontPrintOffset;
    QPointF m_backPrintOffset;
    PDFOrvelDocumentSession m_session;
    OVRuntimeDocumentFlags m_runtimeFlags;
    QSizeF m_paperSize;

    OVImposer *m_imposer;
    int m_impositionMode = 0;
    std::shared_ptr<OVImpositionTemplate> m_activeTemplate;
    std::unique_ptr<OVImposingPDFDocument> m_imposed;
    PDFDisplayBox m_imposedDisplayBox = PDFDisplayBox::Media;
    bool m_layoutRefreshPending = false;

    DocumentPrompt *m_prompt = nullptr;
    std::unique_ptr<DocumentPrompt> m_ownPrompt;
    OVLastUsedDrawingAttributes m_ownLastUsed;
    OVLastUsedDrawingAttributes *m_lastUsed = &m_ownLastUsed;
    OVEditingView *m_editingView = nullptr;

    std::unique_ptr<OVPagesCollection> m_pages;
    std::unique_ptr<OutlineCommands> m_outlineCommands;
    std::unique_ptr<BoxCommands> m_boxCommands;
    std::unique_ptr<ObjectCommands> m_objectCommands;
    std::unique_ptr<PageCommands> m_pageCommands;
    std::unique_ptr<ViewState> m_viewState;
    QList<int> m_selectedPageIndexes;
    int m_changeCount = 0;
};
