#include "inspectors/OVChoiceRowsMove.h"

#include <gtest/gtest.h>

// Dragged rows land as one block, the last dragged first, above the row
// dropped on, found by position: choices that read alike and drops onto a
// dragged row land where dropped, and every choice stays once.
TEST(OVChoiceRowsMove, LandsWhereDroppedByPosition)
{
    const struct {
        QStringList choices;
        QList<int> rows;
        int dropRow;
        QStringList moved;
        int blockStart;
    } cases[] = {
        {{"a", "b", "c", "d"}, {0, 1}, 4, {"c", "d", "b", "a"}, 2},
        {{"a", "b", "c", "d"}, {1, 0}, 99, {"c", "d", "b", "a"}, 2},
        {{"a", "b", "c", "d"}, {3}, 0, {"d", "a", "b", "c"}, 0},
        {{"a", "b", "c", "d"}, {3}, -1, {"d", "a", "b", "c"}, 0},
        {{"a", "b", "c", "d"}, {0, 2}, 2, {"b", "c", "a", "d"}, 1},
        // Above the second "x", not the first one that reads the same.
        {{"x", "y", "x"}, {1}, 2, {"x", "y", "x"}, 1},
        {{"x", "y", "x", "z"}, {3}, 2, {"x", "y", "z", "x"}, 2},
        // Dropped onto a dragged row: the block stays about where it was.
        {{"a", "b", "c", "d"}, {1, 2}, 2, {"a", "c", "b", "d"}, 1},
        {{"a", "b", "c"}, {0, 1, 2}, 1, {"c", "b", "a"}, 0},
        // Rows outside the list are no rows.
        {{"a", "b"}, {5, -1, 0}, 2, {"b", "a"}, 1},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(testing::Message() << test.choices.join(',').toStdString() << " drop " << test.dropRow);
        const OVChoiceRowsMove move = OVChoiceRowsMove::move(test.choices, test.rows, test.dropRow);
        EXPECT_EQ(move.choices, test.moved);
        EXPECT_EQ(move.blockStart, test.blockStart);
        QStringList sorted = move.choices, original = test.choices;
        sorted.sort();
        original.sort();
        EXPECT_EQ(sorted, original);
    }
}
