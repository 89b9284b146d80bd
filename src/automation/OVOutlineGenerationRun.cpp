#include "automation/OVOutlineGenerationRun.h"

#include "automation/OVOutlineGenerator.h"
#include "automation/OVPageTextReadAhead.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"

#include <QCoreApplication>

struct OVOutlineGenerationRun::Items {
    QList<OVOutlineGenerationLine> lines;
    // Where headings were found, by page and heading text.
    std::map<std::pair<int, QString>, std::optional<QPointF>> points;
};

OVOutlineGenerationRun::OVOutlineGenerationRun(PDFOrvelDocument &document, Source source,
                                               OVOutlineGenerationRequest request, QObject *parent)
    : QObject(parent), m_document(&document), m_source(source), m_request(request),
      m_generator(std::make_unique<OVOutlineGenerator>(document, std::move(request)))
{
}

OVOutlineGenerationRun::~OVOutlineGenerationRun() = default;

void OVOutlineGenerationRun::start()
{
    if (m_running || !m_document)
        return;
    m_running = true;
    m_generator->storeSettings();
    readSourcePages();
}

void OVOutlineGenerationRun::cancel()
{
    if (!m_running)
        return;
    m_reader.reset();
    m_running = false;
    m_texts.clear();
    emit cancelled();
}

void OVOutlineGenerationRun::readSourcePages()
{
    const OVPDFDocument &master = m_document->masterPDFDocument();
    std::vector<OVPageTextReadAhead::Page> pages;
    // The pages themselves, which stay the same if others come and go meanwhile.
    std::map<int, std::weak_ptr<PDFPage>> kitPages;
    const int last = std::min(m_request.end, master.pageCount() - 1);
    for (int index = std::max(m_request.start, 0); index <= last; ++index) {
        pages.push_back({index, {}});
        kitPages[index] = master.pageAtIndex(index);
    }
    m_pagesToRead = int(pages.size());
    m_pagesDone = 0;
    QPointer<OVOutlineGenerationRun> self(this);
    OVPageTextReadAhead::Reports reports;
    reports.page = [self, kitPages](int pageIndex, const std::shared_ptr<const PDFPageText> &text,
                                    const QList<std::optional<QPointF>> &) {
        if (!self)
            return;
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
}

void OVOutlineGenerationRun::generate()
{
    if (!m_document)
        return;
    if (m_source == Source::Links) {
        end(m_generator->insertItemsFromLinks());
        return;
    }
    m_items = std::make_unique<Items>();
    m_items->lines = m_generator->tableOfContentsItems();
    if (m_request.guessTargetPoints)
        findHeadings();
    else
        insertTableOfContents();
}

void OVOutlineGenerationRun::findHeadings()
{
    std::map<int, QStringList> sought;
    for (const OVOutlineGenerationLine &line : m_items->lines) {
        const int pageIndex = m_generator->destinationPageIndex(line);
        if (pageIndex >= 0)
            sought[pageIndex].append(OVOutlineGenerator::guessedText(line));
    }
    std::vector<OVPageTextReadAhead::Page> pages;
    for (const auto &[pageIndex, texts] : sought)
        pages.push_back({pageIndex, texts});
    m_pagesToRead = int(pages.size());
    m_pagesDone = 0;
    QPointer<OVOutlineGenerationRun> self(this);
    OVPageTextReadAhead::Reports reports;
    reports.page = [self, sought](int pageIndex, const std::shared_ptr<const PDFPageText> &,
                                  const QList<std::optional<QPointF>> &points) {
        if (!self)
            return;
        const QStringList &texts = sought.at(pageIndex);
        for (int index = 0; index < texts.size() && index < points.size(); ++index)
            self->m_items->points[{pageIndex, texts[index]}] = points[index];
        emit self->progress(QCoreApplication::translate("Localizable", "Finding headings: page %1 of %2")
                                .arg(++self->m_pagesDone)
                                .arg(self->m_pagesToRead));
    };
    reports.finished = [self] {
        if (self)
            self->insertTableOfContents();
    };
    m_reader = std::make_unique<OVPageTextReadAhead>(m_document->masterPDFDocument(), pages,
                                                     &OVOutlineGenerator::pointOfText, reports);
    m_reader->start();
}

void OVOutlineGenerationRun::insertTableOfContents()
{
    if (!m_document)
        return;
    const Items *items = m_items.get();
    end(m_generator->insertTableOfContentsItems(
        items->lines, [items](int pageIndex, const QString &text) -> std::optional<QPointF> {
            const auto found = items->points.find({pageIndex, text});
            return found == items->points.end() ? std::nullopt : found->second;
        }));
}

void OVOutlineGenerationRun::end(int inserted)
{
    m_running = false;
    m_texts.clear();
    emit finished(inserted);
}
