#include "platform/pdf/PDFFindWorker.h"

#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFTextFonts.h"
#include "platform/pdf/PDFTextSearch.h"

struct PDFFindWorker::Shared : PDFWorkerState {
    Shared(const PDFTextSearch &search, bool backwards, std::vector<Page> pages, Reports reports)
        : search(search), backwards(backwards), pages(std::move(pages)), reports(std::move(reports))
    {
    }
    PDFTextSearch search;
    bool backwards;
    std::vector<Page> pages;
    Reports reports; // main thread only
};

PDFFindWorker::PDFFindWorker(const QString &text, PDFFindOptions options, std::vector<Page> pages, Reports reports)
    : PDFFindWorker(std::make_shared<Shared>(PDFTextSearch(text, options), options.testFlag(PDFFindBackwards),
                                             std::move(pages), std::move(reports)))
{
}

PDFFindWorker::PDFFindWorker(const std::shared_ptr<Shared> &shared) : PDFWorker(shared, [shared] { run(shared); }) {}

void PDFFindWorker::run(const std::shared_ptr<Shared> &shared)
{
    const int count = int(shared->pages.size());
    const PDFPageText::ShouldAbort shouldAbort = [&shared] { return shared->cancelled.load(); };
    for (int step = 0; step < count && !shared->cancelled; ++step) {
        const int index = shared->backwards ? count - 1 - step : step;
        report<Shared>(shared, [index](Shared &self) { self.reports.pageBegan(index); });
        const Page &page = shared->pages[size_t(index)];
        const std::shared_ptr<const PDFPageText> text = PDFPageText::fromSourcePage(
            *page.source, page.sourceIndex, shouldAbort, PDFTextFonts::reader(page.source, page.sourceIndex));
        if (shared->cancelled)
            return;
        for (const PDFTextRange &match : shared->search.findAll(text->string()))
            report<Shared>(shared, [index, match, text](Shared &self) { self.reports.match(index, match, text); });
        report<Shared>(shared, [index](Shared &self) { self.reports.pageEnded(index); });
    }
    report<Shared>(shared, [](Shared &self) {
        self.running = false;
        self.reports.finished();
    });
}
