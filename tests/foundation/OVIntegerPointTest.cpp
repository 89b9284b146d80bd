/*
 * Exercises an integer point through its text form, its copies and a keyed archive round trip.
 * Points compare by value, so the copy and archive tests check both coordinates at once.
 */
#include "foundation/OVIntegerPoint.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <gtest/gtest.h>

TEST(IntegerPoint, ReadsAndWritesItsStringForm)
{
    struct Case {
        const char *text;
        qint32 x;
        qint32 y;
    };
    // A coordinate that is missing or unreadable becomes 0 and leaves the other alone: "{7}" gives
    // (7, 0) and "{a, 5}" gives (0, 5).
    for (const Case &c : {Case{"{2, 3}", 2, 3}, Case{"{ 4 , -2 }", 4, -2}, Case{"{0,0}", 0, 0},
                          Case{"{7}", 7, 0}, Case{"", 0, 0}, Case{"{a, 5}", 0, 5}}) {
        const OVIntegerPoint point{QString::fromUtf8(c.text)};
        EXPECT_EQ(point.x(), c.x) << c.text;
        EXPECT_EQ(point.y(), c.y) << c.text;
    }
    EXPECT_EQ(OVIntegerPoint(QStringLiteral("{ 4 , -2 }")).string(), QStringLiteral("{4, -2}"));
    // The minimum is written as a subtraction because 2147483648 does not fit in a 32-bit int
    // before the minus applies.
    EXPECT_EQ(OVIntegerPoint(-2147483647 - 1, 2147483647).description(), QStringLiteral("{-2147483648, 2147483647}"));
}

TEST(IntegerPoint, CopiesAreIndependent)
{
    const auto original = std::make_shared<OVIntegerPoint>(1, 2);
    const auto copy = original->copy();
    // Changing the copy would show up in the original if they shared state.
    copy->setX(9);
    EXPECT_EQ(*original, OVIntegerPoint(1, 2));
    EXPECT_EQ(*copy, OVIntegerPoint(9, 2));
}

TEST(IntegerPoint, ArchivesItsCoordinates)
{
    ArchiveClassRegistry registry;
    registry.registerClass<OVIntegerPoint>(QStringLiteral("OVIntegerPoint"));
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(std::make_shared<OVIntegerPoint>(3, -4));
    const auto decoded = KeyedUnarchiver::unarchiveObjectOfClassWithData<OVIntegerPoint>(data, registry);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(*decoded, OVIntegerPoint(3, -4));
}
