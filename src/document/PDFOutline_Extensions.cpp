/*
 * Resolves where outline items lead, walks the outline tree, and changes items in ways that can be
 * undone. The lookups build on destinationOfOutline; collecting items by page uses it on the whole
 * tree, and insertOutlinesNearPage picks its anchor from that collection. The undoable setters
 * pass a small change function to undoableChangeOutline, which records the item's state, applies
 * the change and announces it. Insertions go through OutlineCommands instead. No state is kept
 * here between calls.
 */
#include "document/PDFOutline_Extensions.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OutlineCommands.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

namespace {

// The kind check is what makes the static cast valid. No action and an action of another kind both
// give null, so callers need to test only the result.
std::shared_ptr<PDFActionGoTo> goToAction(const PDFOutline &item)
{
    const std::shared_ptr<PDFAction> action = item.action();
    if (!action || action->kind() != PDFAction::Kind::GoTo)
        return nullptr;
    return std::static_pointer_cast<PDFActionGoTo>(action);
}

// What undoableChangeOutline can put back. A change function that touches anything else on the
// item, its children for instance, is not undone by it; a further property needs a field here and
// a line in the restoring lambda.
struct OutlineState
{
    QString label;
    bool open;
    std::shared_ptr<PDFAction> action;
    std::shared_ptr<PDFDestination> destination;
};

} // namespace

std::shared_ptr<PDFDestination> destinationOfOutline(const PDFOutline &item)
{
    // An own destination without a page is passed over, so that a go-to action can still answer.
    if (const std::shared_ptr<PDFDestination> destination = item.destination(); destination && destination->page())
        return destination;
    const std::shared_ptr<PDFActionGoTo> goTo = goToAction(item);
    // Not tested for a page, unlike the own destination above: callers must expect a destination
    // whose page() is null.
    return goTo ? goTo->destination() : nullptr;
}

bool outlineLeadsToMissingPage(const PDFOutline &item)
{
    if (const std::shared_ptr<PDFDestination> destination = destinationOfOutline(item)) {
        const PDFDocument *document = item.document();
        // Once a destination is found, an item that belongs to no document answers false, as there
        // is no document to look the page up in.
        return document && document->indexForPage(destination->page().get()) < 0;
    }
    // A destination whose page has been freed leads nowhere any more.
    const std::shared_ptr<PDFActionGoTo> goTo = goToAction(item);
    // Reached only when destinationOfOutline gave null, so an own destination found here is one
    // that has lost its page. An item with neither destination nor go-to action answers false.
    return item.destination() || (goTo && goTo->destination());
}

int indexOfDestinationPage(const PDFOutline &item)
{
    const std::shared_ptr<PDFDestination> destination = destinationOfOutline(item);
    const std::shared_ptr<PDFPage> page = destination ? destination->page() : nullptr;
    const PDFDocument *document = item.document();
    return page && document ? document->indexForPage(page.get()) : -1;
}

OVOutlinesByPage collectOutlinesDestinedToPages(const std::shared_ptr<PDFOutline> &root,
                                                const std::unordered_set<const PDFPage *> &pages)
{
    OVOutlinesByPage found;
    if (!root || pages.empty())
        return found;
    // Depth first, parents before children, without recursion: outlines of
    // hostile files nest deeply.
    std::vector<std::shared_ptr<PDFOutline>> pending{root};
    // The vector serves as a stack. An item is handled when popped, before its children are
    // pushed, which puts parents ahead of children in each page's list.
    while (!pending.empty()) {
        const std::shared_ptr<PDFOutline> item = pending.back();
        pending.pop_back();
        // Only the root itself is left out; its children are still pushed below.
        if (item != root) {
            const std::shared_ptr<PDFDestination> destination = destinationOfOutline(*item);
            const PDFPage *page = destination ? destination->page().get() : nullptr;
            // Pages that no item leads to get no entry, so an empty map means that nothing was
            // found.
            if (page && pages.count(page) > 0)
                found[page].push_back(item);
        }
        // Pushed last to first, so that the first child is popped next. For a root with A and B,
        // where A holds A1, the stack takes B then A, and the items come out as A, A1, B.
        for (int child = item->numberOfChildren() - 1; child >= 0; --child)
            pending.push_back(item->childAtIndex(child));
    }
    return found;
}

std::vector<std::shared_ptr<PDFOutline>> collectOutlinesDestinedToPage(const std::shared_ptr<PDFOutline> &root,
                                                                       const PDFPage &page)
{
    OVOutlinesByPage found = collectOutlinesDestinedToPages(root, {&page});
    // The subscript makes an empty entry when no item leads to page, so the answer is then an
    // empty vector.
    return std::move(found[&page]);
}

std::shared_ptr<PDFOutline> nextOutline(const PDFOutline &item)
{
    if (item.numberOfChildren() > 0)
        return item.childAtIndex(0);
    // Climbs until some level has a next sibling, relying on childAtIndex to answer null past the
    // last child. From the last of three children, index 3 gives null, so the parent's next
    // sibling is tried. The climb ends at the root, which has no parent.
    for (const PDFOutline *at = &item; at->parent(); at = at->parent()) {
        if (const auto sibling = at->parent()->childAtIndex(at->index() + 1))
            return sibling;
    }
    return nullptr;
}

std::shared_ptr<PDFOutline> previousOutline(const PDFOutline &item)
{
    PDFOutline *parent = item.parent();
    if (!parent)
        return nullptr;
    if (item.index() > 0)
        return lastDescendant(parent->childAtIndex(item.index() - 1));
    // A parent that has no parent itself is the root, so the first top-level item has nothing
    // before it.
    return parent->parent() ? parent->shared_from_this() : nullptr;
}

std::shared_ptr<PDFOutline> lastDescendant(const std::shared_ptr<PDFOutline> &item)
{
    // Null in gives null out.
    std::shared_ptr<PDFOutline> last = item;
    while (last && last->numberOfChildren() > 0)
        last = last->childAtIndex(last->numberOfChildren() - 1);
    return last;
}

void insertOutlineChildren(OutlineCommands &outlines, const std::shared_ptr<PDFOutline> &parent,
                           const std::vector<std::shared_ptr<PDFOutline>> &items, int index)
{
    // The index grows with each insertion, which keeps the order: three items from index 2 on go
    // to 2, 3 and 4.
    for (size_t at = 0; at < items.size(); ++at)
        outlines.insertOutline(items[at], parent, index + int(at));
}

void undoableChangeOutline(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                           const std::shared_ptr<PDFOutline> &item, const std::function<void(PDFOutline &)> &change)
{
    // Must be taken before change runs. Action and destination are held as pointers, so a change
    // should set new objects rather than edit the current ones in place.
    const OutlineState old{item->label(), item->isOpen(), item->action(), item->destination()};
    // Undoing runs this same function, which records the state it is about to replace, and so redo
    // works as well. The item is kept alive by the closure, but the three contexts are held by
    // reference and must outlive the undo history.
    undo.undoManager().registerUndo(undo.documentObject(), [&pages, &undo, &view, item, old] {
        undoableChangeOutline(pages, undo, view, item, [old](PDFOutline &outline) {
            outline.setLabel(old.label);
            outline.setIsOpen(old.open);
            outline.setAction(old.action);
            outline.setDestination(old.destination);
        });
    });
    change(*item);
    pages.masterPDFDocument().setDirty(true);
    // An inspector showing the item shows the change, undone or not.
    view.announceOutlineChange(item);
}

void undoableSetAction(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                       const std::shared_ptr<PDFOutline> &item, const std::shared_ptr<PDFAction> &action)
{
    undoableChangeOutline(pages, undo, view, item, [action](PDFOutline &outline) { outline.setAction(action); });
}

void undoableSetLabel(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                      const std::shared_ptr<PDFOutline> &item, const QString &label)
{
    undoableChangeOutline(pages, undo, view, item, [label](PDFOutline &outline) { outline.setLabel(label); });
}

void undoableSetDestination(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                            const std::shared_ptr<PDFOutline> &item, const std::shared_ptr<PDFDestination> &destination)
{
    undoableChangeOutline(pages, undo, view, item,
                          [destination](PDFOutline &outline) { outline.setDestination(destination); });
}

void redirectOutline(PDFOutline &item, const std::shared_ptr<PDFDestination> &destination)
{
    const std::shared_ptr<PDFDestination> own = item.destination();
    // Follows the precedence in destinationOfOutline: an own destination with a page wins over the
    // action, so replacing only the action would then leave the item leading to the old place. The
    // action is made new, not edited, which keeps the former one intact for undo.
    if (goToAction(item) && !(own && own->page()))
        item.setAction(std::make_shared<PDFActionGoTo>(destination));
    else
        item.setDestination(destination);
}

void undoableRedirectOutline(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                             const std::shared_ptr<PDFOutline> &item,
                             const std::shared_ptr<PDFDestination> &destination)
{
    undoableChangeOutline(pages, undo, view, item,
                          [destination](PDFOutline &outline) { redirectOutline(outline, destination); });
}

void insertOutlineIntoOutlineNearPage(const DocumentPagesContext &pages, OutlineCommands &outlines,
                                      const std::shared_ptr<PDFOutline> &source,
                                      const std::shared_ptr<PDFOutline> &target, const std::shared_ptr<PDFPage> &page)
{
    if (!source)
        return;
    std::vector<std::shared_ptr<PDFOutline>> children;
    // Gathered before anything is inserted, since moving children out of source while walking it
    // would shift the indexes still to come.
    for (int index = 0; index < source->numberOfChildren(); ++index)
        children.push_back(source->childAtIndex(index));
    insertOutlinesNearPage(pages, outlines, children, target, page);
}

void insertOutlinesNearPage(const DocumentPagesContext &pages, OutlineCommands &outlines,
                            const std::vector<std::shared_ptr<PDFOutline>> &items,
                            const std::shared_ptr<PDFOutline> &target, const std::shared_ptr<PDFPage> &page)
{
    if (!target || items.empty())
        return;
    const OVPDFDocument &master = pages.masterPDFDocument();
    // Without a page this is -1: neither loop below runs, and the items are appended to target.
    const int pageIndex = page ? master.indexForPage(page.get()) : -1;
    std::unordered_set<const PDFPage *> upToPage;
    // The page and those before it are gathered first, so that one walk of the tree serves them
    // all.
    for (int index = 0; index <= pageIndex; ++index)
        upToPage.insert(master.pageAtIndex(index).get());
    const OVOutlinesByPage byPage = collectOutlinesDestinedToPages(target, upToPage);
    // Nearest page first. With pageIndex 5 and items leading to pages 1 and 3, indexes 5 and 4
    // find nothing and 3 gives the anchor; page 1 is not reached.
    for (int index = pageIndex; index >= 0 && !byPage.empty(); --index) {
        const auto found = byPage.find(master.pageAtIndex(index).get());
        if (found == byPage.end() || found->second.empty())
            continue;
        const std::shared_ptr<PDFOutline> &anchor = found->second.front();
        if (index < pageIndex) {
            insertOutlineChildren(outlines, anchor, items, 0);
        } else {
            // Each just before the anchor, so that they keep their order
            // ahead of it.
            const std::shared_ptr<PDFOutline> parent = anchor->parent()->shared_from_this();
            // The anchor's index is read anew for each item, because every insertion before it
            // pushes it on by one: with the anchor at 4, the first item goes to 4 and the second
            // to 5.
            for (const auto &item : items)
                outlines.insertOutline(item, parent, anchor->index());
        }
        return;
    }
    insertOutlineChildren(outlines, target, items, target->numberOfChildren());
}

