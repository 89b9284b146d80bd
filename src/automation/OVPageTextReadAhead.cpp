#include "automation/OVPageTextReadAhead.h"

#include "model/pages/OVPermissiveTextSearch.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"

#include <algorithm>

struct OVPageTextReadAhead::Snapshot {
    struct Source {
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
    };
    std::vector<Page> pages;
    std::vector<Source> sources;
    Locate locate;
    Reports reports;     // main thread only
    size_t working = 0;  // main thread only
};

namespace {

// Workers at once. Each opens a poppler document of the file, which reads
// its cross-reference table, walks the page tree up to the first page it
// reads again and holds its own memory: two halve a long run at that cost,
// which a run of a few dozen pages (a contents, an index) does not repay.
constexpr size_t kWorkers = 2;
constexpr size_t kPagesPerWorker = 100;

std::shared_ptr<OVPageTextReadAhead::Snapshot> snapshotOf(const PDFDocument &document,
                                                          const std::vector<OVPageTextReadAhead::Page> &pages,
                                                          OVPageTextReadAhead::Locate locate,
                                                          OVPageTextReadAhead::Reports reports)
{
    auto snapshot = std::make_shared<OVPageTextReadAhead::Snapshot>();
    for (const OVPageTextReadAhead::Page &page : pages) {
        const std::shared_ptr<PDFPage> kitPage = document.pageAtIndex(page.pageIndex);
        if (!kitPage || !kitPage->source())
            continue;
        snapshot->pages.push_back(page);
        snapshot->sources.push_back({kitPage->source(), kitPage->sourcePageIndex()});
    }
    snapshot->locate = std::move(locate);
    snapshot->reports = std::move(reports);
    return snapshot;
}

} // namespace

OVPageTextReadAhead::OVPageTextReadAhead(const PDFDocument &document, const std::vector<Page> &pages, Locate locate,
                                         Reports reports)
{
    const auto snapshot = snapshotOf(document, pages, std::move(locate), std::move(reports));
    // One worker at least, which tells that nothing was to be read.
    const size_t workers = std::clamp<size_t>(snapshot->pages.size() / kPagesPerWorker, 1, kWorkers);
    snapshot->working = workers;
    for (size_t first = 0; first < workers; ++first) {
        m_workers.push_back(std::make_unique<BackgroundJob>(
            [snapshot, first, workers](const BackgroundJob::Context &context) { run(snapshot, first, workers, context); }));
    }
}

OVPageTextReadAhead::~OVPageTextReadAhead() = default;

void OVPageTextReadAhead::start()
{
    for (const auto &worker : m_workers)
        worker->start();
}

void OVPageTextReadAhead::run(const std::shared_ptr<Snapshot> &snapshot, size_t first, size_t step,
                              const BackgroundJob::Context &context)
{
    const PDFPageText::ShouldAbort shouldAbort = [&context] { return context.isCancelled(); };
    for (size_t index = first; index < snapshot->pages.size() && !context.isCancelled(); index += step) {
        const auto &[source, sourceIndex] = snapshot->sources[index];
        std::shared_ptr<const PDFPageText> text = PDFPageText::fromSourcePage(*source, sourceIndex, shouldAbort);
        if (context.isCancelled())
            return;
        const Page &page = snapshot->pages[index];
        QList<std::optional<QPointF>> points;
        if (!page.sought.isEmpty()) {
            const OVPermissiveTextSearch search(text->string());
            for (const QString &sought : page.sought)
                points.append(snapshot->locate(*text, search, sought));
        }
        if (!page.sought.isEmpty())
            text.reset();
        context.report([snapshot, pageIndex = page.pageIndex, text, points] {
            snapshot->reports.page(pageIndex, text, points);
        });
    }
    context.finish([snapshot] {
        if (--snapshot->working == 0)
            snapshot->reports.finished();
    });
}
