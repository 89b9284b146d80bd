#include "imposition/OVImpositionArchiveClasses.h"
#include "imposition/OVImpositionTemplate.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Filled once, on the first call, and then shared by the tests. The comma expression lets the
// registration run as the initialiser of a static, and the registry is declared before it, so it
// exists by then.
ArchiveClassRegistry &impositionRegistry()
{
    static ArchiveClassRegistry registry;
    static const bool registered = (OVRegisterImpositionArchiveClasses(registry), true);
    (void)registered;
    return registry;
}

// The result can be null when the bytes cannot be read as a template, so callers assert on it
// before they follow the pointer.
std::shared_ptr<OVImpositionTemplate> archivedAndRead(const std::shared_ptr<OVImpositionTemplate> &original)
{
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(original);
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVImpositionTemplate>(data, impositionRegistry());
}

// A template whose every field differs from a new one's.
std::shared_ptr<OVImpositionTemplate> everyFieldSet()
{
    auto full = std::make_shared<OVImpositionTemplate>(QStringLiteral("ID-1"), QStringLiteral("Full"));
    full->setSortID(3);
    // The grid comes first: 2 x 3 gives six slots, and each of the four lists below has six
    // entries. Changing the grid here means changing those lists too.
    full->setRows(2);
    full->setColumns(3);
    full->setPageSequenceFrontSide({12, 1, 0, 10, 3, 5});
    full->setPageSequenceBackSide({2, 11, 4, 9, 6, 8});
    full->setSlotCreepIndexesFrontSide({{1, 0}, {-1, 0}, {2, 1}, {0, 0}, {3, -2}, {1, 1}});
    full->setSlotCreepIndexesBackSide({{0, 1}, {0, -1}, {1, 2}, {2, 2}, {0, 0}, {5, 5}});
    OVImpositionSettings &s = full->settings;
    s.sheetSize = QSizeF(842, 595.5);
    s.sheetMarginsEven = QRectF(1, 2, 3, 4);
    s.sheetMarginsOdd = QRectF(5, 6, 7, 8);
    s.sheetThickness = 0.1f;
    s.suggestedSheetsPerSignature = 4;
    s.slotSizeMode = 1;
    s.fixedSlotSize = QSizeF(200.25, 300);
    s.contentFit = 5;
    s.contentScaling = QPointF(0.5, 0.75);
    s.columnGroupingBy = 2;
    s.rowGroupingBy = 1;
    s.horizontalInterGroupGutter = 18;
    s.verticalInterGroupGutter = 9.5f;
    s.alignmentWithinSlot = 7;
    s.cropBoxType = 2;
    s.cropBoxBounds = QRectF(9, 10, 11, 12);
    s.bleedBoxType = 1;
    s.bleedBoxBounds = QRectF(13, 14, 15, 16);
    s.trimBoxType = 2;
    s.trimBoxBounds = QRectF(17, 18, 19, 20);
    s.artBoxType = 1;
    s.artBoxBounds = QRectF(21, 22, 23, 24);
    s.displayBoxForDrawingPages = 3;
    s.pageFrameThickness = 0.5f;
    s.slotFrameThickness = 2;
    full->pageFrameColor = QColor(10, 20, 30);
    full->slotFrameColor = QColor(200, 100, 50, 128);
    // All flags are on because the equality test turns them off one at a time; a flag already off
    // would make no difference there.
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        full->setFlag(entry.flag, true);
    OVStepRepeatRule rule;
    rule.ruleType = OVStepRepeatRule::PageGroups;
    // The equality test changes the second range of this rule, so the rule needs two of them.
    rule.pageRanges = {{2, 0}, {3, 0}};
    rule.distributionAmount = 3;
    // The second rule has default values. It lets the equality test take a rule away while one is
    // left, and covers an archive with more than one rule.
    full->stepAndRepeatRules = {rule, OVStepRepeatRule()};
    return full;
}

// layoutIsEqualToTemplate leaves out name, IDs, the plate identifier flag and creep. They are
// compared here one by one, so a field that archiving loses does not go unnoticed.
void expectSameTemplate(const OVImpositionTemplate &a, const OVImpositionTemplate &b)
{
    EXPECT_TRUE(a.layoutIsEqualToTemplate(b));
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.uniqueID(), b.uniqueID());
    EXPECT_EQ(a.sortID(), b.sortID());
    EXPECT_EQ(a.flag(OVImpositionFlag::drawsCMYKPlateIdentifier), b.flag(OVImpositionFlag::drawsCMYKPlateIdentifier));
    EXPECT_EQ(a.slotCreepIndexesFrontSide(), b.slotCreepIndexesFrontSide());
    EXPECT_EQ(a.slotCreepIndexesBackSide(), b.slotCreepIndexesBackSide());
}

// Writes the keys an older version wrote, under the template's class name.
class OlderTemplateArchive : public ArchiveCoding
{
public:
    // Has to be set before the object is archived, as calling an empty std::function throws.
    std::function<void(KeyedArchiver &)> write;
    QStringList archiveClassNames() const override
    {
        return {QStringLiteral("OVImpositionTemplate"), QStringLiteral("NSObject")};
    }
    void encodeWithCoder(KeyedArchiver &coder) const override { write(coder); }
    // Does nothing because the bytes are read back as an OVImpositionTemplate and not as this
    // class.
    void initWithCoder(KeyedUnarchiver &) override {}
};

// Archives the keys that the callback writes and decodes them as a real template. Keys the
// callback leaves out are missing from the archive, which is how defaults for absent entries are
// tested.
std::shared_ptr<OVImpositionTemplate> readOlderArchive(std::function<void(KeyedArchiver &)> write)
{
    auto older = std::make_shared<OlderTemplateArchive>();
    older->write = std::move(write);
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(older);
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVImpositionTemplate>(data, impositionRegistry());
}

} // namespace

TEST(ImpositionTemplate, newTemplateHasOneSlotShowingTheFirstPage)
{
    const OVImpositionTemplate fresh;
    EXPECT_EQ(fresh.name(), QStringLiteral("New Imposition Template"));
    EXPECT_FALSE(fresh.uniqueID().isEmpty());
    // Each new template makes an ID of its own, so two of them can be in one library without a
    // clash.
    EXPECT_NE(fresh.uniqueID(), OVImpositionTemplate().uniqueID());
    EXPECT_EQ(fresh.rows(), 1u);
    EXPECT_EQ(fresh.columns(), 1u);
    EXPECT_EQ(fresh.pageSequenceFrontSide(), QList<int>{1});
    EXPECT_EQ(fresh.pageSequenceBackSide(), QList<int>{1});
    EXPECT_EQ(fresh.slotCreepIndexesFrontSide(), QList<OVIntegerPoint>{OVIntegerPoint()});
    EXPECT_EQ(fresh.slotCreepIndexesBackSide(), QList<OVIntegerPoint>{OVIntegerPoint()});
    EXPECT_EQ(fresh.settings.alignmentWithinSlot, 5);
    EXPECT_EQ(fresh.settings.displayBoxForDrawingPages, 0x7FFFFFFF);
    EXPECT_EQ(fresh.settings.contentScaling, QPointF(1, 1));
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        EXPECT_FALSE(fresh.flag(entry.flag)) << entry.archiveKey;
    EXPECT_TRUE(fresh.stepAndRepeatRules.isEmpty());
    // Both colours are optional, and either one being set would fail the test.
    EXPECT_FALSE(fresh.pageFrameColor || fresh.slotFrameColor);
}

// Entries keep their index in the list, not their place in the grid. The list is cut or filled
// with 0 at the end until it has rows times columns entries.
TEST(ImpositionTemplate, changingTheGridKeepsEntriesWhereTheyAre)
{
    struct Case {
        const char *what;
        unsigned rows, columns;
        QList<int> sequence;
        unsigned newRows, newColumns;
        QList<int> expected;
    };
    // In the first case the list 1, 2, 3, 4 stays as it is and gets two zeros; with three columns
    // page 3 thereby moves from the start of the second row to the end of the first. No rows means
    // no slots and an empty list. A million columns become 100, which leaves the 1 and 99 zeros.
    const Case cases[] = {
        {"2 x 2 at three columns", 2, 2, {1, 2, 3, 4}, 2, 3, {1, 2, 3, 4, 0, 0}},
        {"one more row", 1, 1, {1}, 2, 1, {1, 0}},
        {"one row fewer", 2, 1, {1, 7}, 1, 1, {1}},
        {"no rows, as step and repeat has", 2, 2, {1, 2, 3, 4}, 0, 2, {}},
        {"a million columns, cut to the maximum", 1, 1, {1}, 1, 1000000, QList<int>{1} + QList<int>(99, 0)},
    };
    for (const Case &c : cases) {
        OVImpositionTemplate imposition;
        // The starting grid is set before the sequence, so the sequence fits it exactly and what
        // happens afterwards is due to the new grid.
        imposition.setRows(c.rows);
        imposition.setColumns(c.columns);
        imposition.setPageSequenceFrontSide(c.sequence);
        imposition.setRows(c.newRows);
        imposition.setColumns(c.newColumns);
        EXPECT_EQ(imposition.pageSequenceFrontSide(), c.expected) << c.what;
        // The back sequence and both creep lists are resized along with the front sequence,
        // although the case has set none of them.
        EXPECT_EQ(imposition.pageSequenceBackSide().size(), c.expected.size()) << c.what;
        EXPECT_EQ(imposition.slotCreepIndexesFrontSide().size(), c.expected.size()) << c.what;
        EXPECT_EQ(imposition.slotCreepIndexesBackSide().size(), c.expected.size()) << c.what;
    }
}

TEST(ImpositionTemplate, shortListsAreFilledToOneEntryPerSlot)
{
    OVImpositionTemplate imposition;
    imposition.setRows(2);
    imposition.setColumns(2);
    // A list of one for four slots is filled up by the setter itself: 3 stays first and three
    // zeros follow.
    imposition.setPageSequenceBackSide({3});
    imposition.setSlotCreepIndexesFrontSide({{1, 1}});
    EXPECT_EQ(imposition.pageSequenceBackSide(), (QList<int>{3, 0, 0, 0}));
    EXPECT_EQ(imposition.slotCreepIndexesFrontSide(),
              (QList<OVIntegerPoint>{{1, 1}, {0, 0}, {0, 0}, {0, 0}}));
    // Setting the grid it already has leaves longer lists alone.
    imposition.setPageSequenceFrontSide({1, 2, 3, 4, 5});
    imposition.setColumns(2);
    EXPECT_EQ(imposition.pageSequenceFrontSide().size(), 5);
}

// A copy shares its unique ID with the source but none of its lists, so changes to nested rules
// and ranges stay in the copy.
TEST(ImpositionTemplate, aCopyKeepsTheIDAndOwnsItsRulesAndCreep)
{
    const auto original = everyFieldSet();
    const auto copy = original->copy();
    expectSameTemplate(*copy, *original);
    // Editing the copy, as the impositions editor does before Cancel, leaves
    // the original as it was.
    copy->stepAndRepeatRules[0].distributionAmount = 9;
    copy->stepAndRepeatRules[0].pageRanges[0].location = 5;
    copy->setSlotCreepIndexesFrontSide({{7, 7}});
    // 3, 2 and (1, 0) are the values that everyFieldSet gave the source.
    EXPECT_EQ(original->stepAndRepeatRules[0].distributionAmount, 3u);
    EXPECT_EQ(original->stepAndRepeatRules[0].pageRanges[0].location, 2);
    EXPECT_EQ(original->slotCreepIndexesFrontSide()[0], OVIntegerPoint(1, 0));
}

TEST(ImpositionTemplate, layoutEqualityIgnoresOnlyWhatDoesNotLayPagesOut)
{
    const auto base = everyFieldSet();
    using Change = std::function<void(OVImpositionTemplate &)>;
    // These changes must not count as a different layout. Anything added here also has to be
    // compared separately in expectSameTemplate, or the archive tests will not see it.
    const std::pair<const char *, Change> sameLayout[] = {
        {"name", [](auto &t) { t.setName(QStringLiteral("Other")); }},
        {"unique ID", [](auto &t) { t.resetUniqueID(); }},
        {"sort ID", [](auto &t) { t.setSortID(9); }},
        {"plate identifier", [](auto &t) { t.setFlag(OVImpositionFlag::drawsCMYKPlateIdentifier, false); }},
        {"creep", [](auto &t) { t.setSlotCreepIndexesBackSide(QList<OVIntegerPoint>(6)); }},
    };
    for (const auto &[what, change] : sameLayout) {
        // A new copy for each case keeps the changes apart; otherwise an earlier difference could
        // hide that a later one is ignored.
        const auto other = base->copy();
        change(*other);
        EXPECT_TRUE(base->layoutIsEqualToTemplate(*other)) << what;
    }
    // One change for each part outside the two tables. The NaN case matters because NaN is neither
    // less nor greater than any number: a comparison built on those two alone would take it as
    // equal to 18.
    const std::pair<const char *, Change> otherLayout[] = {
        {"rows", [](auto &t) { t.setRows(1); }},
        {"columns", [](auto &t) { t.setColumns(2); }},
        {"front sequence", [](auto &t) { t.setPageSequenceFrontSide({1, 12, 0, 10, 3, 5}); }},
        {"back sequence", [](auto &t) { t.setPageSequenceBackSide({11, 2, 4, 9, 6, 8}); }},
        {"page frame colour missing", [](auto &t) { t.pageFrameColor.reset(); }},
        {"slot frame colour", [](auto &t) { t.slotFrameColor = QColor(Qt::red); }},
        {"one rule fewer", [](auto &t) { t.stepAndRepeatRules.removeLast(); }},
        {"a rule's range", [](auto &t) { t.stepAndRepeatRules[0].pageRanges[1].length = 1; }},
        {"a NaN gutter", [](auto &t) { t.settings.horizontalInterGroupGutter = std::nanf(""); }},
    };
    for (const auto &[what, change] : otherLayout) {
        const auto other = base->copy();
        change(*other);
        EXPECT_FALSE(base->layoutIsEqualToTemplate(*other)) << what;
    }
    // Every setting and every other flag counts.
    for (const OVImpositionSettingKeys &entry : OVImpositionSettingTable) {
        const auto other = base->copy();
        // The table holds member pointers of several types in a variant, and the visitor is
        // compiled once for each type. This way a setting added to the table is tested without a
        // line of its own.
        std::visit(
            [&](auto member) {
                auto &value = other->settings.*member;
                using Value = std::decay_t<decltype(value)>;
                // Sizes and rectangles go back to their default value, which is a change because
                // everyFieldSet gives them others. A new setting of these types left at its
                // default there would stay equal and fail below. The point gets (9, 9), and
                // numbers go up by one.
                if constexpr (std::is_same_v<Value, QSizeF> || std::is_same_v<Value, QRectF>)
                    value = Value();
                else if constexpr (std::is_same_v<Value, QPointF>)
                    value = QPointF(9, 9);
                else
                    value = value + 1;
            },
            entry.member);
        EXPECT_FALSE(base->layoutIsEqualToTemplate(*other)) << entry.archiveKey;
    }
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable) {
        // The plate identifier is the one flag in the table that layout equality ignores; it is
        // covered among the changes above that keep the layout.
        if (entry.flag == OVImpositionFlag::drawsCMYKPlateIdentifier)
            continue;
        const auto other = base->copy();
        other->setFlag(entry.flag, false);
        EXPECT_FALSE(base->layoutIsEqualToTemplate(*other)) << entry.archiveKey;
    }
    // Both frame colours missing on both sides is equal.
    OVImpositionTemplate plain;
    EXPECT_TRUE(plain.layoutIsEqualToTemplate(OVImpositionTemplate()));
}

TEST(ImpositionTemplate, slotOfAPageCountsColumnsFirst)
{
    OVImpositionTemplate imposition;
    imposition.setColumns(3);
    imposition.setRows(2);
    imposition.setPageSequenceFrontSide({0, 0, 0, 5, 0, 0});
    // The 5 is at index 3. With three columns that is column 3 % 3 = 0 and row 3 / 3 = 1, and the
    // point holds the column as x and the row as y.
    EXPECT_EQ(imposition.slotIndexForPageIndex(5), QPoint(0, 1));
    // A page that is in no slot gives no value, which a caller has to tell apart from the first
    // slot at (0, 0).
    EXPECT_EQ(imposition.slotIndexForPageIndex(7), std::nullopt);
}

TEST(ImpositionTemplate, archiveKeepsEveryField)
{
    const auto original = everyFieldSet();
    const auto decoded = archivedAndRead(original);
    ASSERT_NE(decoded, nullptr);
    expectSameTemplate(*decoded, *original);
    EXPECT_EQ(decoded->stepAndRepeatRules, original->stepAndRepeatRules);

    const auto fresh = archivedAndRead(std::make_shared<OVImpositionTemplate>());
    ASSERT_NE(fresh, nullptr);
    // A new template's ID differs each time, so the expected one is built with the decoded ID and
    // name, and the other fields are compared with their defaults.
    expectSameTemplate(*fresh, OVImpositionTemplate(fresh->uniqueID(), fresh->name()));
}

// Amounts are read in two ways, from an archive and from a dictionary, and both have to agree.
// Values from 0 up to the largest int come back unchanged, and a negative one becomes 0.
TEST(ImpositionTemplate, repeatAmountsFromFilesAndArchivesAreKeptAsWritten)
{
    const unsigned most = OVStepRepeatRule::MaximumDistributionAmount;
    struct AmountCase
    {
        int stored;
        unsigned read;
    };
    for (const AmountCase &c :
         {AmountCase{2147483647, 2147483647u}, AmountCase{-1, 0}, AmountCase{int(most), most}, AmountCase{12, 12}}) {
        SCOPED_TRACE(c.stored);
        OVStepRepeatRule rule;
        // For -1 the conversion gives 4294967295 in memory. It still has to come back from the
        // archive as 0 and not as that huge amount.
        rule.distributionAmount = unsigned(c.stored);
        auto imposition = std::make_shared<OVImpositionTemplate>();
        imposition->stepAndRepeatRules = {rule};
        const auto decoded = archivedAndRead(imposition);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->stepAndRepeatRules.value(0).distributionAmount, c.read);
        QVariantMap dictionary = rule.dictionary();
        // Puts the signed number over the one the rule wrote, so that the dictionary holds -1
        // itself, as a file might.
        dictionary.insert(QStringLiteral("distributionAmount"), c.stored);
        EXPECT_EQ(OVStepRepeatRule::fromDictionary(dictionary).distributionAmount, c.read);
    }
}

// An archive with few and older keys still has to give a whole template: the older keys set the
// flags that replaced them, short or absent lists are filled to the grid, and numbers that are too
// large are cut.
TEST(ImpositionTemplate, olderArchivesReadTheirKeysAndGetWholeLists)
{
    const auto older = readOlderArchive([](KeyedArchiver &coder) {
        coder.encodeBoolForKey(true, QStringLiteral("drawsCenterMarks"));
        coder.encodeBoolForKey(true, QStringLiteral("forcesInnerMarks"));
        coder.encodeIntForKey(2, QStringLiteral("rows"));
        coder.encodeIntForKey(2, QStringLiteral("columns"));
        coder.encodeObjectForKey(QVariantList{4, 1}, QStringLiteral("pageSequenceFrontSide"));
        coder.encodeIntForKey(2000000, QStringLiteral("suggestedSheetsPerSignature"));
    });
    ASSERT_NE(older, nullptr);
    // One older key stands for two flags: drawsCenterMarks turns on the centre marks of bleed and
    // trim, and forcesInnerMarks does so for the inner marks.
    EXPECT_TRUE(older->flag(OVImpositionFlag::drawsCenterBleedMarks));
    EXPECT_TRUE(older->flag(OVImpositionFlag::drawsCenterTrimMarks));
    EXPECT_TRUE(older->flag(OVImpositionFlag::forcesInnerBleedMarks));
    EXPECT_TRUE(older->flag(OVImpositionFlag::forcesInnerTrimMarks));
    EXPECT_EQ(older->pageSequenceFrontSide(), (QList<int>{4, 1, 0, 0}));
    // An absent sequence becomes four empty slots. It does not keep the 1 with which a new
    // template starts.
    EXPECT_EQ(older->pageSequenceBackSide(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(older->slotCreepIndexesBackSide().size(), 4);
    EXPECT_EQ(older->settings.suggestedSheetsPerSignature, OVImpositionTemplate::MaximumSheetsPerSignature);

    // The single flags of a newer archive are not cleared by a missing older key.
    const auto newer = readOlderArchive([](KeyedArchiver &coder) {
        coder.encodeBoolForKey(true, QStringLiteral("forcesInnerTrimMarks"));
        // The column count is cut to the maximum before the lists are filled, so the sequence gets
        // one entry for each of the columns left and not a million.
        coder.encodeIntForKey(1000000, QStringLiteral("columns"));
        coder.encodeIntForKey(1, QStringLiteral("rows"));
    });
    ASSERT_NE(newer, nullptr);
    EXPECT_FALSE(newer->flag(OVImpositionFlag::forcesInnerBleedMarks));
    EXPECT_TRUE(newer->flag(OVImpositionFlag::forcesInnerTrimMarks));
    EXPECT_EQ(newer->columns(), OVImpositionTemplate::MaximumGridDimension);
    EXPECT_EQ(newer->pageSequenceFrontSide().size(), qsizetype(OVImpositionTemplate::MaximumGridDimension));
}

TEST(StepRepeatRule, archiveKeepsRangesAndARuleWithoutRangesHasNone)
{
    // Copies the rule into a shared pointer, as the archiver takes its root object that way; the
    // rule given stays as it was.
    const auto roundTrip = [](const OVStepRepeatRule &rule) {
        const QByteArray data = KeyedArchiver::archivedDataWithRootObject(std::make_shared<OVStepRepeatRule>(rule));
        return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVStepRepeatRule>(data, impositionRegistry());
    };
    OVStepRepeatRule rule;
    rule.pageRanges = {{1, 2}, {7, 0}};
    rule.distributionType = OVStepRepeatRule::FillSheets;
    rule.distributionAmount = 4;
    const auto decoded = roundTrip(rule);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(*decoded, rule);
    const auto empty = roundTrip(OVStepRepeatRule());
    ASSERT_NE(empty, nullptr);
    // A rule without ranges comes back without any: neither an empty range nor some default one is
    // added when it is read.
    EXPECT_TRUE(empty->pageRanges.isEmpty());
}

TEST(StepRepeatRule, onlyRangesCanFillSheets)
{
    struct Case {
        int ruleType, distributionType;
        bool valid;
    };
    // Rule types 0 to 2 are known, and all three work with distribution type 0. Distribution type
    // 1 goes with rule type 0 alone, so {0, 1} is valid while {1, 1} and {2, 1} are not. Numbers
    // outside these, such as rule type 3 or -1 or distribution type 2, can come from a file and
    // make the rule invalid.
    for (const Case &c : {Case{0, 0, true}, Case{1, 0, true}, Case{2, 0, true}, Case{0, 1, true}, Case{1, 1, false},
                          Case{2, 1, false}, Case{3, 0, false}, Case{-1, 0, false}, Case{0, 2, false}}) {
        OVStepRepeatRule rule;
        rule.ruleType = c.ruleType;
        rule.distributionType = c.distributionType;
        EXPECT_EQ(rule.isValid(), c.valid) << c.ruleType << " " << c.distributionType;
    }
}
