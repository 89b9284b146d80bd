#include "platform/pdf/PDFFindWorker.h"

#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFTextFonts.h"
#include "platform/pdf/PDFTextSearch.h"

struct PDFFindWorker::Shared {
    PDFTextSearch search;
    bool backwards;
    std::vector<Page> pages;
    Reports reports; // main thread only
};

PDFFindWorker::PDFFindWorker(const QString &text, PDFFindOptions options, std::vector<Page> pages, Reports reports)
    : BackgroundJob([shared = std::make_shared<Shared>(Shared{PDFTextSearch(text, options),
                                                              options.testFlag(PDFFindBackwards), std::move(pages),
                                                              std::move(reports)})](const Context &context) {
          run(shared, context);
      })
{
}

void PDFFindWorker::run(const std::shared_ptr<Shared> &shared, const Context &context)
{
    const int count = int(shared->pages.size());
    const PDFPageText::ShouldAbort shouldAbort = [&context] { return context.isCancelled(); };
    for (int step = 0; step < count && !context.isCancelled(); ++step) {
        const int index = shared->backwards ? count - 1 - step : step;
        context.report([shared, index] { shared->reports.pageBegan(index); });
        const Page &page = shared->pages[size_t(index)];
        const std::shared_ptr<const PDFPageText> text = PDFPageText::fromSourcePage(
            *page.source, page.sourceIndex, shouldAbort, PDFTextFonts::reader(page.source, page.sourceIndex));
        if (context.isCancelled())
            return;
        for (const PDFTextRange &match : shared->search.findAll(text->string()))
            context.report([shared, index, match, text] { shared->reports.match(index, match, text); });
        context.report([shared, index] { shared->reports.pageEnded(index); });
    }
    context.finish([shared] { shared->reports.finished(); });
}
