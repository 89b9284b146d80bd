#pragma once

#include "automation/OVTextLinks.h"
#include "platform/core/BackgroundJob.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PDFDocument;
class PDFPageText;
class PDFSource;

// Reads the text of pages on worker threads, so that long runs over a
// document's text leave the window responsive: for a long run two at once,
// each with pages of its own and a poppler document of its own, taking every
// other page. For a page with texts to seek, the worker finds where each stands
// and hands back only those points; otherwise it hands back the page's text
// for the page to keep. Destroying it cancels the reading.
class OVPageTextReadAhead
{
public:
    struct Page {
        int pageIndex = 0;
        QStringList sought;
    };
    // Called on the main thread: page for each page read, each worker's in
    // their order, then finished once both are done.
    struct Reports {
        std::function<void(int pageIndex, const std::shared_ptr<const PDFPageText> &text,
                           const QList<std::optional<QPointF>> &points)>
            page;
        std::function<void()> finished;
    };
    using Locate = OVTextLinks::Locate;

    // Takes its snapshot of document's pages here, on the main thread.
    OVPageTextReadAhead(const PDFDocument &document, const std::vector<Page> &pages, Locate locate, Reports reports);
    ~OVPageTextReadAhead();

    void start();

    // What the workers hold of the pages.
    struct Snapshot;

private:
    static void run(const std::shared_ptr<Snapshot> &snapshot, size_t first, size_t step,
                    const BackgroundJob::Context &context);

    std::vector<std::unique_ptr<BackgroundJob>> m_workers;
};
