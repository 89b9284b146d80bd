/*
 * Stores the page selection and derives new ones from it. Selections pass through
 * setSelectedPageIndexes, which checks them against the master's page count and then signals the
 * change; the alternating and inverting commands build a list, hand it over and redisplay if page
 * labels are showing.
 */
#include "document/OVSheetsCollection.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/NSMutableArray_Extensions.h"
#include "model/pages/OVPDFDocument.h"

OVSheetsCollection PDFOrvelDocument::sheets() const
{
    return OVSheetsCollection(m_imposed.get());
}

void PDFOrvelDocument::setSelectedPageIndexes(const QList<int> &indexes)
{
    m_selectedPageIndexes = OV_validIndexes(indexes, m_master->pageCount());
    emit m_signals.pageSelectionChanged();
}

// Only the last index is compared, which relies on the stored selection being in ascending order.
void PDFOrvelDocument::keepSelectionWithinPages()
{
    const int count = m_master->pageCount();
    if (!m_selectedPageIndexes.isEmpty() && m_selectedPageIndexes.last() >= count)
        setSelectedPageIndexes(m_selectedPageIndexes);
}

void PDFOrvelDocument::redisplayWhenShowingLabels()
{
    if (flag(OVPersistentFlag::PageLabelMode) != 0)
        setEditingViewNeedsDisplay();
}

void PDFOrvelDocument::selectAlternatingPages()
{
    const int count = m_master->pageCount();
    QList<int> selection = m_selectedPageIndexes;
    const int start = selection.isEmpty() ? 0 : selection.first();
    // A single selected page serves as the starting point: in 5 pages {2} grows to {2, 3, 4} and
    // ends as {2, 4}.
    if (selection.size() < 2) {
        selection.clear();
        for (int index = start; index < count; ++index)
            selection.append(index);
    }
    QList<int> alternate;
    for (qsizetype position = 0; position < selection.size(); position += 2)
        alternate.append(selection[position]);
    setSelectedPageIndexes(alternate);
    redisplayWhenShowingLabels();
}

void PDFOrvelDocument::invertPageSelection()
{
    QList<int> inverted;
    // With nothing selected the result is nothing, not the whole document.
    if (!m_selectedPageIndexes.isEmpty()) {
        for (int index = 0; index < m_master->pageCount(); ++index) {
            if (!m_selectedPageIndexes.contains(index))
                inverted.append(index);
        }
    }
    setSelectedPageIndexes(inverted);
    redisplayWhenShowingLabels();
}
