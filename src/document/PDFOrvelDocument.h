#pragma once

#include "document/OVDocumentFlags.h"
#include "document/OVDocumentSetting.h"
#include "document/OVImposer.h"
#include "document/PDFOrvelDocumentSession.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class DocumentPrompt;
class OVImposedDocument;
class OVPDFDocument;
class OVWatermark;
class UserDefaults;

// The document of one window: its master pages, its settings copied from the
// user defaults when it is made, its undo history, and while an imposition
// template is active the sheets imposed from the master. Pages and their
// objects reach it through PDFOrvelDocumentServices.
class PDFOrvelDocument : public QObject, public PDFOrvelDocumentServices
{
    Q_OBJECT
public:
    // Reads the settings from defaults. imposer gives the imposition
    // templates (none when null) and must outlive the document.
    explicit PDFOrvelDocument(const UserDefaults &defaults, OVImposer *imposer = nullptr,
                              QObject *parent = nullptr);
    ~PDFOrvelDocument() override;

    // A new identifier per document, which tells open documents apart.
    const QString &sessionID() const { return m_sessionID; }

    OVPDFDocument &masterPDFDocument() { return *m_master; }
    const OVPDFDocument &masterPDFDocument() const { return *m_master; }

    // The name the window shows: fileName without its extension, marked
    // unsaved while the application opens a file that is not a package.
    QString displayName(const QString &fileName, bool applicationIsOpeningFile) const;

    // Asks through prompt from now on; a message box prompt until set. Not
    // owned; it must outlive the document.
    void setPrompt(DocumentPrompt *prompt);
    void showAlertMessage(const QString &text);

    // The application's drawing attributes; the document's own until set.
    void setLastUsedDrawingAttributes(OVLastUsedDrawingAttributes *attributes);

    // The settings. Changing them here registers no undo and announces
    // nothing; the undoable commands below do both.
    const PDFOrvelDocumentSettings &settings() const { return m_settings; }
    PDFOrvelDocumentSettings &settings() { return m_settings; }
    const PDFOrvelDocumentSession &session() const { return m_session; }
    PDFOrvelDocumentSession &session() { return m_session; }

    // The layout settings of the persistent flag word. Setting one registers
    // the old value with the undo manager, unnamed (basesMarksOnSlotBounds
    // registers nothing), and keeps as many low bits as the field is wide.
    unsigned flag(OVPersistentFlag field) const { return m_settings.flags.value(field); }
    void setFlag(OVPersistentFlag field, unsigned value);
    // The same without undo registration.
    void storeFlag(OVPersistentFlag field, unsigned value);

    unsigned runtimeFlag(OVRuntimeFlag field) const { return m_runtimeFlags.value(field); }
    void setRuntimeFlag(OVRuntimeFlag field, unsigned value) { m_runtimeFlags.setValue(field, value); }
    bool isReadingFromURL() const { return m_runtimeFlags.isSet(OVRuntimeFlag::ReadingFromURL); }

    // The fixed sheet size when the sheet size is fixed, else the paper size.
    QSizeF sheetSize() const;
    // Registers the old stored size, unnamed.
    void setSheetSize(const QSizeF &size);
    QSizeF paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF &size) { m_paperSize = size; }

    // Imposition: 0 shows the master, n the sheets of the n-th template.
    int impositionMode() const override { return m_impositionMode; }
    // Switches to mode, building new sheets for a template even when the
    // mode stays. Refuses a mode with no template, and asks before discarding
    // display boxes the user set on sheets; false when nothing switched.
    bool setImpositionMode(int mode);
    // The same, as a named undo step.
    void undoableSetImpositionMode(int mode);
    const std::optional<OVImpositionTemplateSummary> &activeImpositionTemplate() const { return m_activeTemplate; }
    OVImposedDocument *imposedDocument() const { return m_imposed.get(); }

    // The box the master's pages show. A value of 5 or more is read as a box
    // code ('embx', 'ecbx', 'ebbx', 'etbx', 'eabx'); anything else that is
    // no box is ignored, as is any change while the sheets are shown.
    PDFDisplayBox displayBox() const override;
    void setDisplayBox(int box);

    // Re-imposes and lays the view out again, once, after the current event.
    void refreshLayouts();

    // The undoable setting commands: each registers itself with the old
    // value, stores the new one and redraws or re-imposes as the setting
    // needs. None names its step; the caller does.
    QVariant settingValue(OVDocumentSetting setting) const;
    void undoableSetSetting(OVDocumentSetting setting, const QVariant &value);
    void undoableSetFixedPageSize(const QSizeF &size, const QString &paperName);
    void undoableSetColorBarColor(int index, const QColor &color);
    void undoableSetGrayBarColor(int index, const QColor &color);

    // The editing view's zoom, which the window keeps up to date.
    void setEditingViewScaleFactor(float factor) { m_viewScaleFactor = factor; }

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
    std::vector<OVOutputPiece> watermarkOutputPiecesInRect(const QRectF &rect, int pageIndex, int totalPages,
                                                           OVWatermarkDrawOrder order) override;
    OVPrinterMarksSettings printerMarksSettings() const override;
    PDFDisplayBox editingViewDisplayBox() const override;
    float editingViewScaleFactor() const override { return m_viewScaleFactor; }
    bool editingViewShowsImposedDocument() const override { return m_imposed != nullptr; }
    PDFDisplayBox imposedDocumentDisplayBox() const override { return m_imposedDisplayBox; }
    void setEditingViewNeedsDisplay() override { emit editingViewNeedsDisplay(); }
    void endEditingOfObject(const OVPageObject &object) override { emit objectEditingShouldEnd(&object); }
    unsigned saveCount() const override { return m_saveCount; }

    // The document's watermarks, which it owns.
    std::vector<std::shared_ptr<OVWatermark>> &watermarks() { return m_watermarks; }

signals:
    void editingViewNeedsDisplay();
    // The view lays its pages out again (after the sheets were rebuilt).
    void editingViewNeedsLayout();
    // The view shows the master or the sheets anew.
    void impositionModeChanged(int mode);
    void objectEditingShouldEnd(const OVPageObject *object);

private:
    DocumentPrompt &prompt();
    void reimpose();
    void replaceBarColor(QList<QColor> PDFOrvelDocumentSettings::*bar, int index, const QColor &color);
    void imposeWithTemplate(int mode);
    void showMaster();
    void announceImpositionChange();

    QString m_sessionID;
    // Read from the package the document was opened from; 0 for one never saved.
    unsigned m_saveCount = 0;
    std::vector<std::shared_ptr<OVWatermark>> m_watermarks;
    std::unique_ptr<OVPDFDocument> m_master;
    UndoManager m_undoManager;
    PDFOrvelDocumentSettings m_settings;
    PDFOrvelDocumentSession m_session;
    OVRuntimeDocumentFlags m_runtimeFlags;
    QSizeF m_paperSize;

    OVImposer *m_imposer;
    int m_impositionMode = 0;
    std::optional<OVImpositionTemplateSummary> m_activeTemplate;
    std::unique_ptr<OVImposedDocument> m_imposed;
    PDFDisplayBox m_imposedDisplayBox = PDFDisplayBox::Media;
    bool m_layoutRefreshPending = false;

    DocumentPrompt *m_prompt = nullptr;
    std::unique_ptr<DocumentPrompt> m_ownPrompt;
    OVLastUsedDrawingAttributes m_ownLastUsed;
    OVLastUsedDrawingAttributes *m_lastUsed = &m_ownLastUsed;
    float m_viewScaleFactor = 1;
};
