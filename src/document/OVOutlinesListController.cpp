/*
 * Carries out the outline list's changes to labels, new page entries and moved items, and picks
 * the row to select for a page. Each change runs inside a named undo step. A move first settles
 * which items travel and where they end up, then hands those places to placeOutlines, which
 * applies them and registers the former places as its own undo. Picking a row only reads the
 * outline.
 */
#include "document/OVOutlinesListController.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "document/OutlineCommands.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

#include <algorithm>
#include <vector>

// An item with its parent and its index among that parent's children. The shared pointers keep
// both alive while an undo entry holds the place.
struct OVOutlinesListController::Place {
    std::shared_ptr<PDFOutline> item;
    std::shared_ptr<PDFOutline> parent;
    int index;
};

namespace {

// Climbs from item to the root. An item counts as within itself, so dropping one onto itself is
// refused like dropping it into its own descendant.
bool isWithin(const PDFOutline &item, const PDFOutline &ancestor)
{
    for (const PDFOutline *above = &item; above; above = above->parent()) {
        if (above == &ancestor)
            return true;
    }
    return false;
}

} // namespace

void OVOutlinesListController::setLabel(const std::shared_ptr<PDFOutline> &item, const QString &label)
{
    // Leaving before the step opens avoids an undo entry for a label that did not change.
    if (!item || item->label() == label)
        return;
    OVNamedUndoStep step(m_undo.undoManager(), tr("Edit outline label"));
    undoableChangeOutline(m_pages, m_undo, m_view, item, [label](PDFOutline &outline) { outline.setLabel(label); });
}

QList<std::shared_ptr<PDFOutline>> OVOutlinesListController::insertOutlinesForPageIndexes(
    const QList<int> &indexes, const std::shared_ptr<PDFOutline> &parent, int childIndex)
{
    QList<int> pageIndexes;
    for (int index : indexes) {
        // Drops indexes without a page and repeated ones: in a ten-page document 4, 2, 4, 99
        // leaves 4 and 2, which the sort below turns into 2, 4.
        if (m_pages.pages().objectInPagesAtIndex(index) && !pageIndexes.contains(index))
            pageIndexes.append(index);
    }
    if (pageIndexes.isEmpty())
        return {};
    std::sort(pageIndexes.begin(), pageIndexes.end());
    OVPDFDocument &master = m_pages.masterPDFDocument();
    std::shared_ptr<PDFOutline> into = parent;
    if (!into) {
        // A document without an outline gets an empty root, so there is always a parent to insert
        // into.
        if (!master.outlineRoot())
            master.setOutlineRoot(std::make_shared<PDFOutline>());
        into = master.outlineRoot();
    }
    // A negative index or one past the end means after the last child.
    const int at = childIndex < 0 || childIndex > into->numberOfChildren() ? into->numberOfChildren() : childIndex;
    OVNamedUndoStep step(m_undo.undoManager(),
                         pageIndexes.size() == 1 ? tr("Add outline for page") : tr("Add outlines for pages"));
    into->setIsOpen(true);
    QList<std::shared_ptr<PDFOutline>> made;
    // Each goes to the same place, the highest page first: they end in page order.
    for (auto index = pageIndexes.crbegin(); index != pageIndexes.crend(); ++index) {
        const std::shared_ptr<PDFPage> page = m_pages.pages().objectInPagesAtIndex(*index);
        auto item = std::make_shared<PDFOutline>();
        item->setLabel(tr("Page %1").arg(page->label()));
        // PDF's y axis runs upwards, so the media box's height as y is the top edge of a box that
        // starts at 0.
        item->setDestination(
            std::make_shared<PDFDestination>(page, QPointF(0, page->boundsForBox(PDFDisplayBox::Media).height())));
        m_outlines.insertOutline(item, into, at);
        // Prepending reverses the backward loop, so the returned list is in page order.
        made.prepend(item);
    }
    return made;
}

bool OVOutlinesListController::canMoveOutlinesInto(const QList<std::shared_ptr<PDFOutline>> &items,
                                                   const PDFOutline &target)
{
    // The test climbs from the target: if a moved item is the target or lies above it, the move
    // would hang the item below itself.
    return std::none_of(items.cbegin(), items.cend(),
                        [&target](const std::shared_ptr<PDFOutline> &item) { return item && isWithin(target, *item); });
}

bool OVOutlinesListController::moveOutlines(const QList<std::shared_ptr<PDFOutline>> &items,
                                            const std::shared_ptr<PDFOutline> &target, int childIndex)
{
    if (!target || !canMoveOutlinesInto(items, *target))
        return false;
    QList<std::shared_ptr<PDFOutline>> moving;
    for (const std::shared_ptr<PDFOutline> &item : items) {
        // True when another listed item holds this one somewhere below it. Such an item travels
        // with its ancestor; moving it separately would pull it out of that ancestor.
        const bool carried = std::any_of(items.cbegin(), items.cend(), [&item](const std::shared_ptr<PDFOutline> &other) {
            return other && other != item && item->parent() && isWithin(*item->parent(), *other);
        });
        if (item && item->parent() && !carried && !moving.contains(item))
            moving.append(item);
    }
    if (moving.isEmpty())
        return false;
    // The index counts the places before the move: items taken out above it
    // leave it that many places higher.
    int at = childIndex < 0 || childIndex > target->numberOfChildren() ? target->numberOfChildren() : childIndex;
    // For children A, B, C, D with A and B moved to index 3, both lie above the gap, so at drops
    // to 1. C and D remain, and the result is C, A, B, D.
    const int shift = int(std::count_if(moving.cbegin(), moving.cend(), [&](const std::shared_ptr<PDFOutline> &item) {
        return item->parent() == target.get() && item->index() < at;
    }));
    at -= shift;
    QList<Place> places;
    // Consecutive indexes keep the moved items together, in the order they were listed.
    for (const std::shared_ptr<PDFOutline> &item : moving)
        places.append({item, target, at + int(places.size())});
    OVNamedUndoStep step(m_undo.undoManager(), moving.size() == 1 ? tr("Move outline") : tr("Move outlines"));
    placeOutlines(places);
    return true;
}

// Takes every item out, then puts each in at its place, the lowest index
// first; undo does the same with the places they had.
void OVOutlinesListController::placeOutlines(const QList<Place> &places)
{
    QList<Place> former;
    // Every former place is noted before anything is removed, since a removal shifts the indexes
    // of later siblings. Each item must have a parent here; moveOutlines lets no other through.
    for (const Place &place : places)
        former.append({place.item, place.item->parent()->shared_from_this(), place.item->index()});
    const auto byIndex = [](const Place &one, const Place &other) { return one.index < other.index; };
    std::stable_sort(former.begin(), former.end(), byIndex);
    // The entry holds a copy of the controller, so it does not depend on this object staying
    // alive. Running it calls placeOutlines again, which registers the way back and so provides
    // redo.
    m_undo.registerUndo([controller = *this, former]() mutable { controller.placeOutlines(former); });
    // All items leave before the first goes in, because the given indexes count on the moved items
    // being absent from their old places.
    for (const Place &place : places)
        place.item->removeFromParent();
    QList<Place> sorted = places;
    // Lowest first makes each index valid when it is used. Putting A and C back at 0 and 2 around
    // a lone B works in that order; C first would aim past the end.
    std::stable_sort(sorted.begin(), sorted.end(), byIndex);
    for (const Place &place : sorted)
        place.parent->insertChildAtIndex(place.item, place.index);
    m_pages.masterPDFDocument().setDirty(true);
    emit m_notices.documentSignals().outlineChanged();
}

// Answers the first shown row leading to the page, or else the row before the first one that leads
// further on. With rows for pages 0, 3 and 7, page 5 gives the row for 3.
std::shared_ptr<PDFOutline> OVOutlinesListController::outlineToSelectForPage(const PDFOutline &root, int pageIndex,
                                                                             const PDFOutline *selected)
{
    // Null leaves the selection alone, which matters when several rows lead to the same page and
    // the user chose a later one.
    if (selected && indexOfDestinationPage(*selected) == pageIndex)
        return nullptr;
    std::shared_ptr<PDFOutline> before;
    std::shared_ptr<PDFOutline> first;
    // The rows shown, top down, without recursion: outlines of hostile files nest deeply.
    std::vector<std::shared_ptr<PDFOutline>> pending;
    // Pushed last to first, so that taking from the back yields the top row first.
    for (int child = root.numberOfChildren() - 1; child >= 0; --child)
        pending.push_back(root.childAtIndex(child));
    while (!pending.empty()) {
        const std::shared_ptr<PDFOutline> item = pending.back();
        pending.pop_back();
        if (!first)
            first = item;
        const int page = indexOfDestinationPage(*item);
        if (page == pageIndex)
            return item;
        // With no earlier row to fall back on, the top row is taken, even if it leads to no page
        // itself.
        if (page > pageIndex)
            return before ? before : first;
        // A negative index means no destination page; such a row is never remembered as the one
        // before, but its children are still visited.
        if (page >= 0)
            before = item;
        // A closed item starts the loop at -1, so its hidden children are passed over.
        for (int child = item->isOpen() ? item->numberOfChildren() - 1 : -1; child >= 0; --child)
            pending.push_back(item->childAtIndex(child));
    }
    return nullptr;
}
