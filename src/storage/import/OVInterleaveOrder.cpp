/*
 * Works out page orders as plain lists of indexes, without touching a page. The grouped order
 * first decides which page takes which group, then walks the document's pages once and writes each
 * page with its group beside it. The frequency order starts from the document's pages and inserts
 * the source pages one at a time into the growing list.
 */
#include "storage/import/OVInterleaveOrder.h"

#include <algorithm>
#include <map>

namespace {

void appendSource(QList<OVInterleaveEntry> &order, int from, int to)
{
    for (int index = from; index < to; ++index)
        order.append({true, index});
}

} // namespace

QList<OVInterleaveEntry> OVInterleaveOrder(int documentCount, int sourceCount, QList<int> selection,
                                           int groupSize)
{
    const int group = std::max(1, groupSize);
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    selection.removeIf([documentCount](int index) { return index < 0 || index >= documentCount; });

    QList<int> positions = selection;
    // A single selected page is only a starting point: with 5 pages and index 2 selected, the
    // positions are 2, 3 and 4.
    if (selection.size() < 2) {
        positions.clear();
        for (int index = selection.isEmpty() ? 0 : selection.first(); index < documentCount; ++index)
            positions.append(index);
    }
    const bool groupsFollow = !selection.isEmpty();
    // Rounded up so that a short last group counts: 7 source pages in groups of 3 make 3 groups.
    // With 2 positions, 2 groups are served and surplusStart is 6, leaving the source page at
    // index 6 as surplus.
    const int groupCount = (sourceCount + group - 1) / group;
    const int served = std::min(int(positions.size()), groupCount);
    std::map<int, int> groupAtPage;
    for (int position = 0; position < served; ++position)
        groupAtPage[positions[position]] = position;
    const int lastPosition = positions.isEmpty() ? -1 : positions.last();
    const int surplusStart = std::min(sourceCount, served * group);

    QList<OVInterleaveEntry> order;
    for (int page = 0; page < documentCount; ++page) {
        const auto found = groupAtPage.find(page);
        const int from = found == groupAtPage.end() ? 0 : found->second * group;
        const int to = found == groupAtPage.end() ? 0 : std::min(sourceCount, from + group);
        if (!groupsFollow)
            appendSource(order, from, to);
        order.append({false, page});
        if (groupsFollow)
            appendSource(order, from, to);
        if (page == lastPosition)
            appendSource(order, surplusStart, sourceCount);
    }
    // There are no positions only when the document has no pages, so the loop above has added
    // nothing.
    if (lastPosition < 0)
        appendSource(order, 0, sourceCount);
    return order;
}

QList<OVInterleaveEntry> OVFrequencyInterleaveOrder(int documentCount, int sourceCount, int start, int frequency)
{
    QList<OVInterleaveEntry> order;
    for (int index = 0; index < documentCount; ++index)
        order.append({false, index});
    qsizetype at = std::clamp(qsizetype(start), qsizetype(0), order.size());
    for (int index = 0; index < sourceCount; ++index) {
        order.insert(at, {true, index});
        // The step counts the page just inserted plus `frequency` document pages. With 4 document
        // pages, start 1 and frequency 2, source pages go in at 1 and 4, then at 6, the end, where
        // the cap below holds the place.
        at = at + 1 < order.size() ? at + 1 + std::max(0, frequency) : at + 1;
        at = std::min(at, order.size());
    }
    return order;
}
