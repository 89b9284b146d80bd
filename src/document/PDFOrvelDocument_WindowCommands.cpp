/*
 * Replaces the master document, counts changes, and rotates, inserts, removes and reverses pages
 * with undo. Insertion and removal register each other, while rotation and reversal register
 * themselves, and the inverse is registered before the pages change. Page changes finish with
 * refreshLayouts; a new master is imposed from scratch.
 */
#include "document/PDFOrvelDocument.h"

#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"

#include <algorithm>

namespace {

// Ascending, each index once.
QList<int> ordered(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

} // namespace

void PDFOrvelDocument::setMasterPDFDocument(std::unique_ptr<OVPDFDocument> master)
{
    if (!master)
        return;
    // The old master lets go of its delegate before the assignment destroys it, so it can't call
    // back into this object on the way out.
    m_master->setDelegate(nullptr);
    m_master = std::move(master);
    m_master->setDelegate(this);
    reimpose();
}

// Undoing steps back what doing or redoing stepped forward: done, done, undone gives 1. Undoing
// past a cleared point makes the count negative, which still differs from 0.
void PDFOrvelDocument::updateChangeCount(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Done:
    case ChangeKind::Redone:
        ++m_changeCount;
        break;
    case ChangeKind::Undone:
        --m_changeCount;
        break;
    case ChangeKind::Cleared:
        m_changeCount = 0;
        break;
    }
    emit changeCountChanged();
}

void PDFOrvelDocument::undoableRotatePageBy(const std::shared_ptr<OVPDFPage> &page, int degrees)
{
    if (!page)
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, page, degrees] { undoableRotatePageBy(page, -degrees); });
    page->setRotation(page->rotation() + degrees);
    refreshLayouts();
}

void PDFOrvelDocument::rotatePagesWithIndexesDegrees(QList<int> indexes, int degrees)
{
    // Duplicates are removed first, or a repeated index would turn its page twice. Indexes without
    // a page are stopped by the null check in undoableRotatePageBy.
    for (int index : ordered(std::move(indexes)))
        undoableRotatePageBy(m_master->orvelPageAtIndex(index), degrees);
}

void PDFOrvelDocument::insertObjectInPagesAtIndex(const std::shared_ptr<PDFPage> &page, int index)
{
    if (!page || index < 0 || index > m_master->pageCount())
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, index] { removeObjectFromPagesAtIndex(index); });
    m_master->insertPageAtIndex(page, index);
    refreshLayouts();
}

void PDFOrvelDocument::removeObjectFromPagesAtIndex(int index)
{
    const std::shared_ptr<PDFPage> page = m_master->pageAtIndex(index);
    if (!page)
        return;
    // The action holds the page itself, which keeps it alive after the master has dropped it.
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, page, index] { insertObjectInPagesAtIndex(page, index); });
    m_master->removePageAtIndex(index);
    if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
        m_undoManager.setActionName(tr("Remove page(s)"));
    refreshLayouts();
}

void PDFOrvelDocument::undoableReversePagesWithIndexes(QList<int> indexes)
{
    QList<int> set = ordered(std::move(indexes));
    set.erase(std::remove_if(set.begin(), set.end(),
                             [this](int index) { return index < 0 || index >= m_master->pageCount(); }),
              set.end());
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, set] { undoableReversePagesWithIndexes(set); });
    // Swaps pages from both ends inward: {1, 3, 4} exchanges pages 1 and 4 and leaves 3 in place.
    // Doing it again restores the order, so the method is its own undo.
    for (qsizetype first = 0, last = set.size() - 1; first < last; ++first, --last)
        m_master->exchangePageAtIndexWithPageAtIndex(set[first], set[last]);
    refreshLayouts();
}
