#include "platform/pdf/PDFFindWorker.h"

#include "platform/core/MainThread.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFTextFonts.h"
#include "platform/pdf/PDFTextSearch.h"

#include <QThreadPool>

#include <poppler-qt6.h>

#include <atomic>

struct PDFFindWorker::Shared {
    PDFTextSearch search;
    bool backwards;
    std::vector<Page> pages;
    Reports reports;                  // main thread only
    bool running = false;             // main thread only
    std::atomic<bool> cancelled = false;

    // Queues report to the main thread, where it runs unless the find was
    // cancelled in the meantime.
    void report(const std::shared_ptr<Shared> &self, std::function<void(Reports &)> report) const
    {
        performOnMainThread([self, report = std::move(report)] {
            if (!self->cancelled)
                report(self->reports);
        });
    }
};

PDFFindWorker::PDFFindWorker(const QString &text, PDFFindOptions options, std::vector<Page> pages, Reports reports)
    : m_shared(std::make_shared<Shared>(PDFTextSearch(text, options), options.testFlag(PDFFindBackwards),
                                        std::move(pages), std::move(reports)))
{
}

PDFFindWorker::~PDFFindWorker()
{
    cancel();
}

void PDFFindWorker::start()
{
    m_shared->running = true;
    QThreadPool::globalInstance()->start([shared = m_shared] { run(shared); });
}

void PDFFindWorker::cancel()
{
    m_shared->cancelled = true;
    m_shared->running = false;
}

bool PDFFindWorker::isRunning() const
{
    return m_shared->running;
}

void PDFFindWorker::run(const std::shared_ptr<Shared> &shared)
{
    const int count = int(shared->pages.size());
    const PDFPageText::ShouldAbort shouldAbort = [&shared] { return shared->cancelled.load(); };
    for (int step = 0; step < count && !shared->cancelled; ++step) {
        const int index = shared->backwards ? count - 1 - step : step;
        shared->report(shared, [index](Reports &reports) { reports.pageBegan(index); });
        const Page &page = shared->pages[size_t(index)];
        if (const PDFSource::RenderPage popplerPage = page.source->renderPage(page.sourceIndex)) {
            const std::shared_ptr<const PDFPageText> text = PDFPageText::fromPopplerPage(
                *popplerPage, page.mediaBox, shouldAbort, PDFTextFonts::reader(page.source, page.sourceIndex));
            if (shared->cancelled)
                return;
            for (const PDFTextRange &match : shared->search.findAll(text->string())) {
                shared->report(shared,
                               [index, match, text](Reports &reports) { reports.match(index, match, text); });
            }
        }
        shared->report(shared, [index](Reports &reports) { reports.pageEnded(index); });
    }
    shared->report(shared, [shared](Reports &reports) {
        shared->running = false;
        reports.finished();
    });
}
