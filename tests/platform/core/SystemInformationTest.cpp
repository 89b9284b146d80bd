/*
 * Checks that the system version counts as 10.6.8, that its text form agrees with its three
 * numbers, and that the full user name is trimmed text without commas.
 */
#include "platform/core/SystemInformation.h"

#include <gtest/gtest.h>

using namespace SystemInformation;

TEST(SystemInformationTest, everyVersionTestTakesItsNewestBranch)
{
    struct Case {
        int major, minor, bugFix;
        bool atLeast;
    };
    // 10.6.8 passes and 10.6.9 fails, which pins the version; 10.4.11 passes because the minor
    // number decides before the bug-fix number.
    const Case cases[] = {
        {10, 5, 0, true}, {10, 6, 0, true}, {10, 4, 11, true}, {9, 9, 9, true},
        {10, 5, 8, true}, {10, 6, 8, true}, {10, 6, 9, false}, {10, 7, 0, false}, {11, 0, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSystemVersionAtLeast(c.major, c.minor, c.bugFix), c.atLeast)
            << c.major << '.' << c.minor << '.' << c.bugFix;

    const SystemVersion v = systemVersion();
    EXPECT_EQ(productVersion(), QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.bugFix));
    EXPECT_EQ(productVersion().split(QLatin1Char('.')).size(), 3);
}

TEST(SystemInformationTest, fullUserNameIsOnePlainName)
{
    const QString name = fullUserName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.contains(QLatin1Char(',')));
    EXPECT_EQ(name, name.trimmed());
}
