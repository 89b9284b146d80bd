/*
 * Takes one request from page text to inserted outline items or page links, in stages. start()
 * stores the settings and has the requested pages read; generate() then branches by source,
 * inserting items from links at once, parsing a table of contents in slices, or planning links for
 * contents and index lines. If target points are to be guessed, findPoints() goes over the
 * destination pages in a second pass and fills m_points before anything is inserted. A completed
 * run reports its count through end(), while cancel() drops reader and parser.
 */
#include "automation/OVOutlineGenerationRun.h"

#include "automation/OVContentsLinker.h"
#include "automation/OVIndexLinker.h"
#include "automation/OVOutlineGenerator.h"
#include "automation/OVOutlineLineParser.h"
#include "automation/OVPageTextReadAhead.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentViewLink.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Lines parsed between two looks at the events waiting.
constexpr int kLinesPerSlice = 100;

} // namespace

// Members are initialised in the order of their declaration, so m_document and m_request must be
// declared before m_generator: it is built from *m_document, and request is moved into it after
// m_request has taken its copy.
OVOutlineGenerationRun::OVOutlineGenerationRun(OVAutomationPartsPointer document, Source source,
                                               OVOutlineGenerationRequest request, QObject *parent)
    : QObject(parent), m_document(std::move(document)), m_source(source), m_request(request),
      m_generator(std::make_unique<OVOutlineGenerator>(*m_document, std::move(request)))
{
}

OVOutlineGenerationRun::~OVOutlineGenerationRun() = default;

void OVOutlineGenerationRun::start()
{
    if (m_running || !m_document)
        return;
    m_running = true;
    // The settings are stored before any page is read, so a run that is cancelled later has stored
    // them as well.
    if (m_source == Source::ContentsLinks)
        OVContentsLinker(*m_document, m_request).storeSettings();
    else if (m_source == Source::IndexLinks)
        OVIndexLinker(*m_document, m_request).storeSettings();
    else
        m_generator->storeSettings();
    readSourcePages();
}

void OVOutlineGenerationRun::cancel()
{
    if (!m_running)
        return;
    // With the parser gone, a slice of parseTableOfContents() that is still queued returns at
    // once.
    m_reader.reset();
    m_parser.reset();
    m_running = false;
    m_texts.clear();
    emit cancelled();
}

void OVOutlineGenerationRun::readSourcePages()
{
    const OVPDFDocument &master = m_document->pages.masterPDFDocument();
    std::vector<OVPageTextReadAhead::Page> pages;
    // The pages themselves, which stay the same if others come and go meanwhile.
    std::map<int, std::weak_ptr<PDFPage>> kitPages;
    // Cuts the inclusive range to the pages there are: 0 to 9 in a document of 5 pages reads 0 to
    // 4, and the default end of -1 reads none.
    const int last = std::min(m_request.end, master.pageCount() - 1);
    for (int index = std::max(m_request.start, 0); index <= last; ++index) {
        pages.push_back({index, {}});
        kitPages[index] = master.pageAtIndex(index);
    }
    m_pagesToRead = int(pages.size());
    m_pagesDone = 0;
    // The callbacks go through a QPointer, which turns null when the run is destroyed; they then
    // do nothing.
    QPointer<OVOutlineGenerationRun> self(this);
    OVPageTextReadAhead::Reports reports;
    reports.page = [self, kitPages](int pageIndex, const std::shared_ptr<const PDFPageText> &text,
                                    const QList<std::optional<QPointF>> &) {
        if (!self)
            return;
        // A page that is gone by now adds no text but still counts as done, so the progress can
        // reach its total.
        if (const auto page = kitPages.at(pageIndex).lock()) {
            page->adoptTextLayout(text);
            self->m_texts.push_back(page->textLayout());
        }
        emit self->progress(QCoreApplication::translate("Localizable", "Reading page %1 of %2")
                                .arg(++self->m_pagesDone)
                                .arg(self->m_pagesToRead));
    };
    reports.finished = [self] {
        if (self)
            self->generate();
    };
    m_reader = std::make_unique<OVPageTextReadAhead>(master, pages, OVPageTextReadAhead::Locate(), reports);
    m_reader->start();
    // The items and links lead all over the document: one pass over its
    // pages, while the workers read, finds every page they lead to.
    master.readGeometryOfEveryPage();
}

void OVOutlineGenerationRun::generate()
{
    if (!m_document)
        return;
    if (m_source == Source::Links) {
        end(m_generator->insertItemsFromLinks());
        return;
    }
    if (m_source != Source::TableOfContents) {
        planLinks();
        return;
    }
    m_parser = std::make_unique<OVOutlineLineParser>(m_generator->tableOfContentsParser());
    parseTableOfContents();
}

void OVOutlineGenerationRun::parseTableOfContents()
{
    if (!m_parser)
        return;
    if (!m_parser->parse(kLinesPerSlice)) {
        // The zero timer lets waiting events through between slices. It is set before the signal
        // goes out, so nothing here touches the run after a slot has cancelled it.
        QTimer::singleShot(0, this, &OVOutlineGenerationRun::parseTableOfContents);
        emit progress(QCoreApplication::translate("Localizable", "Reading line %1 of %2")
                          .arg(m_parser->parsedCount())
                          .arg(m_parser->count()));
        return;
    }
    m_lines = OVOutlineGenerator::joinedItems(m_parser->parsedLines());
    m_parser.reset();
    if (m_request.guessTargetPoints)
        findHeadings();
    else
        insertTableOfContents();
}

void OVOutlineGenerationRun::findHeadings()
{
    // Texts are grouped by destination page, so a page that several lines lead to is asked for
    // once. A line whose index is below 0 is not searched for.
    std::map<int, QStringList> sought;
    for (const OVOutlineGenerationLine &line : m_lines) {
        const int pageIndex = m_generator->destinationPageIndex(line);
        if (pageIndex >= 0)
            sought[pageIndex].append(OVOutlineGenerator::guessedText(line));
    }
    findPoints(sought, &OVOutlineGenerator::pointOfText, &OVOutlineGenerationRun::insertTableOfContents);
}

// Searches each page for its texts with locate and then calls the member function then. Results go
// into m_points under page index and text, so the same text sought twice on a page shares one
// entry.
void OVOutlineGenerationRun::findPoints(const std::map<int, QStringList> &sought, OVTextLinks::Locate locate,
                                        void (OVOutlineGenerationRun::*then)())
{
    std::vector<OVPageTextReadAhead::Page> pages;
    for (const auto &[pageIndex, texts] : sought)
        pages.push_back({pageIndex, texts});
    m_pagesToRead = int(pages.size());
    m_pagesDone = 0;
    QPointer<OVOutlineGenerationRun> self(this);
    OVPageTextReadAhead::Reports reports;
    // sought is copied into the callback, because the caller's map may be gone when a page is
    // reported.
    reports.page = [self, sought](int pageIndex, const std::shared_ptr<const PDFPageText> &,
                                  const QList<std::optional<QPointF>> &points) {
        if (!self)
            return;
        const QStringList &texts = sought.at(pageIndex);
        for (int index = 0; index < texts.size() && index < points.size(); ++index)
            self->m_points[{pageIndex, texts[index]}] = points[index];
        emit self->progress(QCoreApplication::translate("Localizable", "Finding headings: page %1 of %2")
                                .arg(++self->m_pagesDone)
                                .arg(self->m_pagesToRead));
    };
    reports.finished = [self, then] {
        if (self)
            (self->*then)();
    };
    m_reader =
        std::make_unique<OVPageTextReadAhead>(m_document->pages.masterPDFDocument(), pages, std::move(locate), reports);
    m_reader->start();
}

void OVOutlineGenerationRun::insertTableOfContents()
{
    if (!m_document)
        return;
    // With guessing off m_points is never filled, so the lookup answers nullopt for each line, as
    // it does for a text that was not located.
    const auto *points = &m_points;
    end(m_generator->insertTableOfContentsItems(
        m_lines, [points](int pageIndex, const QString &text) -> std::optional<QPointF> {
            const auto found = points->find({pageIndex, text});
            return found == points->end() ? std::nullopt : found->second;
        }));
}

void OVOutlineGenerationRun::planLinks()
{
    if (m_source == Source::ContentsLinks) {
        // The count put in m_linesRead is the total that addLinks() shows in its progress text.
        m_links = OVContentsLinker(*m_document, m_request).links(&m_linesRead);
    } else {
        const OVIndexLinker linker(*m_document, m_request);
        const auto entries = linker.entries();
        m_linesRead = int(entries.size());
        m_links = linker.links(entries);
    }
    if (!m_request.guessTargetPoints) {
        addLinks();
        return;
    }
    std::map<int, QStringList> sought;
    for (const OVTextLink &link : m_links) {
        // Links without a target page or a text to look for are left out of the search only; they
        // stay in m_links for addLinks().
        if (link.targetPageIndex >= 0 && !link.sought.isEmpty())
            sought[link.targetPageIndex].append(link.sought);
    }
    if (m_source == Source::ContentsLinks)
        findPoints(sought, &OVOutlineGenerator::pointOfText, &OVOutlineGenerationRun::addLinks);
    else
        findPoints(sought, &OVIndexLinker::pointOfEntry, &OVOutlineGenerationRun::addLinks);
}

void OVOutlineGenerationRun::addLinks()
{
    if (!m_document)
        return;
    const auto *points = &m_points;
    const OVTextLinks::PointGuess guess = [points](int pageIndex, const QString &text) -> std::optional<QPointF> {
        const auto found = points->find({pageIndex, text});
        return found == points->end() ? std::nullopt : found->second;
    };
    const int lines = m_linesRead;
    // source counts from 0, so the first of 12 entries is told as "Linking entry 1 of 12".
    const auto told = [this, lines](int source) {
        emit progress(QCoreApplication::translate("Localizable", "Linking entry %1 of %2").arg(source + 1).arg(lines));
    };
    int made = 0;
    if (m_source == Source::ContentsLinks)
        made = OVContentsLinker(*m_document, m_request).add(m_links, guess, told);
    else
        made = OVIndexLinker(*m_document, m_request).add(m_links, guess, told);
    // The links are annotations: the view shows them to edit, from the
    // first page read.
    m_document->view.showAnnotationsForEditing(m_document->pages.masterPDFDocument().orvelPageAtIndex(m_request.start));
    end(made);
}

void OVOutlineGenerationRun::end(int inserted)
{
    // Cleared before the signal, so that a slot of finished() finds the run idle and its start()
    // is not refused.
    m_running = false;
    m_texts.clear();
    m_links.clear();
    m_lines.clear();
    emit finished(inserted);
}

#include "moc_OVOutlineGenerationRun.cpp"
