#pragma once

#include <QList>
#include <QStringList>

// The choices of a list or combo box field after rows of its choices table
// were dragged and dropped above another row. The dragged rows land as one
// block, the last dragged row first, where the drop pointed: the drop row
// less the dragged rows above it. Found by position, never by text, so that
// choices that read alike and drops onto a dragged row still land where
// dropped, and the result always holds every choice once.
struct OVChoiceRowsMove {
    QStringList choices;
    int blockStart = 0;  // the first row of the moved block
    int blockLength = 0; // its rows

    // rows: the dragged rows, in any order; those outside choices are left
    // out. dropRow: the row dropped above, choices' size (or more) for the
    // end, 0 for a negative one.
    static OVChoiceRowsMove move(const QStringList &choices, QList<int> rows, int dropRow);
};
