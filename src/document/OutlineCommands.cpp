/*
 * Edits the outline tree so that each change can be taken back through its counterpart. Insertion
 * registers a removal, removal registers an insertion, and setting the root registers the same
 * call with the old root. The inverse is registered before the tree is touched; afterwards the
 * master is marked dirty and the change is told. Telling goes through one place, which a count of
 * holds can keep quiet.
 */
#include "document/OutlineCommands.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFOutline.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

void OutlineCommands::insertOutline(const std::shared_ptr<PDFOutline> &item, const std::shared_ptr<PDFOutline> &parent,
                                    int index)
{
    if (!item || !parent)
        return;
    const bool hasChildren = item->numberOfChildren() > 0;
    // Registered first, so that the name read next is the step's own.
    m_undo.registerUndo([this, item, hasChildren] { removeOutline(item, hasChildren); });
    UndoManager &undoManager = m_undo.undoManager();
    if (m_undo.namesSteps()) {
        const QString current = undoManager.undoActionName();
        // Names are compared after translation, so a name set elsewhere is recognised only if its
        // translated text is identical. Further insertions into a step with one of these names
        // leave it alone.
        if (current != localized("Import document") && current != localized("Import documents")
            && current != localized("Insert outlines"))
            undoManager.setActionName(hasChildren ? localized("Insert outlines") : localized("Insert outline"));
    }
    parent->insertChildAtIndex(item, index);
    m_pages.masterPDFDocument().setDirty(true);
    tellOutlineChanged();
}

void OutlineCommands::removeOutline(const std::shared_ptr<PDFOutline> &item, bool includingChildren)
{
    PDFOutline *parent = item ? item->parent() : nullptr;
    if (!parent)
        return;
    const bool hasChildren = item->numberOfChildren() > 0;
    // The undo closure has to keep the parent alive, and insertOutline takes a shared pointer, so
    // the raw parent is turned into one here.
    const std::shared_ptr<PDFOutline> parentItem = parent->shared_from_this();
    const int index = item->index();
    std::vector<std::shared_ptr<PDFOutline>> lifted;
    for (int child = 0; !includingChildren && child < item->numberOfChildren(); ++child)
        lifted.push_back(item->childAtIndex(child));
    // Reinserted without its lifted children, the item registers a removal
    // without children again, which lifts them once more on redo.
    UndoManager &undoManager = m_undo.undoManager();
    m_undo.registerUndo([this, item, parentItem, index, lifted] {
        insertOutline(item, parentItem, index);
        for (size_t child = 0; child < lifted.size(); ++child)
            item->insertChildAtIndex(lifted[child], int(child));
    });
    if (m_undo.namesSteps() && undoManager.undoActionName() != localized("Remove outline"))
        undoManager.setActionName(includingChildren && hasChildren ? localized("Remove outlines")
                                                                   : localized("Remove outline"));
    // The item still holds its place here. With the item at 2, two children go to 3 and 4, then
    // slide to 2 and 3 once it is removed.
    for (size_t child = 0; child < lifted.size(); ++child)
        parent->insertChildAtIndex(lifted[child], index + 1 + int(child));
    item->removeFromParent();
    m_pages.masterPDFDocument().setDirty(true);
    tellOutlineChanged();
}

void OutlineCommands::undoableSetOutlineRoot(const std::shared_ptr<PDFOutline> &root)
{
    OVPDFDocument &master = m_pages.masterPDFDocument();
    const std::shared_ptr<PDFOutline> old = master.outlineRoot();
    // Undoing runs this method again, which registers the root it replaces and so provides the
    // redo.
    m_undo.registerUndo([this, old] { undoableSetOutlineRoot(old); });
    master.setOutlineRoot(root);
    master.setDirty(true);
    tellOutlineChanged();
}

void OutlineCommands::holdOutlineChanges()
{
    ++m_holds;
    m_undo.registerUndo([this] { releaseOutlineChanges(); });
}

void OutlineCommands::releaseOutlineChanges()
{
    m_undo.registerUndo([this] { holdOutlineChanges(); });
    // The order of the tests matters. A release without a hold leaves the count at 0; with two
    // holds, the first release goes from 2 to 1 and keeps the flag. Only the release that reaches
    // 0 clears the flag, and it tells only if something changed.
    if (m_holds == 0 || --m_holds > 0 || !std::exchange(m_changedWhileHeld, false))
        return;
    emit m_notices.documentSignals().outlineChanged();
}

void OutlineCommands::tellOutlineChanged()
{
    if (m_holds > 0)
        m_changedWhileHeld = true;
    else
        emit m_notices.documentSignals().outlineChanged();
}
