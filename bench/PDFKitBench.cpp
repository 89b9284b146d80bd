// The PDF kit against the tools a user would otherwise use: opening and
// writing a long document against `qpdf in.pdf out.pdf`, drawing a dense page
// against `pdftoppm -r 150`, and opening a long document to draw its first
// page. Each comparison prints the ratio of the two times.

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"


#include "BenchComparison.h"
#include "BenchFixtures.h"


namespace {

// The label printed in main spells out 2000 itself, so a change here has to be made there too.
constexpr int longDocumentPages = 2000;
constexpr int densePages = 4;

QString longDocument()
{
    return benchFixtureFile(QStringLiteral("long.pdf"), [] { return PDFFixtures::textPDF(longDocumentPages); });
}

QString denseDocument()
{
    return benchFixtureFile(QStringLiteral("dense.pdf"), [] { return PDFFixtures::densePDF(densePages); });
}

void BM_KitOpenAndWrite(benchmark::State &state)
{
    const QString input = longDocument();
    const QString output = benchFilePath(QStringLiteral("kit-out.pdf"));
    for (auto _ : state) {
        // Opening stays inside the loop because qpdf, too, reads its input anew in each run.
        auto document = PDFDocument::makeWithURL(input);
        // The null test comes first, so a document that did not open is never asked to write.
        if (!document || !document->writeToFile(output)) {
            state.SkipWithError("the kit failed");
            return;
        }
    }
}

void BM_QpdfOpenAndWrite(benchmark::State &state)
{
    // With only an input and an output, qpdf reads the file and writes it again. Its output name
    // differs from the kit's, so neither benchmark overwrites the other's result.
    runToolPerIteration(state, QStringLiteral("qpdf"), {longDocument(), benchFilePath(QStringLiteral("qpdf-out.pdf"))});
}

void BM_KitDrawDensePages150dpi(benchmark::State &state)
{
    const QString input = denseDocument();
    for (auto _ : state) {
        auto document = PDFDocument::makeWithURL(input);
        // Draws all the pages, as pdftoppm does when given no page range. DoNotOptimize keeps the
        // compiler from dropping images that nothing else uses.
        for (int index = 0; index < document->pageCount(); ++index)
            benchmark::DoNotOptimize(document->pageAtIndex(index)->imageForBox(PDFDisplayBox::Media, 150));
    }
}

void BM_PdftoppmDensePages150dpi(benchmark::State &state)
{
    // The resolution has to stay equal to the 150 passed to imageForBox for the ratio to mean
    // anything. The last argument is a prefix, to which pdftoppm adds the page number and
    // extension for each page.
    runToolPerIteration(state, QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), denseDocument(), benchFilePath(QStringLiteral("ppm"))});
}

void BM_KitOpenLongAndDrawFirstPage(benchmark::State &state)
{
    const QString input = longDocument();
    for (auto _ : state) {
        auto document = PDFDocument::makeWithURL(input);
        // At 72 dots per inch a point becomes one pixel, so drawing stays small beside opening the
        // 2000 pages.
        benchmark::DoNotOptimize(document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Crop, 72));
    }
}

BENCHMARK(BM_KitOpenAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfOpenAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitDrawDensePages150dpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdftoppmDensePages150dpi)->Unit(benchmark::kMillisecond)->UseRealTime();
// This one has no tool to be set against, so main prints no ratio for it.
BENCHMARK(BM_KitOpenLongAndDrawFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        // The names must match the registered functions with the /real_time ending that
        // UseRealTime adds.
        times.printRatio("BM_KitOpenAndWrite/real_time", "BM_QpdfOpenAndWrite/real_time",
                         "open and write 2000 pages against qpdf", 1.2);
        times.printRatio("BM_KitDrawDensePages150dpi/real_time", "BM_PdftoppmDensePages150dpi/real_time",
                         "draw dense pages at 150 dpi against pdftoppm", 1.1);
    });
}
