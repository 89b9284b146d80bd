/*
 * Reorders a list of choices by cutting out the dragged rows from the bottom up, so that the row
 * numbers still to be cut stay valid, and putting them back as one block.
 */
#include "inspectors/OVChoiceRowsMove.h"

#include <algorithm>

OVChoiceRowsMove OVChoiceRowsMove::move(const QStringList &choices, QList<int> rows, int dropRow)
{
    const int count = int(choices.size());
    rows.removeIf([count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int drop = std::clamp(dropRow, 0, count);

    OVChoiceRowsMove result;
    result.choices = choices;
    QStringList block;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        block.append(choices[*row]);
        result.choices.removeAt(*row);
    }
    // With choices A B C D E, rows 1 and 3 and drop row 4, both rows lie above the drop, so the
    // block D B starts at 4 - 2 = 2, giving A C D B E.
    const auto above = std::lower_bound(rows.cbegin(), rows.cend(), drop);
    result.blockStart = drop - int(above - rows.cbegin());
    result.blockLength = int(block.size());
    for (int i = 0; i < block.size(); ++i)
        result.choices.insert(result.blockStart + i, block[i]);
    return result;
}
