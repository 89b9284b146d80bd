#include "platform/pdf/PDFSelectionStringWorker.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <algorithm>

struct PDFSelectionStringWorker::Shared : PDFWorkerState {
    std::vector<Part> parts;
    Reports reports; // main thread only
};

PDFSelectionStringWorker::PDFSelectionStringWorker(const PDFSelection &selection, Reports reports)
    : PDFSelectionStringWorker(std::make_shared<Shared>())
{
    m_shared->reports = std::move(reports);
    for (const PDFSelection::Segment &segment : selection.m_segments) {
        const PDFPage &page = *segment.page;
        m_shared->parts.push_back(
            {page.source(), page.sourcePageIndex(), page.knownString(), segment.ranges, segment.wholePage});
    }
}

PDFSelectionStringWorker::PDFSelectionStringWorker(const std::shared_ptr<Shared> &shared)
    : PDFWorker(shared, [shared] { run(shared); }), m_shared(shared)
{
}

int PDFSelectionStringWorker::pageCount() const
{
    return int(m_shared->parts.size());
}

int PDFSelectionStringWorker::pagesToRead() const
{
    return int(std::count_if(m_shared->parts.begin(), m_shared->parts.end(),
                             [](const Part &part) { return !part.string; }));
}

void PDFSelectionStringWorker::run(const std::shared_ptr<Shared> &shared)
{
    const PDFPageText::ShouldAbort shouldAbort = [&shared] { return shared->cancelled.load(); };
    const int count = int(shared->parts.size());
    QString text;
    for (int index = 0; index < count && !shared->cancelled; ++index) {
        const Part &part = shared->parts[size_t(index)];
        const QString pageString =
            part.string ? *part.string
                        : PDFPageText::fromSourcePage(*part.source, part.sourceIndex, shouldAbort)->string();
        const std::vector<PDFTextRange> ranges =
            part.wholePage ? std::vector<PDFTextRange>{{0, int(pageString.size())}} : part.ranges;
        PDFSelection::appendRangesText(text, pageString, ranges);
        report<Shared>(shared, [index, count](Shared &self) { self.reports.progress(index + 1, count); });
    }
    if (shared->cancelled)
        return;
    report<Shared>(shared, [text = std::move(text)](Shared &self) {
        self.running = false;
        self.reports.finished(text);
    });
}
