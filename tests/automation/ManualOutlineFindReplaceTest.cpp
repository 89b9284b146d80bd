/*
 * Replaces a word throughout the reference manual's outline, numbering the replacements, and then
 * takes it all back with one undo. The expected number of matches comes from qpdf reading the same
 * file, so it does not depend on the program's own outline code. The fixture skips the test when
 * the manual is absent.
 */
#include "AutomationFixtures.h"
#include "ManualDocumentTest.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVOutlineFindReplace.h"
#include "document/PDFOutline_Extensions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The reference manual and its outline of 1426 items.
class ManualOutlineFindReplace : public ManualDocumentTest
{
protected:
    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

};

// Counts items, not occurrences: a title holding the word twice adds one. The match is
// case-sensitive, and an item without "kids" gives an empty array, which ends the recursion.
int titlesHolding(const QJsonArray &items, const QString &word)
{
    int count = 0;
    for (const auto &item : items) {
        const QJsonObject object = item.toObject();
        count += object.value(QStringLiteral("title")).toString().contains(word);
        count += titlesHolding(object.value(QStringLiteral("kids")).toArray(), word);
    }
    return count;
}

TEST_F(ManualOutlineFindReplace, replaceAllNumbersEveryMatchingItemOfTheOutlineAndOneUndoRestoresThem)
{
    const auto json = ExternalPDFTools::run(QStringLiteral("qpdf"),
                                            {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"),
                                             QStringLiteral("%in")},
                                            fileBytes());
    ASSERT_EQ(json.exitCode, 0);
    const int expected = titlesHolding(
        QJsonDocument::fromJson(json.output.toUtf8()).object().value(QStringLiteral("outlines")).toArray(),
        QStringLiteral("package"));
    // Without a match, the later comparisons would pass with zero on both sides.
    ASSERT_GT(expected, 0);
    const auto root = master().outlineRoot();
    const QStringList before = outlineLabels(root);
    ASSERT_EQ(before.size(), 1426);
    OVOutlineFindReplace panel;
    panel.setDocument(held.automationParts(), nullptr);
    const auto outcome = panel.replaceAll({QStringLiteral("package"), QStringLiteral("library $[1,1]")});
    EXPECT_EQ(outcome.status, QStringLiteral("Replaced matches in %1 outlines.").arg(expected));
    int numbered = 0;
    for (auto item = nextOutline(*root); item; item = nextOutline(*item))
        numbered += item->label().contains(QStringLiteral("library %1").arg(numbered + 1));
    EXPECT_EQ(numbered, expected);
    held.undo().undoManager().undo();
    EXPECT_EQ(outlineLabels(root), before);
}

} // namespace
