#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QColor>
#include <QRectF>
#include <QVariant>

#include <optional>
#include <vector>

class OVPDFPage;
class OVPageObject;
class QPainter;
class UndoManager;
struct OVGridSettings;
struct OVLastUsedDrawingAttributes;
struct OVOutputFragment;
struct OVPageBorderSettings;
struct OVPageLabelSettings;
struct OVPrinterMarksSettings;

// Where a watermark lies: under the PDF content or over it.
enum class OVWatermarkDrawOrder { OverContent = 0, UnderContent = 1 };

// What pages, annotations, shapes and watermarks may ask of the document that
// owns them: its undo manager, its settings, its views. The document
// implements it; objects below the document reach it through their own
// document, never through a "current document".
class PDFOrvelDocumentServices
{
public:
    virtual ~PDFOrvelDocumentServices() = default;

    virtual UndoManager& undoManager() = 0;

    // The application's last-used drawing attributes, read when objects are
    // made and written by their undoable setters.
    virtual OVLastUsedDrawingAttributes& lastUsedDrawingAttributes() = 0;

    // Drawing pages: the settings the page's drawing reads.
    virtual QColor paperColor() const = 0;
    // While both hold, pages leave their paper unpainted.
    virtual bool exportingBitmaps() const = 0;
    virtual bool exportBitmapTransparentBackground() const = 0;
    // True while the document draws for printing or export: pages then draw
    // their media box.
    virtual bool renderTargetIsExternal() const = 0;
    // Mirrors the pages' drawing horizontally.
    virtual bool mirrorPrint() const = 0;
    // 0 while the document shows its master pages, n for its n-th template.
    virtual int impositionMode() const = 0;
    // The document's display box, which places page labels and marks.
    virtual PDFDisplayBox displayBox() const = 0;
    virtual OVGridSettings gridSettings() const = 0;
    virtual OVPageBorderSettings pageBorderSettings() const = 0;
    virtual OVPageLabelSettings pageLabelSettings() const = 0;
    // The page frames of the imposition template, when it frames pages.
    virtual std::optional<OVPageBorderSettings> imposedPageFrame() const = 0;
    // The page's position in the document's page list as the user arranged
    // it (from 0), which makes it an odd or an even page; -1 when not listed.
    virtual int arrangedIndexOfPage(const OVPDFPage &page) const = 0;
    // Draws the document's watermarks that lie at order on the page at
    // pageIndex (from 0) of totalPages into rect, lowest layer on top.
    virtual void drawWatermarksInRect(QPainter *painter, const QRectF &rect, int pageIndex, int totalPages,
                                      OVWatermarkDrawOrder order) = 0;
    // Which printer's marks and bars a page draws, and how.
    virtual OVPrinterMarksSettings printerMarksSettings() const = 0;

    // The editing view.
    virtual PDFDisplayBox editingViewDisplayBox() const = 0;
    // Its zoom, for the size of handles and the margins of redraws (1 when
    // the document shows no view).
    virtual float editingViewScaleFactor() const = 0;
    // True while the editing view shows the imposed sheets; their display
    // box then.
    virtual bool editingViewShowsImposedDocument() const = 0;
    virtual PDFDisplayBox imposedDocumentDisplayBox() const = 0;
    virtual void setEditingViewNeedsDisplay() = 0;
    // Ends the in-place editing of object when the editing view edits it.
    virtual void endEditingOfObject(const OVPageObject &object) = 0;

    // What changed objects (a shape, or an annotation for itself and its
    // border) tell the views and inspectors of the document, in this order:
    // rect, in the space of the object's page, is to be redrawn; then object
    // is to be shown anew wherever it is inspected.
    virtual void announceObjectRedisplay(const QVariant &object, const QRectF &rect) = 0;
    virtual void announceObjectChange(const QVariant &object) = 0;

    // Storage.
    // How often the document has been saved as a package; 0 for one never
    // saved as one.
    virtual unsigned saveCount() const = 0;

    // Written PDFs.
    // What drawWatermarksInRect draws, as fragments of a written page in the
    // same space: PDF and image sources as items, kept as they are.
    virtual std::vector<OVOutputFragment> watermarkOutputFragmentsInRect(const QRectF &rect, int pageIndex, int totalPages,
                                                                   OVWatermarkDrawOrder order) = 0;
};
