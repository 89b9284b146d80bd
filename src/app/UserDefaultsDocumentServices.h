#pragma once

#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"

#include <QMutex>
#include <QObject>

#include <memory>
#include <vector>

class OVWatermark;
class PDFView;

// A window's document services while the editor's document class is still
// to come: the document settings as the user defaults hold them now, the
// window's page view as the editing view, its own (at first empty) list of
// watermarks, no imposition. Changing a setting redraws the view.
class UserDefaultsDocumentServices : public QObject, public PDFOrvelDocumentServices
{
    Q_OBJECT
public:
    // view must outlive the services.
    explicit UserDefaultsDocumentServices(PDFView *view, QObject *parent = nullptr);

    UndoManager &undoManager() override { return m_undoManager; }
    OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() override;

    QColor paperColor() const override;
    bool exportingBitmaps() const override { return false; }
    bool exportBitmapTransparentBackground() const override { return false; }
    bool renderTargetIsExternal() const override { return false; }
    bool mirrorPrint() const override;
    int impositionMode() const override { return 0; }
    PDFDisplayBox displayBox() const override;
    OVGridSettings gridSettings() const override;
    OVPageBorderSettings pageBorderSettings() const override;
    OVPageLabelSettings pageLabelSettings() const override;
    std::optional<OVPageBorderSettings> imposedPageFrame() const override { return std::nullopt; }
    int arrangedIndexOfPage(const OVPDFPage &page) const override;
    void drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                              OVWatermarkDrawOrder order) override;
    std::vector<OVOutputPiece> watermarkOutputPiecesInRect(const QRectF &rect, int pageIndex, int totalPages,
                                                           OVWatermarkDrawOrder order) override;
    std::vector<std::shared_ptr<OVWatermark>> &watermarks() { return m_watermarks; }
    OVPrinterMarksSettings printerMarksSettings() const override;

    PDFDisplayBox editingViewDisplayBox() const override;
    float editingViewScaleFactor() const override;
    bool editingViewShowsImposedDocument() const override { return false; }
    PDFDisplayBox imposedDocumentDisplayBox() const override { return PDFDisplayBox::Crop; }
    void setEditingViewNeedsDisplay() override;
    void endEditingOfObject(const OVPageObject &) override {}
    // Windows cannot save packages yet.
    unsigned saveCount() const override { return 0; }

private:
    // A copy: pages draw on worker threads too.
    PDFOrvelDocumentSettings settings() const;
    void reloadSettings();

    PDFView *m_view;
    mutable QMutex m_settingsMutex;
    PDFOrvelDocumentSettings m_settings;
    std::vector<std::shared_ptr<OVWatermark>> m_watermarks;
    UndoManager m_undoManager;
    // Stands in for the application's while no application object runs (tests).
    OVLastUsedDrawingAttributes m_lastUsed;
};
