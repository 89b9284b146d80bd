/*
 * Stands in for the application around a document in tests: getters answer from public fields,
 * which a test changes directly before it draws or edits. Calls in the other direction leave a
 * trace instead of acting, as lines in log, a counter or entries in announced. Both announcement
 * overrides go through announce, which stores the entry and then calls heard. FakePageObject can
 * write to the same log, so the order of objects and watermarks within one drawing shows in a
 * single list.
 */
#pragma once

// Document services whose settings a test sets field by field and which log
// the hooks the page's drawing calls.

#include "model/pages/OVGridSettings.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVPageBorderSettings.h"
#include "model/pages/OVPageLabelSettings.h"
#include "model/pages/OVPageObject.h"
#include "model/pages/OVPrinterMarksSettings.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"

#include <QPainter>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace {

// What the document was told of one changed object.
struct Announcement {
    enum Kind { Redisplay, Change };
    Kind kind;
    QVariant object;
    QRectF rect; // to redraw, for a Redisplay
};

// The document gets a bare pointer to this object as its delegate, so a fixture should declare the
// services before the document, as AnnotatedPage does, to have them destroyed after it.
class FakeDocumentServices : public PDFOrvelDocumentServices
{
public:
    UndoManager &undoManager() override { return undo; }
    OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() override { return lastUsed; }
    QColor paperColor() const override { return paper; }
    bool exportingBitmaps() const override { return exporting; }
    bool exportBitmapTransparentBackground() const override { return transparent; }
    bool renderTargetIsExternal() const override { return external; }
    bool mirrorPrint() const override { return mirror; }
    int impositionMode() const override { return imposition; }
    PDFDisplayBox displayBox() const override { return documentBox; }
    OVGridSettings gridSettings() const override { return grid; }
    OVPageBorderSettings pageBorderSettings() const override { return border; }
    OVPageLabelSettings pageLabelSettings() const override { return label; }
    std::optional<OVPageBorderSettings> imposedPageFrame() const override { return imposedFrame; }
    int arrangedIndexOfPage(const OVPDFPage &) const override { return arrangedIndex; }
    // Paints nothing. The second page of three drawn under the content logs "watermarks under page
    // 1 of 3" if the caller counts from 0; the numbers are logged as given. watermarkRect keeps
    // only the last call's rectangle.
    void drawWatermarksInRect(QPainter *, const QRectF &rect, int pageIndex, int totalPages,
                              OVWatermarkDrawOrder order) override
    {
        log << QStringLiteral("watermarks %1 page %2 of %3")
                   .arg(order == OVWatermarkDrawOrder::UnderContent ? "under" : "over")
                   .arg(pageIndex)
                   .arg(totalPages);
        watermarkRect = rect;
    }
    OVPrinterMarksSettings printerMarksSettings() const override { return marks; }
    std::vector<OVOutputFragment> watermarkOutputFragmentsInRect(const QRectF &rect, int pageIndex, int totalPages,
                                                           OVWatermarkDrawOrder order) override
    {
        // Nothing is logged until the fragment's function runs. It holds copies of the arguments
        // but a plain pointer to this object, which must therefore outlive the fragment.
        return {{[=, this](QPainter *painter) { drawWatermarksInRect(painter, rect, pageIndex, totalPages, order); },
                 nullptr}};
    }
    PDFDisplayBox editingViewDisplayBox() const override { return viewBox; }
    float editingViewScaleFactor() const override { return scale; }
    bool editingViewShowsImposedDocument() const override { return showsImposed; }
    PDFDisplayBox imposedDocumentDisplayBox() const override { return imposedBox; }
    void setEditingViewNeedsDisplay() override { ++redisplays; }
    void endEditingOfObject(const OVPageObject &) override { log << QStringLiteral("end editing"); }
    unsigned saveCount() const override { return saves; }
    void announceObjectRedisplay(const QVariant &object, const QRectF &rect) override
    {
        announce({Announcement::Redisplay, object, rect});
    }
    void announceObjectChange(const QVariant &object) override { announce({Announcement::Change, object, {}}); }
    void announce(const Announcement &told)
    {
        // Stored before heard runs, so the callback already finds the entry at the end of
        // announced.
        announced.push_back(told);
        if (heard)
            heard(told);
    }

    // A real manager, so tests can group, undo and redo what the model registers.
    UndoManager undo;
    OVLastUsedDrawingAttributes lastUsed;
    QColor paper = Qt::white;
    bool exporting = false, transparent = false, external = false, mirror = false, showsImposed = false;
    int imposition = 0;
    float scale = 1;
    int arrangedIndex = 0;
    PDFDisplayBox documentBox = PDFDisplayBox::Crop, viewBox = PDFDisplayBox::Crop, imposedBox = PDFDisplayBox::Media;
    OVGridSettings grid;
    OVPageBorderSettings border;
    OVPageLabelSettings label;
    OVPrinterMarksSettings marks;
    std::optional<OVPageBorderSettings> imposedFrame;
    QStringList log;
    QRectF watermarkRect;
    int redisplays = 0;
    unsigned saves = 0;
    // Grows until the test clears it, which is how a test looks at one step's announcements alone.
    std::vector<Announcement> announced;
    // Called with each announcement as it is made.
    std::function<void(const Announcement &)> heard;
};

// A drawing object that logs its drawing and fills its rectangle.
class FakePageObject : public OVPageObject
{
public:
    // The log is not owned and may be null, which turns logging off. Without a rectangle the
    // object logs its drawing but paints nothing.
    FakePageObject(QString name, QStringList *log, QRectF rect = {}) : name(std::move(name)), log(log), rect(rect) {}

    void drawWithBox(QPainter *painter, PDFDisplayBox) const override
    {
        if (log)
            *log << name;
        // A rectangle of zero or negative width or height counts as empty and is not filled.
        if (!rect.isEmpty())
            painter->fillRect(rect, Qt::red);
    }
    OVShapeOwner *page() const override { return owner; }
    void setPage(OVShapeOwner *page) override { owner = page; }
    // The copy writes the same name to the same log and keeps the owner until setPage changes it.
    std::shared_ptr<OVPageObject> copyObject() const override { return std::make_shared<FakePageObject>(*this); }

    QString name;
    QStringList *log;
    QRectF rect;
    OVShapeOwner *owner = nullptr;
};

} // namespace
