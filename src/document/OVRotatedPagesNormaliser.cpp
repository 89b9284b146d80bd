#include "document/OVRotatedPagesNormaliser.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/BackgroundJob.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFRotationFlattening.h"
#include "platform/pdf/PDFSource.h"

#include <QElapsedTimer>
#include <QRectF>
#include <QTimer>
#include <QTransform>

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace {

// How long one turn of reading links or replacing pages may hold the event
// loop, so that the window stays live and a cancel is heard soon.
constexpr int turnMilliseconds = 20;

std::vector<std::shared_ptr<PDFAnnotationLink>> linksOf(const PDFPage &page)
{
    std::vector<std::shared_ptr<PDFAnnotationLink>> links;
    for (const auto &annotation : page.annotations()) {
        if (annotation->kind() == PDFAnnotation::Kind::Link)
            links.push_back(std::static_pointer_cast<PDFAnnotationLink>(annotation));
    }
    return links;
}

// Where a point of a page lies once its rotation is folded into its
// content. A coordinate left to the viewer stays so, along the side it
// turned to.
struct Turn
{
    QTransform toPageSpace;
    QPointF newOrigin;
    int rotation = 0;

    QPointF map(const QPointF &point) const
    {
        const bool xUnspecified = point.x() >= kPDFDestinationUnspecifiedValue;
        const bool yUnspecified = point.y() >= kPDFDestinationUnspecifiedValue;
        QPointF mapped = toPageSpace.map(QPointF(xUnspecified ? 0 : point.x(), yUnspecified ? 0 : point.y()))
                         + newOrigin;
        const bool swapped = rotation % 180 != 0;
        if (swapped ? yUnspecified : xUnspecified)
            mapped.setX(kPDFDestinationUnspecifiedValue);
        if (swapped ? xUnspecified : yUnspecified)
            mapped.setY(kPDFDestinationUnspecifiedValue);
        return mapped;
    }
};

} // namespace

struct OVRotatedPagesNormaliser::Entry
{
    std::weak_ptr<OVPDFPage> page;
    size_t source;
    int sourceIndex;
    // As the file has them, which the turned page is made from.
    int rotation;
    QRectF media;
    QRectF crop;

    bool stillAsTaken(const OVPDFPage &page) const
    {
        return page.rotation() == rotation && page.boundsForBox(PDFDisplayBox::Media) == media
               && page.boundsForBox(PDFDisplayBox::Crop) == crop;
    }
};

struct OVRotatedPagesNormaliser::SourceRun
{
    std::shared_ptr<PDFSource> original;
    // Those the worker found rotated, in order.
    std::vector<int> rotatedIndexes;
    std::shared_ptr<PDFSource> flattened;
};

// What leads to each page that is to be replaced: outline items and links,
// found in one walk and kept up to date as replaced pages bring links of
// their own.
struct OVPageLeads
{
    struct Replaced
    {
        std::shared_ptr<OVPDFPage> page;
        Turn turn;
    };
    std::unordered_map<const PDFPage *, std::vector<std::shared_ptr<PDFOutline>>> outlines;
    std::unordered_map<const PDFPage *, std::vector<std::shared_ptr<PDFAnnotationLink>>> links;
    std::unordered_map<const PDFPage *, Replaced> replaced;

    std::shared_ptr<PDFDestination> turned(const PDFDestination &destination, const Replaced &to) const
    {
        // Fitting the whole page, or what it draws, fits it turned as well.
        if (destination.fit() == PDFDestinationFit::Fit || destination.fit() == PDFDestinationFit::FitB)
            return destination.copyOnPage(to.page);
        auto turned = std::make_shared<PDFDestination>(to.page, to.turn.map(destination.point()));
        turned->setZoom(destination.zoom());
        return turned;
    }
    // A link the new page read from its file leads where the old page's
    // link led, on the new page of a page already replaced.
    void adopt(const std::shared_ptr<PDFAnnotationLink> &link, const std::shared_ptr<PDFDestination> &former)
    {
        const PDFPage *target = former ? former->page().get() : nullptr;
        if (!target) {
            link->setDestination(nullptr);
            return;
        }
        if (const auto done = replaced.find(target); done != replaced.end()) {
            link->setDestination(turned(*former, done->second));
            return;
        }
        link->setDestination(former);
        if (const auto pending = links.find(target); pending != links.end())
            pending->second.push_back(link);
    }
};

OVRotatedPagesNormaliser::OVRotatedPagesNormaliser(DocumentPagesContext &pages, DocumentNotices &notices,
                                                   QObject *parent)
    : QObject(parent), m_pages(pages), m_notices(notices)
{
}

OVRotatedPagesNormaliser::~OVRotatedPagesNormaliser() = default;

int OVRotatedPagesNormaliser::total() const
{
    return int(m_entries.size());
}

bool OVRotatedPagesNormaliser::showsProgress() const
{
    return (m_entries.empty() ? m_counted : total()) >= progressThreshold;
}

// The rotated pages are counted here, in one pass over the page tree the
// document has read, so that a long run shows its progress, and takes its
// cancel, from the start; the worker reads its own copy of the file, which
// in a long one takes seconds before the first page is turned.
bool OVRotatedPagesNormaliser::start()
{
    if (m_running)
        return false;
    OVPDFDocument &master = m_pages.masterPDFDocument();
    const int rotated = master.numberOfRotatedPages();
    if (rotated == 0)
        return false;
    m_entries.clear();
    m_sources.clear();
    m_counted = 0;
    m_next = 0;
    m_pagesToLookThrough.clear();
    m_lookedThrough = 0;
    m_replacedAny = false;
    for (int index = 0; index < master.pageCount(); ++index) {
        const std::shared_ptr<PDFSource> source = master.pageAtIndex(index)->source();
        if (source && std::none_of(m_sources.begin(), m_sources.end(),
                                   [&source](const SourceRun &each) { return each.original == source; }))
            m_sources.push_back(SourceRun{source, {}, nullptr});
    }
    if (m_sources.empty())
        return false;
    struct Snapshot
    {
        QByteArray pdf;
        QByteArray password;
    };
    std::vector<Snapshot> snapshots;
    for (const SourceRun &run : m_sources)
        snapshots.push_back({run.original->data(), run.original->password()});
    m_counted = rotated;
    m_running = true;
    m_cancelled = false;
    m_job = BackgroundJob::start<std::vector<PDFRotatedPagesFlattened>>(
        [this, snapshots](const BackgroundJob::Context &context) {
            std::vector<PDFRotatedPagesFlattened> results;
            int turnedBefore = 0;
            for (const Snapshot &snapshot : snapshots) {
                const auto tell = [this, &context, turnedBefore](int turned, int) {
                    if (turned > 0)
                        context.report([this, turned = turnedBefore + turned] { emit turning(turned, m_counted); });
                };
                results.push_back(
                    PDFFlattenRotatedPages(snapshot.pdf, snapshot.password, &context.cancelledFlag(), tell));
                turnedBefore += int(results.back().pageIndexes.size());
            }
            return results;
        },
        [this](std::vector<PDFRotatedPagesFlattened> results) { flattened(std::move(results)); });
    emit turning(0, m_counted);
    return true;
}

void OVRotatedPagesNormaliser::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    if (m_job && m_job->isRunning()) {
        m_job->cancel();
        end();
    }
}

void OVRotatedPagesNormaliser::flattened(std::vector<PDFRotatedPagesFlattened> results)
{
    for (size_t run = 0; run < m_sources.size() && run < results.size(); ++run) {
        if (results[run].pageIndexes.empty())
            continue;
        try {
            m_sources[run].flattened = PDFSource::fromData(results[run].pdf);
            m_sources[run].rotatedIndexes = std::move(results[run].pageIndexes);
        } catch (const std::exception &) {
            // The pages of a source that cannot be turned keep their rotation.
        }
    }
    takeRotatedPages();
    if (m_entries.empty()) {
        end();
        return;
    }
    emit progressed(0, total());
    QTimer::singleShot(0, this, &OVRotatedPagesNormaliser::collectSomeLinks);
}

// The master's pages the worker turned whose boxes and rotation are still
// the file's, and what leads to them.
void OVRotatedPagesNormaliser::takeRotatedPages()
{
    OVPDFDocument &master = m_pages.masterPDFDocument();
    m_leads = std::make_unique<OVPageLeads>();
    std::unordered_set<const PDFPage *> rotated;
    for (int index = 0; index < master.pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
        const auto run = std::find_if(m_sources.begin(), m_sources.end(), [&page](const SourceRun &each) {
            return page && each.flattened && each.original == page->source()
                   && std::binary_search(each.rotatedIndexes.begin(), each.rotatedIndexes.end(),
                                         page->sourcePageIndex());
        });
        if (run == m_sources.end() || page->rotation() == 0 || page->originalRotation() != page->rotation()
            || page->originalBoundsForBox(PDFDisplayBox::Media) != page->boundsForBox(PDFDisplayBox::Media)
            || page->originalBoundsForBox(PDFDisplayBox::Crop) != page->boundsForBox(PDFDisplayBox::Crop))
            continue;
        m_entries.push_back({page, size_t(run - m_sources.begin()), page->sourcePageIndex(), page->rotation(),
                             page->boundsForBox(PDFDisplayBox::Media), page->boundsForBox(PDFDisplayBox::Crop)});
        rotated.insert(page.get());
        m_leads->outlines[page.get()];
        m_leads->links[page.get()];
    }
    if (m_entries.empty())
        return;
    for (auto &[page, items] : collectOutlinesDestinedToPages(master.outlineRoot(), rotated))
        m_leads->outlines[page] = std::move(items);
    for (int index = 0; index < master.pageCount(); ++index)
        m_pagesToLookThrough.push_back(master.pageAtIndex(index));
}

// The links of a long document's pages are read a few pages a turn: reading
// them all at once would hold the window, and its Cancel, for seconds. The
// pages are replaced from the turn after the last are read.
void OVRotatedPagesNormaliser::collectSomeLinks()
{
    if (m_cancelled)
        return end();
    QElapsedTimer turn;
    turn.start();
    while (m_lookedThrough < m_pagesToLookThrough.size() && turn.elapsed() < turnMilliseconds) {
        for (const auto &link : linksOf(*m_pagesToLookThrough[m_lookedThrough++])) {
            const std::shared_ptr<PDFDestination> destination = link->destination();
            if (const auto leads = m_leads->links.find(destination ? destination->page().get() : nullptr);
                leads != m_leads->links.end())
                leads->second.push_back(link);
        }
    }
    if (m_lookedThrough < m_pagesToLookThrough.size())
        return QTimer::singleShot(0, this, &OVRotatedPagesNormaliser::collectSomeLinks);
    m_pagesToLookThrough.clear();
    QTimer::singleShot(0, this, &OVRotatedPagesNormaliser::replaceSome);
}

void OVRotatedPagesNormaliser::replaceSome()
{
    if (m_cancelled)
        return end();
    QElapsedTimer turn;
    turn.start();
    while (m_next < m_entries.size() && !m_cancelled) {
        replace(m_entries[m_next++]);
        const int done = int(m_next);
        if (showsProgress())
            emit m_notices.documentSignals().progressTextChanged(
                tr("Unrotating %1 of %2 rotated pages").arg(done).arg(total()));
        emit progressed(done, total());
        if (turn.elapsed() >= turnMilliseconds)
            break;
    }
    m_pages.pages().pageListDidChange();
    if (m_next < m_entries.size() && !m_cancelled)
        QTimer::singleShot(0, this, &OVRotatedPagesNormaliser::replaceSome);
    else
        end();
}

void OVRotatedPagesNormaliser::replace(const Entry &entry)
{
    OVPDFDocument &master = m_pages.masterPDFDocument();
    const std::shared_ptr<PDFSource> &source = m_sources[entry.source].flattened;
    const std::shared_ptr<OVPDFPage> old = entry.page.lock();
    const int index = old ? master.indexForPage(old.get()) : -1;
    // A page removed, turned or given objects meanwhile is the user's now.
    if (!source || index < 0 || !entry.stillAsTaken(*old) || !old->pageObjects().isEmpty())
        return;
    m_replacedAny = true;

    auto fresh = std::make_shared<OVPDFPage>(source, entry.sourceIndex);
    fresh->setPrivateLabel(old->privateLabel());
    fresh->setSourceName(old->sourceName() + tr(" (normalized)"));
    fresh->setDisplaysAnnotations(old->displaysAnnotations());
    const OVPageLeads::Replaced replaced{
        fresh, Turn{old->transformForBox(PDFDisplayBox::Media), fresh->boundsForBox(PDFDisplayBox::Media).topLeft(),
                    old->rotation()}};
    const std::vector<std::shared_ptr<PDFAnnotationLink>> formerLinks = linksOf(*old);
    // Read before the page joins the master, which would look up every page
    // the file's links name among pages it changes each time.
    const std::vector<std::shared_ptr<PDFAnnotationLink>> links = linksOf(*fresh);
    master.replacePageAtIndex(index, fresh);

    m_leads->replaced[old.get()] = replaced;
    for (const auto &item : m_leads->outlines[old.get()])
        redirectOutline(*item, m_leads->turned(*destinationOfOutline(*item), replaced));
    for (const auto &link : m_leads->links[old.get()]) {
        if (const std::shared_ptr<PDFDestination> destination = link->destination())
            link->setDestination(m_leads->turned(*destination, replaced));
    }
    m_leads->outlines.erase(old.get());
    m_leads->links.erase(old.get());
    // The file's links, turned with the page, lead to pages of the turned
    // file; the old page's links say which page of the master each means.
    if (links.size() == formerLinks.size()) {
        for (size_t each = 0; each < links.size(); ++each)
            m_leads->adopt(links[each], formerLinks[each]->destination());
    }
}

void OVRotatedPagesNormaliser::end()
{
    m_running = false;
    m_job.reset();
    m_leads.reset();
    m_pagesToLookThrough.clear();
    // A file with no page to turn is as it was read.
    if (m_replacedAny) {
        m_pages.masterPDFDocument().setDirty(true);
        emit m_notices.documentSignals().outlineChanged();
    }
    if (showsProgress())
        emit m_notices.documentSignals().progressTextChanged(QString());
    emit finished();
}

#include "moc_OVRotatedPagesNormaliser.cpp"
