// The PDF kit against the tools a user would otherwise use: opening and
// writing a long document against `qpdf in.pdf out.pdf`, drawing a dense page
// against `pdftoppm -r 150`, and opening a long document to draw its first
// page. Each comparison prints the ratio of the two times.

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchComparison.h"


namespace {

constexpr int longDocumentPages = 2000;
constexpr int densePages = 4;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString fixtureFile(const QString &name, const std::function<QByteArray()> &make)
{
    const QString path = folder().filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(make());
    }
    return path;
}

QString longDocument()
{
    return fixtureFile(QStringLiteral("long.pdf"), [] { return PDFFixtures::textPDF(longDocumentPages); });
}

QString denseDocument()
{
    return fixtureFile(QStringLiteral("dense.pdf"), [] { return PDFFixtures::densePDF(densePages); });
}

void runTool(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("the tool failed");
            return;
        }
    }
}

void BM_KitOpenAndWrite(benchmark::State &state)
{
    const QString input = longDocument();
    const QString output = folder().filePath(QStringLiteral("kit-out.pdf"));
    for (auto _ : state) {
        auto document = PDFDocument::makeWithURL(input);
        if (!document || !document->writeToFile(output)) {
            state.SkipWithError("the kit failed");
            return;
        }
    }
}

void BM_QpdfOpenAndWrite(benchmark::State &state)
{
    runTool(state, QStringLiteral("qpdf"), {longDocument(), folder().filePath(QStringLiteral("qpdf-out.pdf"))});
}

void BM_KitDrawDensePages150dpi(benchmark::State &state)
{
    const QString input = denseDocument();
    for (auto _ : state) {
        auto document = PDFDocument::makeWithURL(input);
        for (int index = 0; index < document->pageCount(); ++index)
            benchmark::DoNotOptimize(document->pageAtIndex(index)->imageForBox(PDFDisplayBox::Media, 150));
    }
}

void BM_PdftoppmDensePages150dpi(benchmark::State &state)
{
    runTool(state, QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), denseDocument(), folder().filePath(QStringLiteral("ppm"))});
}

void BM_KitOpenLongAndDrawFirstPage(benchmark::State &state)
{
    const QString input = longDocument();
    for (auto _ : state) {
        auto document = PDFDocument::makeWithURL(input);
        benchmark::DoNotOptimize(document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Crop, 72));
    }
}

BENCHMARK(BM_KitOpenAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfOpenAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitDrawDensePages150dpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdftoppmDensePages150dpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitOpenLongAndDrawFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        times.printRatio("BM_KitOpenAndWrite/real_time", "BM_QpdfOpenAndWrite/real_time",
                         "open and write 2000 pages against qpdf", 1.2);
        times.printRatio("BM_KitDrawDensePages150dpi/real_time", "BM_PdftoppmDensePages150dpi/real_time",
                         "draw dense pages at 150 dpi against pdftoppm", 1.1);
    });
}
