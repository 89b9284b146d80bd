// In-process measures of the page view on a long document, compared with no
// other process: how soon the first page shows after opening, how soon a far
// page shows after a jump, and the longest time the main thread is kept from
// its events while scrolling through 200 pages — rendering belongs to the
// workers, so that stays below a frame (16 ms).

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFPageRenderCache.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "BenchComparison.h"
#include "BenchFixtures.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int longDocumentPages = 2000;
constexpr int jumpTarget = 1499; // page 1500
constexpr int scrolledPages = 200;

QString longDocument()
{
    return benchFixtureFile(QStringLiteral("long.pdf"), [] { return PDFFixtures::textPDF(longDocumentPages); });
}

// Lets the view paint until every tile it shows has arrived.
void waitUntilShown(PDFView &view)
{
    view.viewport()->repaint();
    while (view.renderCache().isRendering()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        view.viewport()->repaint();
    }
}

// A page view that notes how long its longest paint took.
class TimedView : public PDFView
{
public:
    double longestPaintMs = 0;
    double longestPaintCpuMs = 0; // the main thread's own time, without waits for the processor

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        PDFView::paintEvent(event);
        longestPaintMs = std::max(longestPaintMs, timer.nsecsElapsed() / 1e6);
        longestPaintCpuMs = std::max(longestPaintCpuMs, threadCpuMs() - cpuStart);
    }

private:
    static double threadCpuMs()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    }
};

struct ShownView {
    ShownView()
    {
        view.resize(1000, 800);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            std::fprintf(stderr, "the view was never shown\n");
    }
    ~ShownView() { view.setDocument(nullptr); }
    TimedView view;
};

void BM_ViewOpenToFirstPageShown(benchmark::State &state)
{
    const QString input = longDocument();
    for (auto _ : state) {
        ShownView shown;
        auto document = PDFDocument::makeWithURL(input);
        shown.view.setDocument(document.get());
        waitUntilShown(shown.view);
    }
}

// A jump to page 1500: rendered afresh (cold), or already rendered once and
// shown again from the cache (warm).
void jumpToFarPage(benchmark::State &state, bool warm)
{
    auto document = PDFDocument::makeWithURL(longDocument());
    ShownView shown;
    PDFView &view = shown.view;
    view.setDocument(document.get());
    waitUntilShown(view);
    if (warm) {
        view.goToPage(document->pageAtIndex(jumpTarget));
        waitUntilShown(view);
    }
    for (auto _ : state) {
        state.PauseTiming();
        view.goToFirstPage();
        waitUntilShown(view);
        if (!warm)
            view.renderCache().clear();
        state.ResumeTiming();
        view.goToPage(document->pageAtIndex(jumpTarget));
        waitUntilShown(view);
    }
}

void BM_ViewJumpToPage1500Cold(benchmark::State &state)
{
    jumpToFarPage(state, false);
}

void BM_ViewJumpToPage1500Warm(benchmark::State &state)
{
    jumpToFarPage(state, true);
}

void BM_ViewScroll200PagesLongestStall(benchmark::State &state)
{
    auto document = PDFDocument::makeWithURL(longDocument());
    ShownView shown;
    TimedView &view = shown.view;
    view.setDocument(document.get());
    waitUntilShown(view);
    view.longestPaintMs = 0;
    view.longestPaintCpuMs = 0;
    int stallsOverAFrame = 0;
    const int end = int(view.pageRectInView(document->pageAtIndex(scrolledPages).get()).top()) +
                    view.verticalScrollBar()->value();
    double longestStall = 0;
    for (auto _ : state) {
        view.verticalScrollBar()->setValue(0);
        // A 1 ms timer notes how long the event loop went without turning.
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestStall = std::max(longestStall, (now - last) / 1e6);
            stallsOverAFrame += now - last > 16'000'000;
            last = now;
        });
        probe.start(1);
        // Half a page per frame, as a fast flick of the wheel would.
        const int step = std::max(1, end / (scrolledPages * 2));
        QTimer scroller;
        scroller.setTimerType(Qt::PreciseTimer);
        QEventLoop loop;
        QObject::connect(&scroller, &QTimer::timeout, [&] {
            QScrollBar *bar = view.verticalScrollBar();
            bar->setValue(bar->value() + step);
            if (bar->value() >= end || bar->value() == bar->maximum())
                loop.quit();
        });
        scroller.start(16);
        loop.exec();
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["stalls_over_16ms"] = stallsOverAFrame;
    state.counters["longest_paint_ms"] = view.longestPaintMs;
    state.counters["longest_paint_cpu_ms"] = view.longestPaintCpuMs;
}

BENCHMARK(BM_ViewOpenToFirstPageShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ViewJumpToPage1500Cold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ViewJumpToPage1500Warm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ViewScroll200PagesLongestStall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &) {
        std::printf("goals: first page within 300 ms, page 1500 within 100 ms, longest stall under 16 ms\n");
    });
}
