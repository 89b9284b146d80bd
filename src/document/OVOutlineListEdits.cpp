#include "document/OVOutlineListEdits.h"

#include "document/DocumentParts.h"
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

void indent(DocumentParts &document, const QList<std::shared_ptr<PDFOutline>> &items, bool asFirstChild)
{
    Step step(document.undoManager());
    for (const auto &item : items) {
        PDFOutline *parent = item ? item->parent() : nullptr;
        if (!parent || item->index() == 0)
            continue;
        const std::shared_ptr<PDFOutline> sibling = parent->childAtIndex(item->index() - 1);
        document.outlineCommands().removeOutline(item, true);
        document.outlineCommands().insertOutline(item, sibling, asFirstChild ? 0 : sibling->numberOfChildren());
    }
}

void outdent(DocumentParts &document, const QList<std::shared_ptr<PDFOutline>> &items)
{
    Step step(document.undoManager());
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        PDFOutline *parent = *item ? (*item)->parent() : nullptr;
        PDFOutline *grandparent = parent ? parent->parent() : nullptr;
        if (!grandparent)
            continue;
        const int after = parent->index() + 1;
        document.outlineCommands().removeOutline(*item, true);
        document.outlineCommands().insertOutline(*item, grandparent->shared_from_this(), after);
    }
}

void remove(DocumentParts &document, const QList<std::shared_ptr<PDFOutline>> &items)
{
    Step step(document.undoManager());
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        if (*item)
            document.outlineCommands().removeOutline(*item, true);
    }
}

} // namespace OVOutlineListEdits
