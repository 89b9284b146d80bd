// The kit's page text against `pdftotext`: opening a 200-page document of
// running text and reading the text of every page, with its character bounds,
// words and lines. Prints the ratio of the two times.

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "BenchComparison.h"
#include "BenchFixtures.h"


namespace {

constexpr int pageCount = 200;

// Pages of a book: 50 lines of prose in 10-point type, a heading on each.
QByteArray bookPDF()
{
    const QStringList words = QStringLiteral(
        "the committee shall meet at least once in every year and such meeting shall be on the first monday "
        "in december unless they shall by law appoint a different day each house shall be the judge of the "
        "elections returns and qualifications of its own members")
                                  .split(' ');
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Serif"));
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        font.setPointSizeF(16);
        painter.setFont(font);
        painter.drawText(QPointF(60, 60), QStringLiteral("Chapter %1").arg(page + 1));
        font.setPointSizeF(10);
        painter.setFont(font);
        for (int line = 0; line < 50; ++line) {
            QStringList text;
            for (int word = 0; word < 14; ++word)
                text.append(words[(page * 7 + line * 14 + word) % words.size()]);
            painter.drawText(QPointF(60, 90 + line * 14), text.join(' '));
        }
    }
    painter.end();
    return buffer.data();
}

QString bookFile()
{
    return benchFixtureFile(QStringLiteral("book.pdf"), bookPDF);
}

void BM_KitTextOf200Pages(benchmark::State &state)
{
    const QString input = bookFile();
    // Poppler's and the font system's one-time set-up is no part of reading text.
    benchmark::DoNotOptimize(PDFDocument::makeWithURL(input)->pageAtIndex(0)->string());
    for (auto _ : state) {
        auto document = PDFDocument::makeWithURL(input);
        if (!document || document->pageCount() != pageCount) {
            state.SkipWithError("the kit failed");
            return;
        }
        qsizetype characters = 0;
        for (int index = 0; index < document->pageCount(); ++index)
            characters += document->pageAtIndex(index)->string().size();
        benchmark::DoNotOptimize(characters);
    }
}

void BM_PdftotextTextOf200Pages(benchmark::State &state)
{
    const QStringList arguments{bookFile(), benchFilePath(QStringLiteral("book.txt"))};
    runToolPerIteration(state, QStringLiteral("pdftotext"), arguments);
}

BENCHMARK(BM_KitTextOf200Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PdftotextTextOf200Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        times.printRatio("BM_KitTextOf200Pages/min_time:2.000/real_time",
                         "BM_PdftotextTextOf200Pages/min_time:2.000/real_time",
                         "text of 200 pages against pdftotext", 1.5);
    });
}
