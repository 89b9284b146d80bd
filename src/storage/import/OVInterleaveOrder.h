#pragma once

#include <QList>

// One place in the page list an interleave leaves: a page of the document or
// of the source, by its index before the interleave.
struct OVInterleaveEntry
{
    bool fromSource = false;
    int index = 0;

    bool operator==(const OVInterleaveEntry &other) const = default;
};

// Where an interleave puts sourceCount source pages among documentCount
// document pages, cut into groups of groupSize (less than 1 counts as 1;
// only the last group can be short). The positions are the selected pages,
// or with fewer than two selected every page from the selected one (the first
// page when none is) to the last. A group goes after its position page when
// pages are selected, else before it; the groups fill the positions from the
// first, and those no position takes follow the last position's page and
// group as one block. Without document pages the source pages come in order.
QList<OVInterleaveEntry> OVInterleaveOrder(int documentCount, int sourceCount, QList<int> selection,
                                           int groupSize);

// The order of a scripted interleave by frequency: the first source page goes
// in at start, then one after every `frequency` document pages; once the
// document's pages run out the rest follow at the end.
QList<OVInterleaveEntry> OVFrequencyInterleaveOrder(int documentCount, int sourceCount, int start, int frequency);
