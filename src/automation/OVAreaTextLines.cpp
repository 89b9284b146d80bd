/*
 * Turns areas on a range of pages into runs of text lines. Table-of-contents and index reading
 * share one walk, gatherLines, and differ in the rules they pass to it: when a line joins the run
 * before it, and which runs are kept. For each page and area the walk shifts the area, selects its
 * text, cuts that into lines and sorts them into rows, because joining looks only at neighbours in
 * the list. The margin functions stand apart from the walk and compare areas with the bounds of
 * text.
 */
#include "automation/OVAreaTextLines.h"

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QString trimmedText(const PDFSelection &selection)
{
    return selection.string().trimmed();
}

// Only heights count, so a title can join a page number far to its right. A run at y 100 with
// height 12 takes a line whose middle is at 106, but not one at exactly 112.
bool middleLiesWithin(const PDFSelection &line, const PDFSelection &run, const PDFPage *page)
{
    const QRectF next = line.boundsForPage(page);
    const QRectF current = run.boundsForPage(page);
    const double middle = next.y() + next.height() * 0.5;
    return middle > current.y() && middle < current.y() + current.height();
}

// The lines as they stand on the page: rows from the top down, each row
// from the left. The text's own order reads columns apart (titles, then
// their page numbers), which would never let a title meet its number.
QList<std::shared_ptr<PDFSelection>> inRowsTopDown(QList<std::shared_ptr<PDFSelection>> lines, const PDFPage &page)
{
    struct Placed {
        std::shared_ptr<PDFSelection> line;
        QRectF bounds;
        double middle() const { return bounds.y() + bounds.height() * 0.5; }
    };
    std::vector<Placed> placed;
    for (auto &line : lines)
        placed.push_back({line, line->boundsForPage(&page)});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &one, const Placed &other) { return one.middle() > other.middle(); });
    QList<std::shared_ptr<PDFSelection>> ordered;
    for (size_t first = 0; first < placed.size();) {
        size_t end = first + 1;
        // Lines are measured against the row's first line, not the one before them, so small steps
        // down cannot chain several rows into one. This refers into the vector, so it has to be
        // read before the sort below moves the elements.
        const QRectF &row = placed[first].bounds;
        while (end < placed.size() && placed[end].middle() > row.y() && placed[end].middle() < row.bottom())
            ++end;
        std::stable_sort(placed.begin() + qsizetype(first), placed.begin() + qsizetype(end),
                         [](const Placed &one, const Placed &other) { return one.bounds.x() < other.bounds.x(); });
        for (size_t index = first; index < end; ++index)
            ordered.append(placed[index].line);
        first = end;
    }
    return ordered;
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
    // A range reaching beyond the document is cut to its pages: with 10 pages, 8 to 20 reads
    // indexes 8 and 9.
    const int last = std::min(request.end, document.pageCount() - 1);
    for (int index = std::max(request.start, 0); index <= last; ++index) {
        const std::shared_ptr<PDFPage> page = document.pageAtIndex(index);
        for (const QRectF &area : request.areas) {
            const auto selection = page->selectionForRect(OVAreaTextLines::areaOnPage(area, index,
                                                                                       request.evenPageOffset));
            if (!selection)
                continue;
            const QList<std::shared_ptr<PDFSelection>> lines = inRowsTopDown(selection->selectionsByLine(), *page);
            for (int line = 0; line < lines.size();) {
                // The run is a copy because addSelection makes it grow. lastAdded keeps the single
                // line joined last, so that a rule can look at how that line ends.
                std::shared_ptr<PDFSelection> run = lines[line]->copy();
                std::shared_ptr<PDFSelection> lastAdded = lines[line];
                if (started)
                    started();
                // Stops at the first line that does not join, which then begins the next run. The
                // list holds one area of one page, so no run crosses into another.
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
    // The length is taken after trimming, so a lone page number such as "12" is dropped.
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
            // Tested before merge, so an entry ending in a comma goes on to the next line of its
            // area even with mergeLines off.
            if (trimmedText(lastAdded).endsWith(QLatin1Char(',')))
                return true;
            return merge && middleLiesWithin(next, run, page);
        },
        [](const QString &text) { return !text.isEmpty(); },
        [&runs, &progress] {
            // Counts the runs begun, including those dropped later as empty: 120 of them report 50
            // and 100.
            if (++runs % 50 == 0 && progress)
                progress(runs);
        });
}

double leftMargin(const QRectF &bounds, const QList<QRectF> &areas)
{
    for (const QRectF &area : areas) {
        // Negative when bounds begin to the left of the area they meet.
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
        // With text starting 6 and 10.4 points inside two areas, kept ends as 10 and the second
        // area is the reference.
        if (offsets.last() && *offsets.last() > kept) {
            kept = int(std::trunc(*offsets.last()));
            reference = int(offsets.size()) - 1;
        }
    }
    QList<QRectF> normalized = areas;
    for (int index = 0; index < normalized.size(); ++index) {
        // In that example the first area's left edge moves 10 - 6 = 4 points to the left. setLeft
        // leaves the right edge alone, so the area grows wider instead of shifting.
        if (index != reference && offsets[index] && *offsets[index] != kept)
            normalized[index].setLeft(normalized[index].left() - (kept - *offsets[index]));
    }
    return normalized;
}

} // namespace OVAreaTextLines
