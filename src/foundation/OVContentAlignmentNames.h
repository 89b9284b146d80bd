#pragma once

#include <QStringList>

// The localized names of the content alignments offered by the page-sizing
// settings, indexed by alignment code 0 to 9 ("No" alignment first).
QStringList OVContentAlignmentNames();

// The three alignments offered when scaling keeps proportions.
QStringList OVProportionalContentAlignmentNames();

// The localized names of the ways a page fits its slot, indexed by fit code
// 0 to 5: none, proportional, stretched, width, height, percentage.
QStringList OVSlotFitNames();
