#include "storage/import/OVOutlineMerge.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

#include <vector>

namespace {

using Items = QList<std::shared_ptr<PDFOutline>>;

// The master index of the page an item goes to, by its destination or its
// go-to action; -1 for none.
int targetIndex(const OVPDFDocument &master, const PDFOutline &item)
{
    std::shared_ptr<PDFDestination> destination = item.destination();
    if (!destination && item.action() && item.action()->kind() == PDFAction::Kind::GoTo)
        destination = std::static_pointer_cast<PDFActionGoTo>(item.action())->destination();
    const std::shared_ptr<PDFPage> page = destination ? destination->page() : nullptr;
    return page ? master.indexForPage(page.get()) : -1;
}

// Every item below root, parents before children, in reading order; a
// stack rather than recursion, as outlines of hostile files nest deeply.
std::vector<std::shared_ptr<PDFOutline>> itemsInOrder(const std::shared_ptr<PDFOutline> &root)
{
    std::vector<std::shared_ptr<PDFOutline>> ordered;
    std::vector<std::shared_ptr<PDFOutline>> pending;
    for (int child = root->numberOfChildren() - 1; child >= 0; --child)
        pending.push_back(root->childAtIndex(child));
    while (!pending.empty()) {
        ordered.push_back(pending.back());
        pending.pop_back();
        for (int child = ordered.back()->numberOfChildren() - 1; child >= 0; --child)
            pending.push_back(ordered.back()->childAtIndex(child));
    }
    return ordered;
}

void outlineDidChange(PDFOrvelDocument &document)
{
    document.masterPDFDocument().setDirty(true);
    emit document.outlineChanged();
}

void insertItems(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &parent, int index,
                 const Items &items)
{
    for (int i = 0; i < items.size(); ++i)
        document.insertOutline(items[i], parent, index + i);
}

void setOutlineRoot(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &root)
{
    PDFOrvelDocument *target = &document;
    const std::shared_ptr<PDFOutline> old = document.masterPDFDocument().outlineRoot();
    document.undoManager().registerUndo(static_cast<QObject *>(&document),
                                        [target, old] { setOutlineRoot(*target, old); });
    document.masterPDFDocument().setOutlineRoot(root);
    outlineDidChange(document);
}

// The first child of parent that points past the inserted pages, or the
// number of children.
int indexBeforeLaterPages(const OVPDFDocument &master, const PDFOutline &parent, int endOfInserted)
{
    for (int child = 0; child < parent.numberOfChildren(); ++child) {
        if (targetIndex(master, *parent.childAtIndex(child)) >= endOfInserted)
            return child;
    }
    return parent.numberOfChildren();
}

} // namespace

void OVMergeOutlineItems(PDFOrvelDocument &document, const QList<std::shared_ptr<PDFOutline>> &items,
                         int firstInsertedIndex, int insertedCount)
{
    if (items.isEmpty())
        return;
    OVPDFDocument &master = document.masterPDFDocument();
    if (!master.outlineRoot())
        setOutlineRoot(document, std::make_shared<PDFOutline>());
    const std::shared_ptr<PDFOutline> root = master.outlineRoot();
    const int anchor = firstInsertedIndex + insertedCount;
    if (anchor >= master.pageCount()) {
        insertItems(document, root, root->numberOfChildren(), items);
        return;
    }
    std::shared_ptr<PDFOutline> nearestEarlier;
    int nearestEarlierIndex = -1;
    for (const auto &item : itemsInOrder(root)) {
        const int target = targetIndex(master, *item);
        if (target == anchor) {
            insertItems(document, item->parent()->shared_from_this(), item->index(), items);
            return;
        }
        if (target >= 0 && target < firstInsertedIndex && target > nearestEarlierIndex) {
            nearestEarlier = item;
            nearestEarlierIndex = target;
        }
    }
    const std::shared_ptr<PDFOutline> parent = nearestEarlier ? nearestEarlier : root;
    insertItems(document, parent, indexBeforeLaterPages(master, *parent, anchor), items);
}
