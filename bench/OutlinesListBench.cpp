// In-process measures of the outline list on the R reference manual (2415
// pages, 1426 outline items): how soon the list is ready once the document
// has been read (items open as in the file, the item of the page shown
// selected), how long following a change of the page shown takes, and how
// long expanding every item takes.

#include "app/OVOutlinesOutlineView.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFOutline.h"

#include "BenchComparison.h"
#include "BenchFixtures.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int shownPage = 1999; // page 2000

QString manual()
{
    return QStringLiteral(PDFORVEL_CORPUS_DIR "/r-reference-manual-2415-pages.pdf");
}

UserDefaults &defaults()
{
    static UserDefaults made(benchFilePath(QStringLiteral("outlines.defaults")));
    return made;
}

std::unique_ptr<PDFOrvelDocument> readManual()
{
    auto document = std::make_unique<PDFOrvelDocument>(defaults());
    document->setMasterPDFDocument(PDFDocument::makeWithURL<OVPDFDocument>(manual()));
    return document;
}

// Every item of the tree under root.
std::vector<PDFOutline *> allItems(PDFOutline &root)
{
    std::vector<PDFOutline *> items;
    std::vector<PDFOutline *> pending{&root};
    while (!pending.empty()) {
        PDFOutline *item = pending.back();
        pending.pop_back();
        if (item != &root)
            items.push_back(item);
        for (int child = 0; child < item->numberOfChildren(); ++child)
            pending.push_back(item->childAtIndex(child).get());
    }
    return items;
}

struct ShownList {
    ShownList()
    {
        list.resize(300, 800);
        list.show();
    }
    ~ShownList() { list.setDocument(nullptr); }
    int page = shownPage;
    OVOutlinesOutlineView list;
};

void BM_OutlinesListReadyAfterReading(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PDFOrvelDocument> document = readManual();
        auto shown = std::make_unique<ShownList>();
        shown->list.setShownPageIndex([&shown] { return shown->page; });
        state.ResumeTiming();
        shown->list.setDocument(document.get());
        shown->list.updateOutlineSelection();
        shown->list.doItemsLayout();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (shown->list.selectedItems().isEmpty())
            state.SkipWithError("no item was selected");
        // Closing the document is no part of getting the list ready.
        shown.reset();
        document.reset();
        state.ResumeTiming();
    }
}

void BM_OutlinesListFollowsAPageChange(benchmark::State &state)
{
    const std::unique_ptr<PDFOrvelDocument> document = readManual();
    ShownList shown;
    shown.list.setShownPageIndex([&shown] { return shown.page; });
    shown.list.setDocument(document.get());
    shown.list.updateOutlineSelection(); // as the list is once ready
    int change = 0;
    for (auto _ : state) {
        shown.page = change++ % 2 ? shownPage : 500;
        shown.list.updateOutlineSelection();
    }
}

void BM_OutlinesListExpandsEveryItem(benchmark::State &state)
{
    const std::unique_ptr<PDFOrvelDocument> document = readManual();
    ShownList shown;
    shown.list.setDocument(document.get());
    const std::vector<PDFOutline *> items = allItems(*document->masterPDFDocument().outlineRoot());
    for (auto _ : state) {
        state.PauseTiming();
        shown.list.collapseAll();
        shown.list.doItemsLayout();
        for (PDFOutline *item : items)
            item->setIsOpen(true);
        state.ResumeTiming();
        shown.list.updateExpansions();
        shown.list.doItemsLayout();
    }
    state.counters["items"] = double(items.size());
}

BENCHMARK(BM_OutlinesListReadyAfterReading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_OutlinesListFollowsAPageChange)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(BM_OutlinesListExpandsEveryItem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &) {
        std::printf("goals: ready within 100 ms, a page change followed within 1 ms, every item expanded within "
                    "100 ms\n");
    });
}
