#include "storage/OVImpositionTemplateMatching.h"

#include "document/DocumentTestFixtures.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase
{
    const char *what;
    QString archivedName;
    int archivedSortID;
    QList<OVImpositionTemplateSummary> templates;
    int answer;
    int expectedMode;
    QStringList expectedButtons; // none when nothing is asked
};

constexpr int archivedMode = 7;
constexpr int importedMode = 9;

} // namespace

TEST(StorageTemplateMatching, theLastEqualLayoutDecidesAndTheUserIsAskedOnlyWhenNamesDifferOrNoneIsEqual)
{
    // Layouts are equal when rows and columns are.
    const OVImpositionTemplateSummary twoUp = grid(QStringLiteral("2-up"), 1, 2);
    const OVImpositionTemplateSummary single = grid(QStringLiteral("Single"), 1, 1);
    const OVImpositionTemplateSummary twoUpRenamed = grid(QStringLiteral("Two up"), 1, 2);
    const QStringList switchOrImport = {QStringLiteral("Switch"), QStringLiteral("Import template")};
    const QStringList importOrNot = {QStringLiteral("Import template"), QStringLiteral("Don't import template")};
    const QList<MatchCase> cases = {
        {"same name, same number", QStringLiteral("2-up"), 2, {single, twoUp}, 0, archivedMode, {}},
        {"same name, another number", QStringLiteral("2-up"), 5, {single, twoUp}, 0, 2, {}},
        {"last equal layout wins", QStringLiteral("2-up"), 3, {twoUpRenamed, single, twoUp}, 0, archivedMode, {}},
        {"another name, switch", QStringLiteral("2-up"), 2, {single, twoUpRenamed}, 0, 2, switchOrImport},
        {"another name, import", QStringLiteral("2-up"), 2, {single, twoUpRenamed}, 1, importedMode, switchOrImport},
        {"no equal, import", QStringLiteral("2-up"), 2, {single}, 0, importedMode, importOrNot},
        {"no equal, do not import", QStringLiteral("2-up"), 2, {single}, 1, 0, importOrNot},
        {"no templates at all", QStringLiteral("2-up"), 2, {}, 1, 0, importOrNot},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakeImposer imposer;
        imposer.templates = c.templates;
        AnsweringPrompt prompt;
        prompt.answer = c.answer;
        OVImpositionTemplateMatching::ArchivedTemplate archived{
            c.archivedName, c.archivedSortID, [](const OVImpositionTemplateSummary &candidate) {
                return candidate.rows == 1 && candidate.columns == 2;
            }};

        EXPECT_EQ(OVImpositionTemplateMatching::modeToApply(archived, archivedMode, imposer, prompt,
                                                            [] { return importedMode; }),
                  c.expectedMode);
        EXPECT_EQ(prompt.questions.size(), c.expectedButtons.isEmpty() ? 0 : 1);
        EXPECT_EQ(prompt.offeredButtons, c.expectedButtons);
    }
}
