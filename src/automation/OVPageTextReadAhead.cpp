#include "automation/OVPageTextReadAhead.h"

#include "model/pages/OVPermissiveTextSearch.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"

struct OVPageTextReadAhead::Snapshot {
    struct Source {
        std::shared_ptr<PDFSource> source;
        int sourceIndex = 0;
    };
    std::vector<Page> pages;
    std::vector<Source> sources;
    Locate locate;
    Reports reports; // main thread only
};

namespace {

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
    : BackgroundJob([snapshot = snapshotOf(document, pages, std::move(locate), std::move(reports))](
                        const Context &context) { run(snapshot, context); })
{
}

void OVPageTextReadAhead::run(const std::shared_ptr<Snapshot> &snapshot, const Context &context)
{
    const PDFPageText::ShouldAbort shouldAbort = [&context] { return context.isCancelled(); };
    for (size_t index = 0; index < snapshot->pages.size() && !context.isCancelled(); ++index) {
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
    context.finish([snapshot] { snapshot->reports.finished(); });
}
