/*
 * Tests the row of widgets that edits one step and repeat rule of a template. RuleRow builds a
 * template with two rules and a row for the second; the tests type or choose in the row's widgets,
 * then compare the rule in the template with what the widgets show. Text that cannot be read must
 * leave the rule as it was, while a valid edit goes straight into the template.
 */
#include "imposition/OVImpositionTemplate.h"
#include "imposition/editor/OVStepRepeatRuleRow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Holds the template and the row under test together. A default rule sits in front of the edited
// one, so a row that ignored its index and wrote to the first rule would be noticed.
struct RuleRow {
    explicit RuleRow(int ruleType, QList<OVPageRange> ranges = {}, int distributionType = 0, unsigned amount = 1)
    {
        OVStepRepeatRule rule;
        rule.ruleType = ruleType;
        rule.pageRanges = std::move(ranges);
        rule.distributionType = distributionType;
        rule.distributionAmount = amount;
        imposition->stepAndRepeatRules = {OVStepRepeatRule(), rule};
        row = std::make_unique<OVStepRepeatRuleRow>(imposition, 1);
    }

    // Looks the rule up in the template at each call, so it reflects the latest edit.
    const OVStepRepeatRule &rule() const { return imposition->stepAndRepeatRules[1]; }
    QLineEdit *tokens() const { return row->findChild<QLineEdit *>("pageRangesField"); }
    QComboBox *popUp(const char *name) const { return row->findChild<QComboBox *>(name); }
    QString unit() const { return row->findChild<QLabel *>("distributionUnitLabel")->text(); }

    void typeTokens(const QString &text) const
    {
        tokens()->selectAll();
        // Typing an empty text presses no keys, so the selected old text has to be deleted first;
        // otherwise the case of an emptied field would test nothing.
        QTest::keyClick(tokens(), Qt::Key_Backspace);
        QTest::keyClicks(tokens(), text);
        QTest::keyClick(tokens(), Qt::Key_Return);
    }

    void choose(const char *name, int index) const
    {
        popUp(name)->setCurrentIndex(index);
        // As Qt emits activated for the user's choices but not for setCurrentIndex, it is sent by
        // hand.
        emit popUp(name)->activated(index);
    }

    std::shared_ptr<OVImpositionTemplate> imposition = std::make_shared<OVImpositionTemplate>();
    std::unique_ptr<OVStepRepeatRuleRow> row;
};

} // namespace

TEST(StepRepeatRuleRow, TypedPageRangesAreCheckedEachAndWrittenIntoTheRule)
{
    // The rule starts with this range, so a refused text can be told from one that cleared the
    // list.
    const QList<OVPageRange> kept{{2, 0}};
    // A range is its first page and the number of pages after it: "5-9" is {5, 4}. Type 1 takes
    // single pages, so the same text gives {5, 0}, and it takes two of them at most. Semicolon,
    // slash and bar separate like a comma, and the field is rewritten in one form. One bad part
    // refuses the whole text: "7, 9-3" does not store the 7 either.
    const struct {
        int ruleType;
        QString typed;
        QList<OVPageRange> ranges; // kept when the text is refused
        QString shown;             // the typed text stays when refused
        bool refused;
    } cases[] = {
        {0, "5-9", {{5, 4}}, "5-9", false},
        {1, "5-9", {{5, 0}}, "5", false},
        {0, "1-2; 7/8|3", {{1, 1}, {7, 0}, {8, 0}, {3, 0}}, "1-2, 7, 8, 3", false},
        {0, "4--6", {{4, 2}}, "4-6", false},
        {0, "5-5", {{5, 0}}, "5", false},
        {0, "", {}, "", false},
        {0, "0", kept, "0", true},
        {0, "5-4", kept, "5-4", true},
        {0, "5-3", kept, "5-3", true},
        {0, "7, 9-3", kept, "7, 9-3", true},
        {0, "a", kept, "a", true},
        {0, "3x", kept, "3x", true},
        {0, "99999999999", kept, "99999999999", true},
        {1, "2, 3", {{2, 0}, {3, 0}}, "2, 3", false},
        {1, "2, 3, 4", kept, "2, 3, 4", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1: \"%2\"").arg(c.ruleType).arg(c.typed).toStdString());
        RuleRow row(c.ruleType, kept);
        row.typeTokens(c.typed);
        EXPECT_EQ(row.rule().pageRanges, c.ranges);
        EXPECT_EQ(row.tokens()->text(), c.shown);
        EXPECT_EQ(row.tokens()->property("refused").toBool(), c.refused);
        EXPECT_EQ(row.tokens()->toolTip().isEmpty(), !c.refused) << "the reason is given";
        EXPECT_TRUE(row.imposition->stepAndRepeatRules[0].pageRanges.isEmpty()) << "another rule is untouched";
    }
}

TEST(StepRepeatRuleRow, ARuleShowsItsRangesAndAFixedTextIsTakenAgain)
{
    RuleRow row(0, {{3, 4}, {9, 0}});
    EXPECT_EQ(row.tokens()->text(), "3-7, 9");
    row.typeTokens("5-4");
    EXPECT_TRUE(row.tokens()->property("refused").toBool());
    // A valid text must clear the mark left by the refused one, not just store its range.
    row.typeTokens("5-6");
    EXPECT_FALSE(row.tokens()->property("refused").toBool());
    EXPECT_EQ(row.rule().pageRanges, (QList<OVPageRange>{{5, 1}}));
}

TEST(StepRepeatRuleRow, ChangingTheTypeClearsTheRangesAndSuitsTheDistribution)
{
    // Each rule starts with distribution 1. Going to type 1 or 2 puts it back to 0, since entry 1
    // is not offered there; going to type 0 keeps it. Type 2 locks the page ranges as well.
    const struct {
        int from, to;
        int distribution;
        bool tokensEnabled;
        bool fillEnabled;
    } cases[] = {
        {0, 1, 0, true, false},
        {0, 2, 0, false, false},
        {1, 0, 1, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.from).arg(c.to).toStdString());
        RuleRow row(c.from, {{2, 1}}, 1, 3);
        row.choose("ruleTypePopUp", c.to);
        EXPECT_EQ(row.rule().ruleType, c.to);
        EXPECT_TRUE(row.rule().pageRanges.isEmpty());
        EXPECT_EQ(row.rule().distributionType, c.distribution);
        EXPECT_EQ(row.popUp("distributionTypePopUp")->currentIndex(), c.distribution);
        EXPECT_TRUE(row.tokens()->text().isEmpty());
        EXPECT_EQ(row.tokens()->isEnabled(), c.tokensEnabled);
        // A QComboBox uses a QStandardItemModel unless given another, and an entry's enabled state
        // can be read from its item.
        auto *items = qobject_cast<QStandardItemModel *>(row.popUp("distributionTypePopUp")->model());
        EXPECT_EQ(items->item(1)->isEnabled(), c.fillEnabled) << "filling sheets is for page ranges";
    }
}

TEST(StepRepeatRuleRow, TheAmountsUnitFollowsTheDistributionAndTheTypedAmount)
{
    const struct {
        int distribution;
        int amount;
        const char *unit;
    } cases[] = {{1, 1, "sheet"}, {1, 3, "sheets"}, {0, 1, "times"}, {0, 3, "times"}};
    for (const auto &c : cases) {
        // Starts at 7, so the typed 1 and 3 are both real changes.
        RuleRow row(0, {{1, 0}}, 0, 7);
        row.choose("distributionTypePopUp", c.distribution);
        auto *amount = row.row->findChild<QSpinBox *>("distributionAmountField");
        amount->selectAll();
        // No Return follows: the unit and the rule have to keep up with the typing. For
        // distribution 0 the unit is "times" even for 1; only the sheets have a singular.
        QTest::keyClicks(amount, QString::number(c.amount));
        EXPECT_EQ(row.unit(), c.unit) << "while typing";
        EXPECT_EQ(row.rule().distributionAmount, unsigned(c.amount));
        EXPECT_EQ(row.rule().distributionType, c.distribution);
    }
}
