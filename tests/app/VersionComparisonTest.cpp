/*
 * Runs a table of version pairs through compareVersions and checks the resulting order in both
 * directions. Missing components count as zero, so "2.0" equals "2", and the 30-digit pair needs a
 * comparison that does not overflow a 64-bit integer.
 */
#include "app/VersionComparison.h"

#include <QString>

#include <gtest/gtest.h>

TEST(VersionComparison, ComparesComponentByComponentAsNumbers)
{
    struct Case {
        const char *left;
        const char *right;
        std::strong_ordering order;
    };
    const Case cases[] = {
        {"10", "9", std::strong_ordering::greater},
        {"1.10", "1.9", std::strong_ordering::greater},
        {"1.9.9", "1.10", std::strong_ordering::less},
        {"2.0", "2", std::strong_ordering::equal},
        {"2.0.1", "2", std::strong_ordering::greater},
        {"1.02", "1.2", std::strong_ordering::equal},
        {"0.1.0\n", "0.1.0", std::strong_ordering::equal},
        {"123456789012345678901234567890", "123456789012345678901234567889", std::strong_ordering::greater},
        {"2b", "2", std::strong_ordering::greater},
        {"2b", "10", std::strong_ordering::less},
        {"", "0", std::strong_ordering::equal},
        {"", "0.0.1", std::strong_ordering::less},
    };
    for (const Case &c : cases) {
        const QString left = QString::fromLatin1(c.left);
        const QString right = QString::fromLatin1(c.right);
        EXPECT_TRUE(compareVersions(left, right) == c.order) << c.left << " vs " << c.right;
        // The operator <=> binds tighter than ==, so the right side is 0 <=> result, which turns
        // less into greater and keeps equal: the swapped call must give the mirrored order.
        EXPECT_TRUE(compareVersions(right, left) == 0 <=> compareVersions(left, right)) << c.right << " vs " << c.left;
    }
}
