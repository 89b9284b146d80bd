/*
 * Runs the link formula in stages, so that reading and matching many pages need not block the
 * caller. start hands the pages to a read-ahead reader, match gives the collected texts to a
 * background job, and link turns the matches into links on the document. m_pages keeps the pages
 * in the order of the ranges and m_texts their layouts, both until the run is over. A run under
 * way closes through end or cancel, which clear this state and emit finished or cancelled.
 */
#include "automation/OVAutoLinkFormulaRun.h"

#include "automation/OVPageTextReadAhead.h"
#include "document/DocumentPagesContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFPageText.h"

#include <QCoreApplication>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

OVAutoLinkFormulaRun::OVAutoLinkFormulaRun(OVAutomationPartsPointer document, OVAutoLinkRequest request,
                                           QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_request(std::move(request))
{
}

OVAutoLinkFormulaRun::~OVAutoLinkFormulaRun() = default;

void OVAutoLinkFormulaRun::start()
{
    // A second start during a run is ignored, and without a document no signal follows.
    if (m_running || !m_document)
        return;
    m_running = true;
    const OVAutoLinkFormula formula(*m_document, m_request);
    formula.storeSettings();
    // A request that can make no links finishes at once, so finished may be emitted before start
    // returns.
    if (!formula.makesLinks()) {
        end({}, false);
        return;
    }
    const OVPDFDocument &master = m_document->pages.masterPDFDocument();
    std::vector<OVPageTextReadAhead::Page> pages;
    // Has a value because makesLinks has already resolved the ranges.
    const std::optional<QList<int>> indexes = formula.pageIndexes();
    for (int pageIndex : *indexes) {
        pages.push_back({pageIndex, {}});
        // Filled before the reader starts, since its reports look pages up here and use the size
        // as the total.
        m_pages.push_back({pageIndex, master.orvelPageAtIndex(pageIndex)});
    }
    OVPageTextReadAhead::Reports reports;
    reports.page = [this](int pageIndex, const std::shared_ptr<const PDFPageText> &text,
                          const QList<std::optional<QPointF>> &) {
        // The page keeps its text only while someone holds it: the links
        // are laid out on it at the end.
        m_texts[pageIndex] = text;
        if (const auto page = pageRead(pageIndex))
            page->adoptTextLayout(text);
        emit progress(localized("Reading page %1 of %2").arg(++m_pagesRead).arg(m_pages.size()));
    };
    reports.finished = [this] { match(); };
    m_reader = std::make_unique<OVPageTextReadAhead>(master, pages, OVPageTextReadAhead::Locate(), reports);
    m_reader->start();
}

void OVAutoLinkFormulaRun::cancel()
{
    if (!m_running)
        return;
    // The matcher stops at its next look at the flag; a search under way
    // ends within the engine's step limit, and nothing waits for it.
    m_reader.reset();
    m_matcher.reset();
    m_running = false;
    m_texts.clear();
    m_pages.clear();
    emit cancelled();
}

void OVAutoLinkFormulaRun::match()
{
    if (!m_document) {
        cancel();
        return;
    }
    // Matched in the order the ranges name the pages, whichever worker
    // read them first.
    std::vector<std::pair<int, QString>> texts;
    for (const auto &[pageIndex, page] : m_pages) {
        const std::shared_ptr<const PDFPageText> &text = m_texts[pageIndex];
        // A page without text stays in the list with an empty string, so the totals shown still
        // count it.
        texts.push_back({pageIndex, text ? text->string() : QString()});
    }
    // The job owns copies of the texts and the formula, so matching does not read the document,
    // which may change meanwhile. Its other work goes through report and finish.
    m_matcher = std::make_unique<BackgroundJob>(
        [this, texts = std::move(texts), formula = m_request.formula](const BackgroundJob::Context &context) {
            std::vector<PageMatches> matched;
            for (const auto &[pageIndex, text] : texts) {
                // One entry is added per page even without matches, so the size plus one is the
                // page at hand. It is captured by value because the list goes on growing.
                context.report([this, page = matched.size() + 1, total = texts.size()] {
                    emit progress(localized("Matching page %1 of %2").arg(page).arg(total));
                });
                const OVAutoLinkFormula::Matches found =
                    OVAutoLinkFormula::matchesInText(formula, text, &context.cancelledFlag());
                if (context.isCancelled())
                    return;
                // One page timing out drops the matches of the pages before it too: the run ends
                // with an empty result and no links.
                if (found.timedOut) {
                    context.finish([this] { end({}, true); });
                    return;
                }
                matched.push_back({pageIndex, found.matches});
            }
            context.finish([this, matched = std::move(matched)] { link(matched); });
        });
    m_matcher->start();
}

// Looks up by the index the page had at the start, not its present one. The references are weak,
// so a page destroyed since then gives null.
std::shared_ptr<OVPDFPage> OVAutoLinkFormulaRun::pageRead(int pageIndex) const
{
    for (const auto &[index, page] : m_pages) {
        if (index == pageIndex)
            return page.lock();
    }
    return nullptr;
}

void OVAutoLinkFormulaRun::link(const std::vector<PageMatches> &matched)
{
    if (!m_document) {
        end({}, false);
        return;
    }
    // Pages may have come and gone meanwhile: each page's matches go on the
    // page read, where it now stands.
    OVAutoLinkFormula formula(*m_document, m_request);
    const OVPDFDocument &master = m_document->pages.masterPDFDocument();
    QList<OVTextLink> links;
    for (const PageMatches &page : matched) {
        const std::shared_ptr<OVPDFPage> read = pageRead(page.pageIndex);
        const int now = read ? master.indexForPage(read.get()) : -1;
        // A page read at index 5 with one inserted before it is linked at 6, and a page no longer
        // in the document is left out.
        if (now >= 0)
            links.append(formula.linksOfMatches(now, page.matches));
    }
    const OVAutoLinkFormula::Result result = formula.add(links, [this](int count) {
        emit progress(QStringLiteral("%1: %2").arg(localized("Linked")).arg(count));
    });
    end(result, false);
}

// Comes after the links are added, because clearing m_texts lets go of the layouts they are placed
// on. The state is reset before the signal, so a slot called directly finds the run over and can
// start another.
void OVAutoLinkFormulaRun::end(const OVAutoLinkFormula::Result &result, bool timedOut)
{
    m_running = false;
    m_texts.clear();
    m_pages.clear();
    emit finished(result, timedOut);
}

#include "moc_OVAutoLinkFormulaRun.cpp"
