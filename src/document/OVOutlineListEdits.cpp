/*
 * Moves outline items by taking each out and inserting it elsewhere through OutlineCommands, with
 * one undo group around the whole loop. The direction of each loop matters, because every move
 * shifts the indexes the next one reads.
 */
#include "document/OVOutlineListEdits.h"

#include "document/DocumentUndoContext.h"
#include "document/OutlineCommands.h"
#include "document/OutlineCommands.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFOutline.h"

namespace {

// Everything inside one undo step, also when the manager does not group
// by event.
class Step
{
public:
    explicit Step(UndoManager &manager) : m_manager(manager) { m_manager.beginUndoGrouping(); }
    ~Step() { m_manager.endUndoGrouping(); }
    Step(const Step &) = delete;
    Step &operator=(const Step &) = delete;

private:
    UndoManager &m_manager;
};

} // namespace

namespace OVOutlineListEdits {

void indent(DocumentUndoContext &undo, OutlineCommands &outlines, const QList<std::shared_ptr<PDFOutline>> &items,
            bool asFirstChild)
{
    Step step(undo.undoManager());
    for (const auto &item : items) {
        PDFOutline *parent = item ? item->parent() : nullptr;
        if (!parent || item->index() == 0)
            continue;
        // Looked up while the item is still attached, and afresh on each pass. With A, B, C and
        // the last two selected, B goes into A; C then has index 1 and follows into A as well.
        const std::shared_ptr<PDFOutline> sibling = parent->childAtIndex(item->index() - 1);
        outlines.removeOutline(item, true);
        outlines.insertOutline(item, sibling, asFirstChild ? 0 : sibling->numberOfChildren());
    }
}

void outdent(DocumentUndoContext &undo, OutlineCommands &outlines, const QList<std::shared_ptr<PDFOutline>> &items)
{
    Step step(undo.undoManager());
    // Each item lands right after its former parent, so going backwards keeps the order: for
    // children B and C of A, C is placed after A, then B between them. Forwards would give C, B.
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        PDFOutline *parent = *item ? (*item)->parent() : nullptr;
        PDFOutline *grandparent = parent ? parent->parent() : nullptr;
        if (!grandparent)
            continue;
        const int after = parent->index() + 1;
        outlines.removeOutline(*item, true);
        outlines.insertOutline(*item, grandparent->shared_from_this(), after);
    }
}

void remove(DocumentUndoContext &undo, OutlineCommands &outlines, const QList<std::shared_ptr<PDFOutline>> &items)
{
    Step step(undo.undoManager());
    // Rows list a parent before its children, so going backwards removes a selected child while
    // its parent is still in the outline.
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        if (*item)
            outlines.removeOutline(*item, true);
    }
}

} // namespace OVOutlineListEdits
