/*
 * Runs a table of cases through the choice of an imposition template for a document whose archive
 * brought its own, here a grid of 1 by 2. A case gives the archived template's name and number,
 * the templates already in the library and the button to press; FakeImposer and AnsweringPrompt
 * stand in for library and user. The choice comes back as a mode number and, for an import, the
 * archived template itself. Each case then checks the choice, that the library is unchanged and
 * what was asked.
 */
#include "storage/OVImpositionTemplateMatching.h"

#include "document/DocumentTestFixtures.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase
{
    const char *what;
    QString archivedName;
    int archivedSortID;
    QList<std::shared_ptr<OVImpositionTemplate>> templates;
    // Index of the button the prompt presses: with Switch and Import template offered, 0 switches
    // and 1 imports. It has no effect where nothing is asked.
    int answer;
    // Counted from 1 in the case's templates: with single and twoUp there, an equal 2-up gives 2.
    // If name and number agree as well, archivedMode comes back instead.
    int expectedMode;
    QStringList expectedButtons; // none when nothing is asked
};

constexpr int archivedMode = 7;
// The archived template is to be imported, once the package has opened.
constexpr int imported = -1;

} // namespace

TEST(StorageTemplateMatching, theLastEqualLayoutDecidesAndTheUserIsAskedOnlyWhenNamesDifferOrNoneIsEqual)
{
    const auto twoUp = grid(QStringLiteral("2-up"), 1, 2);
    const auto single = grid(QStringLiteral("Single"), 1, 1);
    const auto twoUpRenamed = grid(QStringLiteral("Two up"), 1, 2);
    const auto twoUpOtherGutter = grid(QStringLiteral("2-up"), 1, 2);
    twoUpOtherGutter->settings.horizontalInterGroupGutter = 18;
    const QStringList switchOrImport = {QStringLiteral("Switch"), QStringLiteral("Import template")};
    const QStringList importOrNot = {QStringLiteral("Import template"), QStringLiteral("Don't import template")};
    const QList<MatchCase> cases = {
        {"same name, same number", QStringLiteral("2-up"), 2, {single, twoUp}, 0, archivedMode, {}},
        {"same name, another number", QStringLiteral("2-up"), 5, {single, twoUp}, 0, 2, {}},
        {"last equal layout wins", QStringLiteral("2-up"), 3, {twoUpRenamed, single, twoUp}, 0, archivedMode, {}},
        {"another name, switch", QStringLiteral("2-up"), 2, {single, twoUpRenamed}, 0, 2, switchOrImport},
        {"another name, import", QStringLiteral("2-up"), 2, {single, twoUpRenamed}, 1, imported, switchOrImport},
        {"no equal, import", QStringLiteral("2-up"), 2, {single}, 0, imported, importOrNot},
        {"same grid, other gutter", QStringLiteral("2-up"), 2, {single, twoUpOtherGutter}, 0, imported, importOrNot},
        {"no equal, do not import", QStringLiteral("2-up"), 2, {single}, 1, 0, importOrNot},
        {"no templates at all", QStringLiteral("2-up"), 2, {}, 1, 0, importOrNot},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakeImposer imposer;
        imposer.templates = c.templates;
        AnsweringPrompt prompt;
        prompt.answer = c.answer;
        const auto archived = grid(c.archivedName, 1, 2);
        archived->setSortID(unsigned(c.archivedSortID));

        const OVImpositionTemplateMatching::Choice choice =
            OVImpositionTemplateMatching::choose(archived, archivedMode, imposer, prompt);
        // An import leaves the mode at 0, just as declining does, so choice.imported is what tells
        // the two apart.
        EXPECT_EQ(choice.mode, c.expectedMode == imported ? 0 : c.expectedMode);
        EXPECT_EQ(choice.imported, c.expectedMode == imported ? archived : nullptr);
        // Nothing reaches the library while the package is still being read.
        EXPECT_EQ(imposer.templates, c.templates);
        EXPECT_EQ(prompt.questions.size(), c.expectedButtons.isEmpty() ? 0 : 1);
        EXPECT_EQ(prompt.offeredButtons, c.expectedButtons);
    }
}
