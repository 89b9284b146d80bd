#include "platform/pdf/PDFFindWorker.h"

#include "platform/core/ProcessHeap.h"
#include "platform/pdf/PDFPageWordReader.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFTextFonts.h"
#include "platform/pdf/PDFTextSearch.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A batch goes to the main thread once its first page waited this long, or
// once it holds this many matches: each match costs the main thread a list
// row, and a batch must not keep it from its events for long.
constexpr auto kBatchDelay = std::chrono::milliseconds(30);
constexpr qsizetype kBatchMatches = 64;
// How often the collecting thread looks whether the job was cancelled.
constexpr auto kCancelPoll = std::chrono::milliseconds(10);

// Half the cores, at most four: reading text is the work, and each reader
// holds a poppler document of its own.
int readerCount(int pageCount)
{
    return std::clamp(QThread::idealThreadCount() / 2, 1, std::clamp(pageCount, 1, 4));
}

} // namespace

struct PDFFindWorker::Shared {
    PDFTextSearch search;
    bool backwards;
    std::vector<Page> pages;
    Reports reports; // main thread only

    int pageIndexOfStep(int step) const { return backwards ? int(pages.size()) - 1 - step : step; }
};

// One page searched: its matches and, only when it has some, its text and
// the text of the pages next to it within reach of the matches.
struct PDFFindWorker::Found {
    int pageIndex = 0;
    QList<PDFTextRange> matches;
    std::shared_ptr<const PDFPageText> text;
    std::vector<std::pair<int, std::shared_ptr<const PDFPageText>>> neighbours;
};

// Reads the text of the search's pages on one thread, with a word reader of
// each source held for the whole search: borrowing one a page would pass
// readers between the threads and open new ones.
class PDFFindWorker::Reader
{
public:
    Reader(const Shared &shared, const Context &context)
        : m_shared(shared), m_context(context), m_shouldAbort([&context] { return context.isCancelled(); })
    {
    }

    bool isCancelled() const { return m_context.isCancelled(); }
    bool hasPage(int index) const { return index >= 0 && index < int(m_shared.pages.size()); }

    std::shared_ptr<const PDFPageText> text(int index)
    {
        const Page &page = m_shared.pages[size_t(index)];
        auto reader = m_readers.find(page.source.get());
        if (reader == m_readers.end())
            reader = m_readers.emplace(page.source.get(), page.source->wordReader()).first;
        return reader->second ? PDFPageText::fromWordReader(*reader->second, page.sourceIndex, m_shouldAbort,
                                                            PDFTextFonts::reader(page.source, page.sourceIndex))
                              : std::make_shared<const PDFPageText>();
    }

private:
    const Shared &m_shared;
    const Context &m_context;
    const PDFPageText::ShouldAbort m_shouldAbort;
    std::map<const PDFSource *, std::shared_ptr<PDFPageWordReader>> m_readers;
};

// The pages of the search handed out to the readers in the search's order,
// and what they found gathered back in that order whichever reader ends first.
class PDFFindWorker::Collector
{
public:
    explicit Collector(int count) : m_found(size_t(count)) {}

    // The next step of the search to read; -1 once every step was handed out.
    int nextStep()
    {
        const int step = m_next++;
        return step < int(m_found.size()) ? step : -1;
    }
    void put(int step, Found found)
    {
        std::lock_guard locker(m_lock);
        m_found[size_t(step)] = std::move(found);
        m_put.notify_one();
    }
    // Appends to batch the pages read next in order, waiting for the first
    // of them until deadline at most; answers how many it appended.
    int takeReady(std::vector<Found> &batch, Clock::time_point deadline)
    {
        std::unique_lock locker(m_lock);
        m_put.wait_until(locker, deadline, [this] { return isReady(); });
        int taken = 0;
        for (; isReady(); ++m_taken, ++taken)
            batch.push_back(std::move(*std::exchange(m_found[size_t(m_taken)], std::nullopt)));
        return taken;
    }

private:
    bool isReady() const { return m_taken < int(m_found.size()) && m_found[size_t(m_taken)].has_value(); }

    std::atomic<int> m_next = 0;
    std::mutex m_lock;
    std::condition_variable m_put;
    std::vector<std::optional<Found>> m_found; // under m_lock
    int m_taken = 0;                            // under m_lock
};

PDFFindWorker::PDFFindWorker(const QString &text, PDFFindOptions options, std::vector<Page> pages, Reports reports)
    : BackgroundJob([shared = std::make_shared<Shared>(Shared{PDFTextSearch(text, options),
                                                              options.testFlag(PDFFindBackwards), std::move(pages),
                                                              std::move(reports)})](const Context &context) {
          run(shared, context);
      })
{
}

void PDFFindWorker::run(const std::shared_ptr<Shared> &shared, const Context &context)
{
    const int count = int(shared->pages.size());
    Collector collector(count);
    std::vector<std::thread> readers;
    for (int reader = readerCount(count); reader > 0; --reader)
        readers.emplace_back([&shared, &collector, &context] { read(*shared, collector, context); });

    std::vector<Found> batch;
    qsizetype batchMatches = 0;
    Clock::time_point due = Clock::time_point::max();
    for (int taken = 0; taken < count && !context.isCancelled();) {
        const qsizetype before = qsizetype(batch.size());
        const int more = collector.takeReady(batch, std::min(due, Clock::now() + kCancelPoll));
        taken += more;
        if (before == 0 && more > 0)
            due = Clock::now() + kBatchDelay;
        for (auto found = batch.begin() + before; found != batch.end(); ++found)
            batchMatches += found->matches.size();
        if (!batch.empty() && (taken == count || batchMatches >= kBatchMatches || Clock::now() >= due)) {
            report(shared, context, std::exchange(batch, {}));
            batchMatches = 0;
            due = Clock::time_point::max();
        }
    }
    for (std::thread &reader : readers)
        reader.join();
    // The readers given back hold what they read of every page they read;
    // the heap keeps the memory the find freed. Neither serves the window
    // once the find is over.
    std::set<const PDFSource *> sources;
    for (const Page &page : shared->pages)
        if (sources.insert(page.source.get()).second)
            page.source->releaseIdleWordReaders();
    ProcessHeap::releaseFreeMemory();
    if (!context.isCancelled())
        context.finish([shared] { shared->reports.finished(); });
}

void PDFFindWorker::read(Shared &shared, Collector &collector, const Context &context)
{
    Reader reader(shared, context);
    for (int step = collector.nextStep(); step >= 0 && !reader.isCancelled(); step = collector.nextStep()) {
        Found found;
        found.pageIndex = shared.pageIndexOfStep(step);
        std::shared_ptr<const PDFPageText> text = reader.text(found.pageIndex);
        if (reader.isCancelled())
            return;
        found.matches = shared.search.findAll(text->string());
        if (!found.matches.isEmpty()) {
            const int length = int(text->string().size());
            readNeighbours(reader, found, -1, kContextReach - found.matches.front().location);
            readNeighbours(reader, found, +1, kContextReach - (length - found.matches.back().end()));
            if (reader.isCancelled())
                return;
            found.text = std::move(text);
        }
        collector.put(step, std::move(found));
    }
}

// The pages before (direction -1) or after (+1) a page's matches, until
// they hold reach characters.
void PDFFindWorker::readNeighbours(Reader &reader, Found &found, int direction, int reach)
{
    for (int index = found.pageIndex + direction; reach > 0 && reader.hasPage(index) && !reader.isCancelled();
         index += direction) {
        std::shared_ptr<const PDFPageText> text = reader.text(index);
        reach -= int(text->string().size());
        found.neighbours.emplace_back(index, std::move(text));
    }
}

void PDFFindWorker::report(const std::shared_ptr<Shared> &shared, const Context &context, std::vector<Found> batch)
{
    // A report may cancel the find (an observer starting another): the rest
    // of the batch then goes unheard.
    context.report([shared, context, batch = std::move(batch)] {
        const Reports &reports = shared->reports;
        for (const Found &found : batch) {
            for (const auto &[index, text] : found.neighbours) {
                if (context.isCancelled())
                    return;
                reports.neighbourRead(index, text);
            }
            if (context.isCancelled())
                return;
            reports.pageBegan(found.pageIndex);
            for (const PDFTextRange &match : found.matches) {
                if (context.isCancelled())
                    return;
                reports.match(found.pageIndex, match, found.text);
            }
            if (context.isCancelled())
                return;
            reports.pageEnded(found.pageIndex);
        }
    });
}
