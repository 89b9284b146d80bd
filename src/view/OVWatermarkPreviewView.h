#pragma once

#include "platform/core/ScopedObserver.h"
#include "platform/ui/PDFView.h"

#include <QStringList>
#include <QTextDocumentFragment>

class OVWatermarkListController;
class OVWatermarkOwner;

// The settings sheet's preview of a page with its watermarks. Files and text
// dropped on it become new watermarks of the sheet's list; it redraws when a
// watermark reloads its source.
class OVWatermarkPreviewView : public PDFView
{
    Q_OBJECT
public:
    explicit OVWatermarkPreviewView(QWidget *parent = nullptr);

    // Neither is owned; both must outlive the view's drops.
    void setController(OVWatermarkListController *controller) { m_controller = controller; }
    OVWatermarkOwner *masterDocument() const { return m_masterDocument; }
    void setMasterDocument(OVWatermarkOwner *document) { m_masterDocument = document; }

    // Adds a watermark for every file of paths (folders give the files inside
    // them) that loads; the number added.
    int addWatermarksFromFiles(const QStringList &paths);
    // Adds a watermark "Watermark n" drawing text; n counts the list's
    // watermarks with the new one.
    void addWatermarkFromText(const QTextDocumentFragment &text);

protected:
    // The page as the document draws it: with its watermarks, labels and marks.
    void drawPage(const PDFPage *page, QPainter *painter) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static bool acceptsFiles(const QStringList &paths);

    OVWatermarkListController *m_controller = nullptr;
    OVWatermarkOwner *m_masterDocument = nullptr;
    ScopedObserver m_reloads;
};
