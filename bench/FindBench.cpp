// Finding a word through the 2415-page R manual in a document window, to
// the end of the search, against pdftotext piped into grep in the same run;
// and the longest time the window's main thread went without turning its
// event loop meanwhile, which must stay below a frame (16 ms). Also the
// time to validate every item of the window's menu bar.

#include "app/DocumentFind.h"
#include "app/DocumentWindow.h"
#include "app/MenuBarBuilder.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>

#include "BenchComparison.h"
#include "BenchFixtures.h"
#include "TurnProbe.h"

#include <algorithm>
#include <cstdio>

namespace {

const char *const word = "regression";

QString manual()
{
    return QStringLiteral(PDFORVEL_CORPUS_DIR "/r-reference-manual-2415-pages.pdf");
}

std::unique_ptr<DocumentWindow> openWindow(UserDefaults &defaults)
{
    auto master = PDFDocument::makeWithURL<OVPDFDocument>(manual());
    if (!master)
        return nullptr;
    auto document = std::make_unique<PDFOrvelDocument>(defaults);
    document->setMasterPDFDocument(std::move(master));
    auto window = std::make_unique<DocumentWindow>(std::move(document), QString());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

struct Defaults {
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("bench.defaults"))};
};

void BM_FindWordInManual(benchmark::State &state)
{
    Defaults settings;
    const std::unique_ptr<DocumentWindow> window = openWindow(settings.defaults);
    if (!window) {
        state.SkipWithError("the manual is not in the corpus");
        return;
    }
    window->show();
    // The window laid out and painted and its lists filled first: the stall
    // measured is the find's, not the first showing's.
    QTest::qWaitForWindowExposed(window.get());
    if (!QTest::qWaitFor([&window] { return window->areListsFilled(); }, 60000)) {
        state.SkipWithError("the window's lists did not fill within a minute");
        return;
    }
    QTest::qWait(1000);
    double longestStall = 0;
    double busiestTurn = 0;
    for (auto _ : state) {
        const TurnProbe probe;
        window->doFind(QString::fromLatin1(word));
        while (window->find().isFinding())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        state.counters["matches"] = double(window->find().results().size());
        longestStall = std::max(longestStall, probe.longestStall());
        busiestTurn = std::max(busiestTurn, probe.busiestTurn());
    }
    state.counters["longest_stall_ms"] = longestStall;
    // The processor time the main thread spent within one stall: what of a
    // stall the process causes, the rest being a busy machine.
    state.counters["busiest_turn_ms"] = busiestTurn;
}

void BM_PdftotextGrepManual(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("pdftotext '%1' - | grep -ci %2")
                                                                     .arg(manual(), QString::fromLatin1(word))});
        shell.waitForFinished(-1);
        state.counters["lines"] = shell.readAllStandardOutput().trimmed().toDouble();
    }
}

void BM_ValidateEveryMenuItem(benchmark::State &state)
{
    Defaults settings;
    const std::unique_ptr<DocumentWindow> window = openWindow(settings.defaults);
    if (!window) {
        state.SkipWithError("the manual is not in the corpus");
        return;
    }
    for (auto _ : state)
        window->menus()->validate();
}

BENCHMARK(BM_FindWordInManual)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PdftotextGrepManual)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ValidateEveryMenuItem)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &ratios) {
        ratios.printRatio("BM_FindWordInManual/iterations:3/real_time", "BM_PdftotextGrepManual/iterations:3/real_time",
                          "finding a word in the manual", 1.5,
                          "pdftotext | grep -ci");
        std::printf("menu bar validated in %.3f ms (goal under 1 ms); longest stall while finding: see "
                    "longest_stall_ms, of it the process's own: busiest_turn_ms (goal under 16 ms)\n",
                    ratios.timeOf("BM_ValidateEveryMenuItem/real_time") / 1000.0);
    });
}
