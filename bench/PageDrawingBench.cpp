// In-process cost of a page's layers: a dense real-world page (the corpus
// manual's first page) drawn through the editor page's whole drawing with
// nothing but its content to show, against the kit drawing the same content
// alone into the same image. The layers around the content should add at most
// a tenth.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"

#include <QImage>
#include <QPainter>

#include "BenchComparison.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double dotsPerInch = 150;

QString manualPath()
{
    const char *path = std::getenv("PDFORVEL_MANUAL");
    return path ? QString::fromLocal8Bit(path)
                : QStringLiteral(PDFORVEL_CORPUS_DIR "/r-reference-manual-2415-pages.pdf");
}

// An image of the page's crop box at the benchmark's resolution, and a
// painter on it in page space.
struct PageCanvas {
    explicit PageCanvas(const PDFPage &page)
        : size(page.sizeForBox(PDFDisplayBox::Crop) * dotsPerInch / 72.0),
          image(size.toSize(), QImage::Format_ARGB32_Premultiplied)
    {
    }
    template <class Draw>
    void paint(Draw draw)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(0, size.height());
        painter.scale(dotsPerInch / 72.0, -dotsPerInch / 72.0);
        draw(&painter);
    }
    QSizeF size;
    QImage image;
};

void BM_KitContentLayer(benchmark::State &state)
{
    auto document = PDFDocument::makeWithURL(manualPath());
    if (!document) {
        state.SkipWithError("the manual could not be opened");
        return;
    }
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    PageCanvas canvas(*page);
    auto draw = [&](QPainter *painter) { page->drawWithBox(painter, PDFDisplayBox::Crop); };
    canvas.paint(draw); // the render process starts and reads the file untimed
    for (auto _ : state)
        canvas.paint(draw);
}

void BM_PageLayersWithContentOnly(benchmark::State &state)
{
    auto document = PDFDocument::makeWithURL<OVPDFDocument>(manualPath());
    if (!document) {
        state.SkipWithError("the manual could not be opened");
        return;
    }
    PDFOrvelDocument services(UserDefaults::standard());
    document->setDelegate(&services);
    const std::shared_ptr<OVPDFPage> page = document->orvelPageAtIndex(0);
    PageCanvas canvas(*page);
    auto draw = [&](QPainter *painter) { page->drawAll(painter, OVPageDrawingTarget::Screen); };
    canvas.paint(draw);
    for (auto _ : state)
        canvas.paint(draw);
}

BENCHMARK(BM_KitContentLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PageLayersWithContentOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        times.printRatio("BM_PageLayersWithContentOnly/min_time:3.000/real_time",
                         "BM_KitContentLayer/min_time:3.000/real_time",
                         "page layers around the content", 1.10, "the kit's content layer alone");
    });
}
