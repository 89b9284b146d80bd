/*
 * Checks the binary property list writer by letting libplist read its output back. Trees are built
 * with libplist, written, parsed again and compared, mostly as XML text. Other tests look at the
 * stored object count, to prove that equal scalars are shared, and at lists large enough to need
 * wider references. Appending a node hands it to its parent, so only the root sits in a PlistNode.
 */
#include "platform/core/BinaryPropertyList.h"
#include "platform/core/ArchivePlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the text before freeing the buffer that libplist allocated. Comparing XML covers a whole
// tree at once, including types and nesting.
std::string xmlOf(plist_t node)
{
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    std::string text(xml ? xml : "", length);
    free(xml);
    return text;
}

// The tree libplist reads back from data; null when it reads none.
PlistNode readBack(const QByteArray &data)
{
    plist_t root = nullptr;
    plist_from_bin(data.constData(), uint32_t(data.size()), &root);
    return PlistNode(root);
}

// Reads the most significant byte first: 01 02 gives 1 * 256 + 2 = 258. The cast to uint8_t keeps
// a byte of 0x80 or more from being sign-extended over the bytes already read.
uint64_t bigEndian(const QByteArray &data, qsizetype at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | uint8_t(data[at + i]);
    return value;
}

// The format ends in a 32-byte trailer whose last 24 bytes are three 8-byte numbers, the object
// count being the first.
uint64_t objectCount(const QByteArray &data)
{
    return bigEndian(data, data.size() - 24, 8);
}

} // namespace

TEST(BinaryPropertyListTest, everyKindOfNodeReadsBackEqual)
{
    PlistNode root{plist_new_dict()};
    plist_t scalars = plist_new_array();
    // Past zero, the values need 1, 2, 4 and 8 bytes, so the different integer widths are
    // exercised.
    for (uint64_t value : {0ull, 200ull, 60000ull, 4000000000ull, 1ull << 40})
        plist_array_append_item(scalars, plist_new_uint(value));
    for (uint64_t value : {1ull, 300ull, 70000ull})
        plist_array_append_item(scalars, plist_new_uid(value));
    // 0.5 is exact as a 32-bit float and 0.1 is not, so narrowing the second would change it.
    plist_array_append_item(scalars, plist_new_real(0.5));
    plist_array_append_item(scalars, plist_new_real(0.1));
    plist_array_append_item(scalars, plist_new_bool(1));
    plist_array_append_item(scalars, plist_new_bool(0));
    plist_array_append_item(scalars, plist_new_date(600000000, 250000));
    plist_array_append_item(scalars, plist_new_data("", 0));
    // The length is explicit because the data starts with a zero byte; 32 takes in the literal's
    // own terminator.
    plist_array_append_item(scalars, plist_new_data("\0\1\2 and more than fifteen bytes", 32));
    plist_array_append_item(scalars, plist_new_string(""));
    plist_array_append_item(scalars, plist_new_string("a string longer than fifteen bytes"));
    // Text beyond ASCII is stored as UTF-16, where the last character takes two units.
    plist_array_append_item(scalars, plist_new_string("caf\xc3\xa9 \xf0\x9f\x98\x80"));
    plist_dict_set_item(root.get(), "scalars", scalars);
    plist_t many = plist_new_array(); // more than fifteen items, some in a dictionary of its own
    for (int i = 0; i < 20; ++i) {
        plist_t item = plist_new_dict();
        plist_dict_set_item(item, "index", plist_new_uint(uint64_t(i)));
        plist_dict_set_item(item, "\u00fcber", plist_new_string("same"));
        plist_array_append_item(many, item);
    }
    plist_dict_set_item(root.get(), "many", many);
    plist_dict_set_item(root.get(), "empty", plist_new_dict());

    const QByteArray data = BinaryPropertyList::write(root.get());
    ASSERT_TRUE(data.startsWith("bplist00"));
    const PlistNode back = readBack(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(xmlOf(back.get()), xmlOf(root.get()));
}

TEST(BinaryPropertyListTest, equalScalarsAreWrittenOnce)
{
    PlistNode root{plist_new_array()};
    for (int i = 0; i < 1000; ++i) {
        plist_t item = plist_new_dict();
        plist_dict_set_item(item, "$class", plist_new_uid(7));
        plist_dict_set_item(item, "name", plist_new_string("name"));
        plist_dict_set_item(item, "count", plist_new_uint(3));
        plist_dict_set_item(item, "bytes", plist_new_data("abc", 3));
        plist_array_append_item(root.get(), item);
    }
    const QByteArray data = BinaryPropertyList::write(root.get());
    // The array, its dictionaries, and once each: the keys, the UID, the
    // number and the data ("name" is a key and a value).
    EXPECT_EQ(objectCount(data), 1u + 1000u + 4u + 1u + 1u + 1u);
    const PlistNode back = readBack(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(xmlOf(back.get()), xmlOf(root.get()));
}

TEST(BinaryPropertyListTest, referencesWidenPastOneAndTwoBytes)
{
    // With the array itself these make 301 and 70001 objects, past the 255 and 65535 that one-byte
    // and two-byte references reach. The numbers all differ, so sharing cannot shrink the count.
    for (uint64_t count : {300ull, 70000ull}) {
        PlistNode root{plist_new_array()};
        for (uint64_t i = 0; i < count; ++i)
            plist_array_append_item(root.get(), plist_new_uint(i));
        const QByteArray data = BinaryPropertyList::write(root.get());
        const PlistNode back = readBack(data);
        ASSERT_TRUE(back) << count;
        ASSERT_EQ(plist_array_get_size(back.get()), count);
        uint64_t last = 0;
        plist_get_uint_val(plist_array_get_item(back.get(), uint32_t(count - 1)), &last);
        EXPECT_EQ(last, count - 1);
    }
}

TEST(BinaryPropertyListTest, negativeNumbersStoredAsUnsignedReadBack)
{
    PlistNode root{plist_new_array()};
    // The cast stores 2^64 - 5, which has the same bits as -5, so converting the value read back
    // to int64_t must give -5 again.
    plist_array_append_item(root.get(), plist_new_uint(uint64_t(-5)));
    const PlistNode back = readBack(BinaryPropertyList::write(root.get()));
    ASSERT_TRUE(back);
    uint64_t value = 0;
    plist_get_uint_val(plist_array_get_item(back.get(), 0), &value);
    EXPECT_EQ(int64_t(value), -5);
}
