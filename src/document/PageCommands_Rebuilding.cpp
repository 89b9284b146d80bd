#include "document/PageCommands.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOutline_Extensions.h"
#include "foundation/NSMutableArray_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPaintedPages.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVShape.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPageReplacement.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

using Replacements = std::vector<std::shared_ptr<PDFPageReplacement>>;

// What a replacement of pages changes: the pages, the undo history its
// inverse goes to, and the view told of the outline items led elsewhere.
struct ReplacingIn {
    DocumentPagesContext &pages;
    DocumentUndoContext &undo;
    DocumentViewLink &view;
};

// Leads what the document holds that leads to a former page: its outline
// items, and the links of the pages whose annotations are read and of the
// incoming pages, not in the document yet. Pages not read yet read theirs
// through the replacements.
void leadHeldDestinations(const ReplacingIn &document, const Replacements &replacements,
                          const QList<std::shared_ptr<OVPDFPage>> &incoming)
{
    OVPDFDocument &master = document.pages.masterPDFDocument();
    std::unordered_map<const PDFPage *, PDFPageReplacement *> byFormer;
    std::unordered_set<const PDFPage *> formers;
    for (const auto &replacement : replacements) {
        byFormer[replacement->formerPage().get()] = replacement.get();
        formers.insert(replacement->formerPage().get());
    }
    const auto leadIfReplaced = [&byFormer](const std::shared_ptr<PDFDestination> &destination) {
        const auto found = destination ? byFormer.find(destination->page().get()) : byFormer.end();
        if (found != byFormer.end())
            found->second->lead(destination);
    };
    for (const auto &[page, items] : collectOutlinesDestinedToPages(master.outlineRoot(), formers)) {
        for (const auto &item : items) {
            leadIfReplaced(destinationOfOutline(*item));
            document.view.announceOutlineChange(item);
        }
    }
    const auto leadLinksOf = [&leadIfReplaced](const PDFPage &page) {
        for (const auto &annotation : page.annotations()) {
            if (annotation->kind() == PDFAnnotation::Kind::Link)
                leadIfReplaced(std::static_pointer_cast<PDFAnnotationLink>(annotation)->destination());
        }
    };
    for (int index = 0; index < master.pageCount(); ++index) {
        if (const std::shared_ptr<PDFPage> page = master.pageAtIndex(index); page->hasReadAnnotations())
            leadLinksOf(*page);
    }
    for (const auto &page : incoming)
        leadLinksOf(*page);
}

void withdrawReplacements(const ReplacingIn &document, const Replacements &replacements,
                          const QList<std::shared_ptr<OVPDFPage>> &incoming);

// What led to the former pages, held or read later, leads to the incoming
// pages as the replacements say, undoably. Made while the former pages are
// in the document and the incoming ones are not.
void undoableReplace(const ReplacingIn &document, const Replacements &replacements,
                     const QList<std::shared_ptr<OVPDFPage>> &incoming)
{
    for (const auto &replacement : replacements)
        document.pages.masterPDFDocument().addPageReplacement(replacement);
    leadHeldDestinations(document, replacements, incoming);
    document.undo.registerUndo(
        [document, replacements, incoming] { withdrawReplacements(document, replacements, incoming); });
}

void withdrawReplacements(const ReplacingIn &document, const Replacements &replacements,
                          const QList<std::shared_ptr<OVPDFPage>> &incoming)
{
    for (auto replacement = replacements.crbegin(); replacement != replacements.crend(); ++replacement)
        document.pages.masterPDFDocument().withdrawPageReplacement(*replacement);
    document.undo.registerUndo(
        [document, replacements, incoming] { undoableReplace(document, replacements, incoming); });
}

std::shared_ptr<PDFDestination> destinationOn(const std::shared_ptr<PDFPage> &page, const QPointF &point,
                                              const PDFDestination &former)
{
    auto destination = std::make_shared<PDFDestination>(page, point);
    destination->setZoom(former.zoom());
    return destination;
}

// A former page as shown in frame of a new page: where a point of the
// former page's user space lies on the new page. A coordinate left to the
// viewer goes to the frame's left or top edge.
struct PlacedPage
{
    std::shared_ptr<OVPDFPage> page;
    PDFDisplayBox box;
    QRectF frame;

    QPointF map(const QPointF &point) const
    {
        const bool xUnspecified = point.x() >= kPDFDestinationUnspecifiedValue;
        const bool yUnspecified = point.y() >= kPDFDestinationUnspecifiedValue;
        const QRectF bounds = page->boundsForBox(box);
        const QPointF known(xUnspecified ? bounds.left() : point.x(), yUnspecified ? bounds.top() : point.y());
        QPointF mapped = page->transformForBox(box).map(known) + frame.topLeft();
        if (xUnspecified)
            mapped.setX(frame.left());
        if (yUnspecified)
            mapped.setY(frame.bottom());
        return mapped;
    }

    QRectF mapRect(const QRectF &rect) const { return QRectF(map(rect.topLeft()), map(rect.bottomRight())).normalized(); }
};

// The former page placed on onto as an object, with its own objects and
// none of what the document adds. Its annotations go onto onto as
// annotations, where the former page showed them: inside the placed page
// they would only be printed, and a note that does not print not even that.
void placePage(OVPDFPage &onto, const PlacedPage &placed)
{
    const auto bare = std::static_pointer_cast<OVPDFPage>(placed.page->copy());
    for (const auto &annotation : bare->annotations()) {
        annotation->setBounds(placed.mapRect(annotation->bounds()));
        onto.addAnnotation(annotation);
    }
    auto shape = std::make_shared<OVPDFPageShape>(&onto, placed.frame, nullptr);
    std::shared_ptr<PDFDocument> alone = PDFDocument::makeWithData(bare->ownLayersDataRepresentation());
    if (!alone)
        alone = PDFDocument::makeWithData(bare->dataRepresentation());
    if (alone)
        shape->setEnclosingPDFDocument(alone);
    shape->setDisplayBox(placed.box);
    onto.addShape(shape);
}

std::shared_ptr<OVPDFPage> blankPage(const QSizeF &size, const QString &sourceName)
{
    const QList<std::shared_ptr<OVPDFPage>> made = OVPaintedPages::pages(1, size);
    if (made.isEmpty())
        return nullptr;
    const std::shared_ptr<OVPDFPage> &page = made.first();
    page->setBoundsForBox(QRectF(QPointF(), size), PDFDisplayBox::Media);
    page->setSourceName(sourceName);
    return page;
}

// A page reads its file's annotations when first asked for, and a link then
// names the page of the document that shows its target. The pages about to
// be replaced read theirs first: a copy of a page not read yet reads them
// outside the document, naming no page.
void readAnnotationsOfPages(const QList<std::shared_ptr<OVPDFPage>> &pages)
{
    for (const auto &page : pages)
        page->annotations();
}

// Leads what led to the former pages as the replacements say, puts each
// incoming page at its index and takes the former pages away, found by
// identity, moving pages only: nothing else leads to them by then.
void replacePages(const ReplacingIn &document, const QList<std::pair<int, std::shared_ptr<OVPDFPage>>> &incoming,
                  const Replacements &replacements)
{
    OVPagesCollection &pages = document.pages.pages();
    QList<std::shared_ptr<OVPDFPage>> incomingPages;
    for (const auto &[index, page] : incoming)
        incomingPages.append(page);
    undoableReplace(document, replacements, incomingPages);
    for (const auto &[index, page] : incoming)
        pages.moveObjectIntoPagesAtIndex(page, index);
    QList<int> indexes;
    for (const auto &replacement : replacements)
        indexes.append(document.pages.masterPDFDocument().indexForPage(replacement->formerPage().get()));
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    for (const int index : indexes)
        pages.moveObjectOutOfPagesAtIndex(index);
}

// The page's copy cut to half of its media box, keeping the objects and
// annotations that meet it.
std::shared_ptr<OVPDFPage> halfOfPage(const OVPDFPage &page, const QRectF &half)
{
    auto copy = std::static_pointer_cast<OVPDFPage>(page.copy());
    copy->setBoundsForBox(half, PDFDisplayBox::Media);
    copy->setSourceName(PageCommands::tr("Split Page"));
    for (const auto &annotation : copy->annotations()) {
        if (!annotation->bounds().intersects(half))
            copy->removeAnnotation(annotation);
    }
    OVPageObjectList kept;
    for (const auto &object : copy->pageObjects()) {
        const auto *shape = dynamic_cast<const OVShape *>(object.get());
        if (!shape || shape->bounds().normalized().intersects(half))
            kept.append(object);
    }
    copy->setPageObjects(kept);
    return copy;
}

// Pages are about to be replaced: a split line drawn on one of them goes.
} // namespace

void PageCommands::mergePagesWithIndexes(const QList<int> &indexes, MergeLayout layout)
{
    OVPDFDocument &master = m_pages.masterPDFDocument();
    const QList<int> ordered = OV_validIndexes(indexes, master.pageCount());
    if (ordered.isEmpty())
        return;

    std::vector<PlacedPage> placed;
    QSizeF merged(0, 0);
    for (const int index : ordered) {
        const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
        const PDFDisplayBox box = page->effectiveDisplayBox();
        const QSizeF size = page->effectiveBoundsForBox(box).size();
        placed.push_back({page, box, QRectF(QPointF(), size)});
        if (layout == MergeLayout::Vertical)
            merged = QSizeF(std::max(merged.width(), size.width()), merged.height() + size.height());
        else
            merged = QSizeF(merged.width() + size.width(), std::max(merged.height(), size.height()));
    }
    double run = 0;
    for (PlacedPage &each : placed) {
        const QSizeF size = each.frame.size();
        if (layout == MergeLayout::Vertical) {
            run += size.height();
            each.frame.moveTo((merged.width() - size.width()) * 0.5, merged.height() - run);
        } else {
            each.frame.moveTo(run, (merged.height() - size.height()) * 0.5);
            run += size.width();
        }
    }

    const std::shared_ptr<OVPDFPage> page = blankPage(merged, tr("Merged Pages"));
    if (!page)
        return;
    QList<std::shared_ptr<OVPDFPage>> former;
    for (const PlacedPage &each : placed)
        former.append(each.page);
    readAnnotationsOfPages(former);
    Replacements replacements;
    for (const PlacedPage &each : placed) {
        placePage(*page, each);
        replacements.push_back(
            std::make_shared<PDFPageReplacement>(each.page, [page, each](const PDFDestination &destination) {
                return destinationOn(page, each.map(destination.point()), destination);
            }));
    }
    OVNamedUndoStep step(m_undo.undoManager(), tr("Merge pages"));
    m_pages.pages().beginQuietChange();
    replacePages({m_pages, m_undo, m_view}, {{ordered.first(), page}}, replacements);
    m_pages.pages().endQuietChange();
    // The merged page alone: the row after it is another page now.
    m_pages.setSelectedPageIndexes({ordered.first()});
}

void PageCommands::mergeSelectedPages(MergeLayout layout)
{
    mergePagesWithIndexes(m_pages.selectedPageIndexes(), layout);
}

void PageCommands::splitPagesAtPoint(const QList<std::shared_ptr<OVPDFPage>> &pages, const QPointF &point)
{
    OVPDFDocument &master = m_pages.masterPDFDocument();
    const bool across = point.x() == FLT_MAX && point.y() != FLT_MAX;
    const bool down = point.y() == FLT_MAX && point.x() != FLT_MAX;
    if (pages.isEmpty() || (!across && !down))
        return;
    readAnnotationsOfPages(pages);

    // Opened at the first cut: a split that cuts nothing leaves no step.
    std::optional<OVNamedUndoStep> step;
    for (qsizetype visited = 1; visited <= pages.size(); ++visited) {
        const std::shared_ptr<OVPDFPage> &page = pages.at(pages.size() - visited);
        emit m_notices.documentSignals().progressTextChanged(
            tr("Splitting page: %1 of %2").arg(visited).arg(pages.size()));
        const int index = master.indexForPage(page.get());
        const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
        const double cut = across ? point.y() : point.x();
        const double from = across ? media.top() : media.left();
        const double to = across ? media.bottom() : media.right();
        if (index < 0 || cut <= from || cut >= to)
            continue;
        // The upper or left half first.
        const QRectF first = across ? QRectF(media.left(), cut, media.width(), to - cut)
                                    : QRectF(from, media.top(), cut - from, media.height());
        const QRectF second = across ? QRectF(media.left(), from, media.width(), cut - from)
                                     : QRectF(cut, media.top(), to - cut, media.height());
        if (!step) {
            step.emplace(m_undo.undoManager(), pages.size() == 1 ? tr("Split page") : tr("Split pages"));
            m_pages.pages().beginQuietChange();
        }
        const std::shared_ptr<OVPDFPage> firstHalf = halfOfPage(*page, first);
        const std::shared_ptr<OVPDFPage> secondHalf = halfOfPage(*page, second);
        const auto replacement = std::make_shared<PDFPageReplacement>(
            page, [firstHalf, secondHalf, across, cut](const PDFDestination &destination) {
                const QPointF at = destination.point();
                const bool inFirst = across ? at.y() >= cut : at.x() < cut;
                return destinationOn(inFirst ? firstHalf : secondHalf, at, destination);
            });
        replacePages({m_pages, m_undo, m_view}, {{index, firstHalf}, {index + 1, secondHalf}}, {replacement});
    }
    if (step)
        m_pages.pages().endQuietChange();
    emit m_notices.documentSignals().progressTextChanged(QString());
}

void PageCommands::detachSelectedPagesFromBase()
{
    OVPDFDocument &master = m_pages.masterPDFDocument();
    const PDFDisplayBox box = m_view.editingViewDisplayBox();
    QList<std::pair<int, std::shared_ptr<OVPDFPage>>> incoming;
    Replacements replacements;
    int inserted = 0;
    for (const int index : m_pages.selectedPageIndexes()) {
        const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
        if (!page || page->isDetached())
            continue;
        readAnnotationsOfPages({page});
        const std::shared_ptr<OVPDFPage> detached = blankPage(page->boundsForBox(PDFDisplayBox::Media).size(),
                                                              page->sourceName());
        if (!detached)
            continue;
        for (const PDFDisplayBox each : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                         PDFDisplayBox::Trim, PDFDisplayBox::Art})
            detached->setBoundsForBox(page->boundsForBox(each), each);
        detached->setLabel(page->privateLabel());
        detached->setDetached(true);
        const PlacedPage placed{page, box, page->boundsForBox(box)};
        placePage(*detached, placed);
        // Each former page is still in place when its replacement goes in.
        incoming.append({index + inserted++, detached});
        replacements.push_back(
            std::make_shared<PDFPageReplacement>(page, [detached, placed](const PDFDestination &destination) {
                return destinationOn(detached, placed.map(destination.point()), destination);
            }));
    }
    if (replacements.empty())
        return;
    OVNamedUndoStep step(m_undo.undoManager(), tr("Detach page(s)"));
    m_pages.pages().beginQuietChange();
    replacePages({m_pages, m_undo, m_view}, incoming, replacements);
    m_pages.pages().endQuietChange();
}
