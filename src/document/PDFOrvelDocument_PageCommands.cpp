/*
 * Changes single pages of the master document and registers the opposite change first. Insertion
 * registers a removal, while move, rotation and display box register a call to themselves with
 * swapped, negated or old values, so running the undo also registers the redo. Changes to page
 * order or rotation end in relayoutEditingView.
 */
#include "document/OVEditingView.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManagerUndoableSet.h"

// The sheets are imposed again before the signal goes out, so that receivers lay out against the
// new sheets. Without an imposed document only the signal is sent.
void PDFOrvelDocument::relayoutEditingView()
{
    if (m_imposed)
        m_imposed->imposeMaster();
    emit editingViewNeedsLayout();
}

void PDFOrvelDocument::undoableInsertPageAtIndex(const std::shared_ptr<OVPDFPage> &page, int index)
{
    // A page listed twice would be one page at two places: changed in one,
    // changed in both, and removed from both at once.
    if (!page || index < 0 || index > m_master->pageCount() || m_master->indexForPage(page.get()) >= 0)
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this), [this, index] { undoableRemovePageAtIndex(index); });
    m_master->insertPageAtIndex(page, index);
    relayoutEditingView();
}

void PDFOrvelDocument::undoableRemovePageAtIndex(int index)
{
    removePagesCascade(*this, {index});
    relayoutEditingView();
}

// The target index counts places after the page has been taken out, which makes the swapped call
// an exact inverse. In A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A B C D
// again.
void PDFOrvelDocument::undoableMovePageFromIndexToIndex(int from, int to)
{
    const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(from);
    if (!page || from == to || to < 0 || to >= m_master->pageCount())
        return;
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, from, to] { undoableMovePageFromIndexToIndex(to, from); });
    m_master->removePageAtIndex(from);
    m_master->insertPageAtIndex(page, to);
    relayoutEditingView();
}

void PDFOrvelDocument::undoableRotatePageBy(const std::shared_ptr<OVPDFPage> &page, int degrees)
{
    if (!page)
        return;
    // The page itself is captured and not its index, so the undo finds it even if it has moved
    // since.
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, page, degrees] { undoableRotatePageBy(page, -degrees); });
    page->setRotation(page->rotation() + degrees);
    relayoutEditingView();
    postObjectAttributesChangedNotification(QVariant::fromValue(page));
}

void PDFOrvelDocument::undoableSwitchDisplayBox(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page)
{
    // Has to be read before setDisplayBox, because the undo action carries the old box.
    const PDFDisplayBox old = m_master->displayBox();
    m_undoManager.registerUndo(static_cast<QObject *>(this),
                               [this, old, page] { undoableSwitchDisplayBox(old, page); });
    m_master->setDisplayBox(box);
    if (m_imposed)
        m_imposedDisplayBox = box;
    setEditingViewNeedsDisplay();
    if (m_editingView && page)
        m_editingView->goToPage(page);
}

void PDFOrvelDocument::undoableSetSourceNameOfPage(const QString &name, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undoManager, page, &OVPDFPage::sourceName, &OVPDFPage::setSourceName, name);
}

void PDFOrvelDocument::undoableSetLabelOfPage(const QString &label, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undoManager, page, &OVPDFPage::privateLabel, &OVPDFPage::setLabel, label);
}
