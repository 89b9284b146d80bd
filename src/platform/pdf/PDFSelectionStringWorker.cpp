/*
 * Turns a selection into one string in two stages. The constructor copies what each segment needs
 * into parts, and run later walks them in order, appending each page's selected text. Both stages
 * meet in a shared state that the job's closures hold by shared pointer, so none of them refers to
 * the worker object itself.
 */
#include "platform/pdf/PDFSelectionStringWorker.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <algorithm>

struct PDFSelectionStringWorker::Shared {
    std::vector<Part> parts;
    Reports reports; // main thread only
};

PDFSelectionStringWorker::PDFSelectionStringWorker(const PDFSelection &selection, Reports reports)
    : PDFSelectionStringWorker(std::make_shared<Shared>(Shared{{}, std::move(reports)}), selection)
{
}

PDFSelectionStringWorker::PDFSelectionStringWorker(const std::shared_ptr<Shared> &shared,
                                                   const PDFSelection &selection)
    : BackgroundJob([shared](const Context &context) { run(shared, context); }), m_shared(shared)
{
    // The parts must be complete before the job runs, as run reads them without a lock.
    for (const PDFSelection::Segment &segment : selection.m_segments) {
        const PDFPage &page = *segment.page;
        m_shared->parts.push_back(
            {page.source(), page.sourcePageIndex(), page.knownString(), segment.ranges, segment.wholePage});
    }
}

int PDFSelectionStringWorker::pageCount() const
{
    return int(m_shared->parts.size());
}

// Counts from the snapshot; run never fills in a part's string, so the number does not fall as
// pages are read.
int PDFSelectionStringWorker::pagesToRead() const
{
    return int(std::count_if(m_shared->parts.begin(), m_shared->parts.end(),
                             [](const Part &part) { return !part.string; }));
}

void PDFSelectionStringWorker::run(const std::shared_ptr<Shared> &shared, const Context &context)
{
    const PDFPageText::ShouldAbort shouldAbort = [&context] { return context.isCancelled(); };
    const int count = int(shared->parts.size());
    QString text;
    for (int index = 0; index < count && !context.isCancelled(); ++index) {
        const Part &part = shared->parts[size_t(index)];
        const QString pageString =
            part.string ? *part.string
                        : PDFPageText::fromSourcePage(*part.source, part.sourceIndex, shouldAbort)->string();
        // A whole page's length is known only once its string is: 1200 characters give the range
        // {0, 1200}.
        const std::vector<PDFTextRange> ranges =
            part.wholePage ? std::vector<PDFTextRange>{{0, int(pageString.size())}} : part.ranges;
        PDFSelection::appendRangesText(text, pageString, ranges);
        context.report([shared, index, count] { shared->reports.progress(index + 1, count); });
    }
    // Cancelling during a page can leave the text incomplete, so finished is not reported then.
    if (context.isCancelled())
        return;
    context.finish([shared, text = std::move(text)] { shared->reports.finished(text); });
}
