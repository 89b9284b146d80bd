/*
 * Answers a page's questions about its document with constants, so that the page can work with no
 * real document behind it. The calls that would draw watermarks, refresh a view or announce
 * changes do nothing. The only state the class adds is an undo manager and the last used drawing
 * attributes, both handed out by reference, so the object has to outlive whoever holds them.
 */
#pragma once

#include "OVLastUsedDrawingAttributes.h"
#include "PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"

// The document of a page that stands alone: white paper, and no watermarks,
// grid, page frame, label or printer's marks, so that the page writes its
// content, annotations and drawing objects and nothing else, in its media box.
class OVBarePageServices : public PDFOrvelDocumentServices
{
public:
    // A working undo manager, not a stub: steps registered through it are kept in this object and
    // go away with it.
    UndoManager &undoManager() override { return m_undoManager; }
    OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() override { return m_lastUsed; }
    QColor paperColor() const override { return Qt::white; }
    bool exportingBitmaps() const override { return false; }
    bool exportBitmapTransparentBackground() const override { return false; }
    bool renderTargetIsExternal() const override { return true; }
    bool mirrorPrint() const override { return false; }
    int impositionMode() const override { return 0; }
    // The editing view and the imposed document answer with the same box below, so the three
    // agree.
    PDFDisplayBox displayBox() const override { return PDFDisplayBox::Media; }
    OVGridSettings gridSettings() const override;
    OVPageBorderSettings pageBorderSettings() const override;
    OVPageLabelSettings pageLabelSettings() const override;
    std::optional<OVPageBorderSettings> imposedPageFrame() const override;
    // Each page is given index 0, as the first and only one.
    int arrangedIndexOfPage(const OVPDFPage &) const override { return 0; }
    void drawWatermarksInRect(QPainter *, const QRectF &, int, int, OVWatermarkDrawOrder) override {}
    OVPrinterMarksSettings printerMarksSettings() const override;
    PDFDisplayBox editingViewDisplayBox() const override { return PDFDisplayBox::Media; }
    float editingViewScaleFactor() const override { return 1; }
    bool editingViewShowsImposedDocument() const override { return false; }
    PDFDisplayBox imposedDocumentDisplayBox() const override { return PDFDisplayBox::Media; }
    void setEditingViewNeedsDisplay() override {}
    void endEditingOfObject(const OVPageObject &) override {}
    // Both announcements are dropped, so a change to an annotation still takes effect but nothing
    // is told of it.
    void announceObjectRedisplay(const QVariant &, const QRectF &) override {}
    void announceObjectChange(const QVariant &) override {}
    unsigned saveCount() const override { return 0; }
    std::vector<OVOutputFragment> watermarkOutputFragmentsInRect(const QRectF &, int, int,
                                                                 OVWatermarkDrawOrder) override;

private:
    UndoManager m_undoManager;
    OVLastUsedDrawingAttributes m_lastUsed;
};
