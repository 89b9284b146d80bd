// Overlaying a one-page PDF onto every page of a 1000-page document: the kit
// (pages whose written output carries the overlay as a composer item) against
// `qpdf --overlay`, both reading and writing files. Prints the ratio.

#include "platform/pdf/PDFComposerPageItem.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "support/PDFFixtures.h"

#include <QFile>

#include "BenchComparison.h"
#include "BenchFixtures.h"

#include <string>

namespace {

// Sets the length of the generated input and also goes into the printed label, so the two agree.
constexpr int documentPages = 1000;

QString longDocument()
{
    return benchFixtureFile(QStringLiteral("long.pdf"), [] { return PDFFixtures::textPDF(documentPages); });
}

QString overlay()
{
    return benchFixtureFile(QStringLiteral("overlay.pdf"), [] { return PDFFixtures::textPDF(1); });
}

// A page that carries the overlay over its content when written.
class OverlaidPage : public PDFPage
{
public:
    OverlaidPage(std::shared_ptr<PDFSource> source, int index, std::shared_ptr<PDFSource> overlay)
        : PDFPage(std::move(source), index), m_overlay(std::move(overlay))
    {
    }
    // Each call makes a new item, but the items of all pages refer to the same overlay source.
    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsAboveContent() const override
    {
        return {std::make_shared<PDFComposerPageItem>(m_overlay, 0)};
    }

private:
    std::shared_ptr<PDFSource> m_overlay;
};

class OverlaidDocument : public PDFDocument
{
public:
    // Set this before loading: makePage copies the pointer into each page it makes, so a later
    // change does not reach pages already made.
    std::shared_ptr<PDFSource> overlaySource;

protected:
    std::shared_ptr<PDFPage> makePage(const std::shared_ptr<PDFSource> &source, int index) override
    {
        return std::make_shared<OverlaidPage>(source, index, overlaySource);
    }
};

void BM_KitOverlayEveryPage(benchmark::State &state)
{
    // Both paths are worked out before the loop, which keeps making the fixture out of the
    // measured time.
    const QString input = longDocument();
    const QString output = benchFilePath(QStringLiteral("kit-out.pdf"));
    QFile file(overlay());
    file.open(QIODevice::ReadOnly);
    const QByteArray overlayBytes = file.readAll();
    for (auto _ : state) {
        // A new document in each iteration carries nothing loaded over from the one before.
        OverlaidDocument document;
        document.overlaySource = PDFSource::fromData(overlayBytes);
        // Writing is tried only once loading has succeeded; a failure of either ends the benchmark
        // with an error instead of a time.
        if (!document.loadFile(input) || !document.writeToFile(output)) {
            state.SkipWithError("the kit failed");
            return;
        }
    }
}

void BM_QpdfOverlayEveryPage(benchmark::State &state)
{
    // --to=1-z takes in every page of the input, and --repeat=1 with an empty --from puts overlay
    // page 1 on each of them. The lone -- ends the overlay options, so the path after it is the
    // output file.
    const QStringList arguments = {longDocument(),          QStringLiteral("--overlay"), overlay(),
                                   QStringLiteral("--to=1-z"), QStringLiteral("--from="),  QStringLiteral("--repeat=1"),
                                   QStringLiteral("--"),       benchFilePath(QStringLiteral("qpdf-out.pdf"))};
    runToolPerIteration(state, QStringLiteral("qpdf"), arguments);
}

// UseRealTime is needed because qpdf works in a process of its own, whose CPU time is not this
// one's. It also adds the /real_time ending to the names that main looks up.
BENCHMARK(BM_KitOverlayEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QpdfOverlayEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        times.printRatio("BM_KitOverlayEveryPage/real_time", "BM_QpdfOverlayEveryPage/real_time",
                         "overlay one page onto " + std::to_string(documentPages) + " pages against qpdf --overlay",
                         1.5);
    });
}
