#include "automation/OVAreaTextLines.h"

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <cmath>
#include <optional>

namespace {

QString trimmedText(const PDFSelection &selection)
{
    return selection.string().trimmed();
}

bool middleLiesWithin(const PDFSelection &line, const PDFSelection &run, const PDFPage *page)
{
    const QRectF next = line.boundsForPage(page);
    const QRectF current = run.boundsForPage(page);
    const double middle = next.y() + next.height() * 0.5;
    return middle > current.y() && middle < current.y() + current.height();
}

// Walks the lines of every area of every page of the request; joins
// decides whether a line joins the run before it, keep whether a run is
// kept, started is told of each run begun.
template<class Joins, class Keep>
QList<std::shared_ptr<PDFSelection>> gatherLines(const PDFDocument &document, const OVAreaTextLines::Request &request,
                                                 Joins joins, Keep keep,
                                                 const std::function<void()> &started = {})
{
    QList<std::shared_ptr<PDFSelection>> runs;
    if (request.start > request.end)
        return runs;
    const int last = std::min(request.end, document.pageCount() - 1);
    for (int index = std::max(request.start, 0); index <= last; ++index) {
        const std::shared_ptr<PDFPage> page = document.pageAtIndex(index);
        for (const QRectF &area : request.areas) {
            const auto selection = page->selectionForRect(OVAreaTextLines::areaOnPage(area, index,
                                                                                       request.evenPageOffset));
            if (!selection)
                continue;
            const QList<std::shared_ptr<PDFSelection>> lines = selection->selectionsByLine();
            for (int line = 0; line < lines.size();) {
                std::shared_ptr<PDFSelection> run = lines[line]->copy();
                std::shared_ptr<PDFSelection> lastAdded = lines[line];
                if (started)
                    started();
                for (++line; line < lines.size() && joins(*lastAdded, *lines[line], *run, page.get()); ++line) {
                    run->addSelection(*lines[line]);
                    lastAdded = lines[line];
                }
                if (keep(trimmedText(*run)))
                    runs.append(run);
            }
        }
    }
    return runs;
}

} // namespace

namespace OVAreaTextLines {

QRectF areaOnPage(const QRectF &area, int pageIndex, float evenPageOffset)
{
    return pageIndex % 2 == 1 ? area.translated(evenPageOffset, 0) : area;
}

QList<std::shared_ptr<PDFSelection>> tableOfContentsLines(const PDFDocument &document, const Request &request)
{
    const bool merge = request.mergeLines;
    return gatherLines(
        document, request,
        [merge](const PDFSelection &, const PDFSelection &next, const PDFSelection &run, const PDFPage *page) {
            return merge && middleLiesWithin(next, run, page);
        },
        [](const QString &text) { return text.size() >= 4; });
}

QList<std::shared_ptr<PDFSelection>> indexLines(const PDFDocument &document, const Request &request,
                                                const std::function<void(int runs)> &progress)
{
    const bool merge = request.mergeLines;
    int runs = 0;
    return gatherLines(
        document, request,
        [merge](const PDFSelection &lastAdded, const PDFSelection &next, const PDFSelection &run, const PDFPage *page) {
            if (trimmedText(lastAdded).endsWith(QLatin1Char(',')))
                return true;
            return merge && middleLiesWithin(next, run, page);
        },
        [](const QString &text) { return !text.isEmpty(); },
        [&runs, &progress] {
            if (++runs % 50 == 0 && progress)
                progress(runs);
        });
}

double leftMargin(const QRectF &bounds, const QList<QRectF> &areas)
{
    for (const QRectF &area : areas) {
        if (area.intersects(bounds))
            return bounds.x() - area.x();
    }
    return 0;
}

QList<QRectF> normalizedAreas(const QList<QRectF> &areas, const PDFPage &page)
{
    if (areas.size() < 2)
        return areas;
    // An area without text has nothing to align to and stays as drawn.
    QList<std::optional<double>> offsets;
    int kept = 0;
    int reference = -1;
    for (const QRectF &area : areas) {
        const auto selection = page.selectionForRect(area);
        const QRectF text = selection ? selection->boundsForPage(&page) : QRectF();
        offsets.append(text.isNull() ? std::nullopt : std::optional<double>(text.x() - area.x()));
        if (offsets.last() && *offsets.last() > kept) {
            kept = int(std::trunc(*offsets.last()));
            reference = int(offsets.size()) - 1;
        }
    }
    QList<QRectF> normalized = areas;
    for (int index = 0; index < normalized.size(); ++index) {
        if (index != reference && offsets[index] && *offsets[index] != kept)
            normalized[index].setLeft(normalized[index].left() - (kept - *offsets[index]));
    }
    return normalized;
}

} // namespace OVAreaTextLines
