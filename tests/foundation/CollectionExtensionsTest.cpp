/*
 * Checks three container helpers: key lookup in Qt maps and hashes, insertion of several elements
 * at a list index, and deep copying of lists of shared pointers. The two structs tell the copy
 * paths apart: Plain has no copy method, while WithCopy has one that leaves its trace in the id.
 */
#include "foundation/NSDictionaryAdditions.h"
#include "foundation/NSMutableArray_Extensions.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

struct Plain {
    int value = 0;
};

// Knows what a copy of it must not share: its id.
struct WithCopy {
    int id = 0;
    std::shared_ptr<WithCopy> copy() const { return std::make_shared<WithCopy>(WithCopy{id + 100}); }
};

} // namespace

TEST(DictionaryHasKey, FindsKeysEvenWithEmptyValues)
{
    const QVariantMap properties = {{"name", QVariant()}, {"size", 3}};
    EXPECT_TRUE(OV_hasKey(properties, QStringLiteral("name")));
    EXPECT_TRUE(OV_hasKey(properties, QStringLiteral("size")));
    EXPECT_FALSE(OV_hasKey(properties, QStringLiteral("Name")));
    EXPECT_FALSE(OV_hasKey(QVariantHash(), QStringLiteral("name")));
}

TEST(InsertObjects, InsertsInOrderAtTheIndex)
{
    QList<int> list = {1, 2, 3};
    OV_insertObjectsFromArrayAtIndex(list, {7, 8}, 1);
    EXPECT_EQ(list, QList<int>({1, 7, 8, 2, 3}));
    // An index equal to the size is valid and appends; the next test shows that one past it is
    // refused.
    OV_insertObjectsFromArrayAtIndex(list, {9}, list.size());
    EXPECT_EQ(list, QList<int>({1, 7, 8, 2, 3, 9}));
    OV_insertObjectsFromArrayAtIndex(list, {}, 0);
    EXPECT_EQ(list.size(), 6);
}

TEST(InsertObjects, RefusesAnIndexBeyondTheEnd)
{
    QList<int> list = {1, 2};
    EXPECT_THROW(OV_insertObjectsFromArrayAtIndex(list, {5}, 3), std::out_of_range);
    EXPECT_THROW(OV_insertObjectsFromArrayAtIndex(list, {5}, -1), std::out_of_range);
    // A refused call must leave the list as it was, so no element may be added before the index is
    // checked.
    EXPECT_EQ(list, QList<int>({1, 2}));
}

TEST(DeepCopy, CopiesEachElementInOrder)
{
    const QList<std::shared_ptr<Plain>> plain = {std::make_shared<Plain>(Plain{1}), std::make_shared<Plain>(Plain{2})};
    const auto copies = OV_deepCopy(plain);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_NE(copies[0], plain[0]);
    EXPECT_EQ(copies[1]->value, 2);
    copies[0]->value = 5;
    EXPECT_EQ(plain[0]->value, 1);

    const auto own = OV_deepCopy(QList<std::shared_ptr<WithCopy>>{std::make_shared<WithCopy>(WithCopy{1})});
    // Id 1 becomes 101 only through WithCopy::copy(); plain copy construction would give 1.
    EXPECT_EQ(own[0]->id, 101);
    EXPECT_TRUE(OV_deepCopy(QList<std::shared_ptr<Plain>>()).isEmpty());
}
