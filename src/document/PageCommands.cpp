/*
 * Edits the master document's pages so that the edits can be undone, and runs the page actions on
 * the selection. Inserting, moving and rotating check their input, register the inverse, then
 * change the master and have the editing view laid out again. Rotating, renaming and relabelling a
 * selection open a named undo step and call the single-page commands inside it, while reversing
 * hands the whole list to the pages collection.
 */
#include "document/PageCommands.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPageRelabelling.h"
#include "document/OVPagesCollection.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManagerUndoableSet.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <algorithm>

namespace {

// The turn of a page menu item's tag.
int pageTurnForTag(int tag)
{
    switch (tag) {
    case 1: return 90;
    case 2: return -90;
    case 3: return 180;
    default: return 0;
    }
}

} // namespace

OVPDFDocument &PageCommands::master() const
{
    return m_pages.masterPDFDocument();
}

// The index may equal the page count, which appends: with three pages, 3 is accepted and 4 is not.
// Refused input changes nothing and registers no undo.
void PageCommands::undoableInsertPageAtIndex(const std::shared_ptr<OVPDFPage> &page, int index)
{
    // A page listed twice would be one page at two places: changed in one,
    // changed in both, and removed from both at once.
    if (!page || index < 0 || index > master().pageCount() || master().indexForPage(page.get()) >= 0)
        return;
    // The inverse names the page by index. That holds because undo runs newest first, so later
    // changes have been taken back by then.
    m_undo.registerUndo([this, index] { undoableRemovePageAtIndex(index); });
    master().insertPageAtIndex(page, index);
    m_view.relayoutEditingView();
}

void PageCommands::undoableRemovePageAtIndex(int index)
{
    removePagesCascade(m_pages, {index});
    m_view.relayoutEditingView();
}

void PageCommands::undoableMovePageFromIndexToIndex(int from, int to)
{
    const std::shared_ptr<OVPDFPage> page = master().orvelPageAtIndex(from);
    // The upper bound is strict, unlike for inserting, since the page leaves its old place before
    // it takes the new one.
    if (!page || from == to || to < 0 || to >= master().pageCount())
        return;
    m_undo.registerUndo([this, from, to] { undoableMovePageFromIndexToIndex(to, from); });
    master().removePageAtIndex(from);
    // The target index counts places after the removal, so swapping the two indexes is an exact
    // inverse. With A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 restores it.
    master().insertPageAtIndex(page, to);
    m_view.relayoutEditingView();
}

void PageCommands::undoableRotatePageBy(const std::shared_ptr<OVPDFPage> &page, int degrees)
{
    if (!page)
        return;
    // Holds the page itself, not its index, so the right page is turned back wherever it stands.
    // The opposite turn registers its own inverse in the same way, which gives redo.
    m_undo.registerUndo([this, page, degrees] { undoableRotatePageBy(page, -degrees); });
    page->setRotation(page->rotation() + degrees);
    m_view.relayoutEditingView();
    m_view.postObjectAttributesChangedNotification(QVariant::fromValue(page));
}

void PageCommands::undoableSetSourceNameOfPage(const QString &name, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undo.undoManager(), page, &OVPDFPage::sourceName, &OVPDFPage::setSourceName, name);
}

void PageCommands::undoableSetLabelOfPage(const QString &label, const std::shared_ptr<OVPDFPage> &page)
{
    if (page)
        undoableSet(m_undo.undoManager(), page, &OVPDFPage::privateLabel, &OVPDFPage::setLabel, label);
}

void PageCommands::rotatePages(int tag)
{
    const int degrees = pageTurnForTag(tag);
    rotateSelectedPagesBy(degrees, tr("Rotate page by %1 degrees").arg(degrees),
                          tr("Rotate pages by %1 degrees").arg(degrees));
}

void PageCommands::rotatePagesLeft()
{
    rotateSelectedPagesBy(-90, tr("Rotate page left"), tr("Rotate pages left"));
}

void PageCommands::rotatePagesRight()
{
    rotateSelectedPagesBy(90, tr("Rotate page right"), tr("Rotate pages right"));
}

void PageCommands::rotateSelectedPagesBy(int degrees, const QString &singularName, const QString &pluralName)
{
    const QList<int> &selected = m_pages.selectedPageIndexes();
    // The plural name also serves an empty selection. The step stays open until the method
    // returns, so the turns registered below fall inside it.
    OVNamedUndoStep step(m_undo.undoManager(), selected.size() == 1 ? singularName : pluralName);
    rotatePagesWithIndexesDegrees(selected, float(degrees));
}

void PageCommands::rotatePagesWithIndexesDegrees(const QList<int> &indexes, float degrees)
{
    // Sorted in a copy, so the caller's list keeps its order while the pages are turned in
    // document order.
    QList<int> ascending = indexes;
    std::sort(ascending.begin(), ascending.end());
    for (const int index : ascending) {
        if (const std::shared_ptr<OVPDFPage> page = master().orvelPageAtIndex(index))
            undoableRotatePageBy(page, int(degrees));
    }
}

void PageCommands::reverseSelectedPages()
{
    OVNamedUndoStep step(m_undo.undoManager(), tr("Reverse Selected Pages"));
    undoableReversePagesWithIndexes(m_pages.selectedPageIndexes());
}

void PageCommands::undoableReversePagesWithIndexes(const QList<int> &indexes)
{
    // The same indexes serve as the inverse because they name places, not pages: if 1, 3 and 4
    // hold B, D and E, one run leaves E, D, B there and the next puts B, D, E back.
    m_undo.registerUndo([this, indexes] { undoableReversePagesWithIndexes(indexes); });
    // Still in the order of indexes at this point; reverseOrderOfPagesInArray does the reversing.
    QList<std::shared_ptr<PDFPage>> reversed;
    for (const int index : indexes) {
        if (const std::shared_ptr<PDFPage> page = master().pageAtIndex(index))
            reversed.append(page);
    }
    m_pages.pages().reverseOrderOfPagesInArray(reversed);
    // Selects the places again, not the pages that moved, and does so on undo too.
    m_pages.setSelectedPageIndexes(indexes);
}

void PageCommands::renameSourceNames(const QString &name)
{
    const QList<int> &selected = m_pages.selectedPageIndexes();
    OVNamedUndoStep step(m_undo.undoManager(), selected.size() == 1 ? tr("Rename source") : tr("Rename sources"));
    for (const int index : selected) {
        if (const std::shared_ptr<OVPDFPage> page = master().orvelPageAtIndex(index))
            undoableSetSourceNameOfPage(name, page);
    }
}

void PageCommands::relabelPages(const OVPageRelabelling &relabelling)
{
    const QList<int> &selected = m_pages.selectedPageIndexes();
    OVNamedUndoStep step(m_undo.undoManager(), selected.size() == 1 ? tr("Relabel page") : tr("Relabel pages"));
    // One label for each selected index, matched by position below. If an index has no page, its
    // label goes unused and the later pages keep theirs.
    const QStringList labels = relabelling.labels(int(selected.size()));
    for (qsizetype position = 0; position < selected.size(); ++position) {
        if (const std::shared_ptr<OVPDFPage> page = master().orvelPageAtIndex(selected[position]))
            undoableSetLabelOfPage(labels[position], page);
    }
    // Once after the loop, not for each page.
    m_view.redisplayWhenShowingLabels();
}

QList<std::shared_ptr<PDFAnnotationLink>> PageCommands::collectLinksDestinedToPage(const PDFPage &page) const
{
    QList<std::shared_ptr<PDFAnnotationLink>> links;
    for (int index = 0; index < master().pageCount(); ++index) {
        // Goes through annotations(), so pages that have not read theirs yet do so now.
        for (const auto &annotation : master().pageAtIndex(index)->annotations()) {
            if (annotation->kind() != PDFAnnotation::Kind::Link)
                continue;
            auto link = std::static_pointer_cast<PDFAnnotationLink>(annotation);
            // Compared by identity: a link to a copy of the page does not count, nor does one
            // whose destination has no page.
            if (link->destination() && link->destination()->page().get() == &page)
                links.append(std::move(link));
        }
    }
    return links;
}
