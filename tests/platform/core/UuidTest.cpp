/*
 * Draws a hundred identifiers from uuidString(), holding each to the braceless upper-case
 * 8-4-4-4-12 form, and relies on the set's final size to expose a repeat.
 */
#include "platform/core/Uuid.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(UuidTest, givesFreshUpperCaseIdentifiersWithoutBraces)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString id = uuidString();
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100);
}
