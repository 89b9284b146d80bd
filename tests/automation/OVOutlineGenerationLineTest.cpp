/*
 * Checks how a line of a table of contents is turned into a label and a target page. The fixture
 * holds a context of special terms, pages and page labels, and a line is read against it either
 * alone or through the parser, which also lets a line take its page from the lines after it. Tests
 * change the context before they read a line, since the result depends on it. The last test stands
 * apart and checks where a heading is located within the text of a page.
 */
#include "AutomationFixtures.h"

#include "automation/OVOutlineGenerationLine.h"
#include "automation/OVOutlineGenerator.h"
#include "automation/OVOutlineLineParser.h"
#include "automation/OVPageLabelLookup.h"
#include "model/pages/OVPermissiveTextSearch.h"
#include "platform/pdf/PDFPageText.h"

#include <gtest/gtest.h>

namespace {

// Lines read from the first page of a document of 13 pages labelled i, 1 to
// 12: the label k is the page of index k.
class OutlineLine : public ::testing::Test
{
protected:
    OutlineLine()
        : made(QList<Page>(13, pageSaying("text")),
               {"i", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})
    {
        // The default terms pass through the same filter that drops terms which are no valid
        // pattern.
        context.terms = OVOutlineGenerationContext::usableTerms(OVOutlineGenerationSpecialTerm::defaultTerms());
        for (int index = 0; index < made.master().pageCount(); ++index)
            context.pages.append(made.page(index));
        context.setLabels(OVPageLabelLookup::labels(made.master()));
    }

    // All lines share one page and one rectangle, so differences between the results come from the
    // text and the context alone.
    QList<OVOutlineLineSource> sources(const QStringList &texts)
    {
        QList<OVOutlineLineSource> lines;
        for (const QString &text : texts)
            lines.append({made.page(0), 0, text, QRectF(100, 700, 200, 12)});
        return lines;
    }
    OVOutlineGenerationLine line(const QString &text) { return {sources({text}).first(), context}; }
    // Unlike line(), this reads the texts together, so a line without a page can be given that of
    // a later one.
    QList<OVOutlineGenerationLine> parsed(const QStringList &texts)
    {
        return OVOutlineLineParser(sources(texts), context).parsedLines();
    }

    AutomationDocument made;
    OVOutlineGenerationContext context;
};

TEST_F(OutlineLine, cleaningTurnsBreaksAndLeadersIntoSingleSpaces)
{
    // The second leader is one full stop longer than the first, and that one is left in front of
    // the 5. The single full stop in "1.1" is no leader and stays. Both kinds of raised dot are
    // treated as leaders.
    const std::pair<QString, QString> cases[] = {
        {"Introduction........5", "Introduction 5"},
        {"Introduction.........5", "Introduction .5"},
        {"a\nb\rc\vd\fe", "a b c d e"},
        {QString::fromUtf8("Intro\u00b7\u00b7\u00b7 5 \u0387 6"), "Intro 5 6"},
        {"1.1 Scope", "1.1 Scope"},
    };
    for (const auto &[raw, cleaned] : cases)
        EXPECT_EQ(OVOutlineGenerationLine::cleanedCandidate(raw), cleaned) << raw.toStdString();
}

TEST_F(OutlineLine, aLineGivesItsLabelAndThePageItNames)
{
    struct Case {
        const char *text;
        int location;
        const char *label;
        int page; // -1: none
        const char *pageLabel;
    };
    // Location 0 looks for the page at the end of the line, 1 at its start, and 2 not at all, so
    // "Introduction 5" stays whole. A reference may be kept without a page, as with 99. For ".7"
    // the page is found as 7 while the label keeps its full stop. A tab parts words but a no-break
    // space does not, so there the whole text serves as label and as reference.
    const Case cases[] = {
        {"Introduction ........ 5", 0, "Introduction", 5, "5"},
        {"Introduction ......... 5", 0, "Introduction", 5, "5"},
        {"5 Introduction", 1, "Introduction", 5, "5"},
        {"Introduction 5", 2, "Introduction 5", -1, ""},
        {"Results 99", 0, "Results 99", -1, "99"},
        {"Results .7", 0, "Results", 7, ".7"},
        {"Results 7!", 0, "Results", 7, "7"},
        {"Methods... 12", 0, "Methods", 12, "12"},
        // Full stops of the text itself stay; only a leader's leave.
        {".bincode ......... 5", 0, ".bincode", 5, "5"},
        {".Device 5", 0, ".Device", 5, "5"},
        {"Notes on .Rprofile. 6", 0, "Notes on .Rprofile.", 6, "6"},
        {"5 ......... .First", 1, ".First", 5, "5"},
        {"Results\t7", 0, "Results", 7, "7"},
        {"Results\u00a07", 0, "Results\u00a07", -1, "Results\u00a07"},
        {"Table of Contents", 0, "Table of Contents", -1, "i"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.text);
        // Must be set before the line is read, as the line takes it from the context.
        context.pageIndexLocation = each.location;
        const OVOutlineGenerationLine parsed = line(QString::fromUtf8(each.text));
        EXPECT_EQ(parsed.outlineLabelText(), each.label);
        EXPECT_EQ(parsed.targetPage(), each.page < 0 ? nullptr : made.page(each.page));
        EXPECT_EQ(parsed.targetPageLabel(), each.pageLabel);
    }
}

// Labels shared by pages, and references with full stops in front or an
// exclamation mark behind, lead to the first page whose label they match
// once as much is taken off as the earlier pages made fail.
TEST_F(OutlineLine, aReferenceLeadsToTheFirstPageItsLabelMatches)
{
    // "Text .5" leads to page 1 although page 4 is labelled exactly ".5", because page 1 matches
    // earlier once the full stop is off. In the same way "Text ..7" passes page 6, labelled "..7",
    // and ends at page 7: by then the full stops have been taken off.
    context.setLabels({"a", "5", "x", "5", ".5", "b", "..7", "7", "", "", "", "", ""});
    const std::pair<const char *, int> cases[] = {
        {"Text 5", 1},   {"Text .5", 1}, {"Text ..5", 1}, {"Text x!", 2},  {"Text a!", 0},
        {"Text 5!!", -1}, {"Text b", 5},  {"Text ..7", 7}, {"Text ...7", 7}, {"Text c", -1},
    };
    for (const auto &[text, page] : cases) {
        SCOPED_TRACE(text);
        const OVOutlineGenerationLine parsed = line(QString::fromUtf8(text));
        EXPECT_EQ(parsed.targetPage(), page < 0 ? nullptr : made.page(page));
    }
}

TEST_F(OutlineLine, aLineOfTheTermAloneTakesThePageOfTheNextAndJoinsIt)
{
    const QList<OVOutlineGenerationLine> lines = parsed({"Chapter", "1 Beginnings 12"});
    // A copy, because appendLine changes the line it is called on and the parsed list is const.
    OVOutlineGenerationLine chapter = lines[0];
    EXPECT_EQ(chapter.outlineLabelText(), "Chapter");
    // The label 12 is borrowed from the next line, but the page itself stays unset until that line
    // is appended.
    EXPECT_EQ(chapter.targetPageLabel(), "12");
    EXPECT_EQ(chapter.targetPage(), nullptr);

    chapter.appendLine(lines[1]);
    EXPECT_EQ(chapter.outlineLabelText(), "Chapter 1 Beginnings");
    EXPECT_EQ(chapter.targetPage(), made.page(12));
    EXPECT_EQ(chapter.rawLine(), "Chapter 1 Beginnings 12");
}

// Under the default terms a chapter line that ends in a page number leads
// there; one without leads where the next line with a page does, however
// many lines without one come between.
TEST_F(OutlineLine, aChapterLineLeadsToThePageItEndsWithElseToTheNextLinesPage)
{
    // Chapters 3 and 4 both have no number and both take "9" from Overview, so the search passes
    // over chapter 4. They get the label only; their target page stays null. The word Chapter is
    // dropped from each label.
    const QList<OVOutlineGenerationLine> lines =
        parsed({"Chapter 1 Topic A ..... 2", "Chapter 2 Topic B ......... 3", "Chapter 3 Aims", "Chapter 4 Means",
                "Overview 9", "Chapter 5 Close 11"});
    const struct {
        const char *label;
        int page; // -1: none
        const char *pageLabel;
    } expected[] = {
        {"1 Topic A", 2, "2"}, {"2 Topic B", 3, "3"}, {"3 Aims", -1, "9"},
        {"4 Means", -1, "9"},  {"Overview", 9, "9"},  {"5 Close", 11, "11"},
    };
    // Stops the test before the loop could read past the end of the expected values.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (int index = 0; index < lines.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(lines[index].outlineLabelText(), expected[index].label);
        EXPECT_EQ(lines[index].targetPage(), expected[index].page < 0 ? nullptr : made.page(expected[index].page));
        EXPECT_EQ(lines[index].targetPageLabel(), expected[index].pageLabel);
    }
}

TEST_F(OutlineLine, termsAreRecognisedByTheLongestMatch)
{
    auto term = [](const char *text, bool matchCase) {
        auto made = std::make_shared<OVOutlineGenerationSpecialTerm>();
        made->string = QString::fromUtf8(text);
        made->matchCase = matchCase;
        return std::shared_ptr<const OVOutlineGenerationSpecialTerm>(made);
    };
    const OVOutlineGenerationContext::Terms terms{term("Part", true), term("Part I+", true), term("appendix", false)};
    struct Case {
        const char *text;
        int style;
        int term; // -1: none
    };
    // "Part II" matches both "Part" and "Part I+"; the second covers more text and wins although
    // it stands later in the list. Style 0 wants the term at the start of the line, while style 1
    // accepts it behind a leading number.
    const Case cases[] = {
        {"Part II Methods 4", 0, 1},
        {"Part Methods 4", 0, 0},
        {"part Methods 4", 0, -1},
        {"APPENDIX A 40", 0, 2},
        {"3 Part II Methods", 0, -1},
        {"3 Part II Methods", 1, 1},
    };
    for (const Case &each : cases) {
        const auto found = OVOutlineGenerationLine::specialTermInString(QString::fromUtf8(each.text), terms, each.style);
        // Compares pointers: the term returned has to be the very object from the list.
        EXPECT_EQ(found, each.term < 0 ? nullptr : terms[each.term]) << each.text << " style " << each.style;
    }
}

TEST_F(OutlineLine, aTermThatIsNoPatternIsNeverUsed)
{
    auto broken = std::make_shared<OVOutlineGenerationSpecialTerm>();
    // An unclosed group, which does not compile as a regular expression.
    broken->string = QStringLiteral("(a");
    EXPECT_FALSE(broken->isValidPattern());
    auto empty = std::make_shared<OVOutlineGenerationSpecialTerm>();
    EXPECT_FALSE(empty->isValidPattern());
    context.terms = OVOutlineGenerationContext::usableTerms({broken, empty});
    EXPECT_TRUE(context.terms.isEmpty());
    // With no terms left, the text of the broken one is ordinary text: only the 5 is taken off the
    // end.
    EXPECT_EQ(line("(a Introduction 5").outlineLabelText(), "(a Introduction");
}

TEST_F(OutlineLine, theNumberingLevelCountsTheFullStopsOfTheFirstWord)
{
    // Each full stop in the first word counts, even one at its end, so "2." gives level 1. In
    // "Scope 1.2" the first word has none.
    const std::pair<const char *, int> cases[] = {{"1 Scope", 0}, {"1.1 Scope", 1}, {"1.1.1 Scope", 2},
                                                  {"2. Scope", 1}, {"Scope 1.2", 0}};
    for (const auto &[text, level] : cases)
        EXPECT_EQ(line(QString::fromUtf8(text)).textNumberingLevel(), level) << text;
}

TEST(OutlineHeadingPoint, aHeadingIsFoundAsWrittenWhateverPatternCharactersItHolds)
{
    // Each character has a box 5 wide and 10 high. The point lies 4 left of the first character
    // found and 4 above its box: "(a?)" begins at x 40, which gives 36, and 100 + 10 + 4 gives
    // 114. Case is ignored, and "[a" is simply not found, where a pattern would be malformed.
    const PDFPageText text({{QStringLiteral("Sizes"), {QRectF(10, 100, 5, 10), QRectF(15, 100, 5, 10),
                                                        QRectF(20, 100, 5, 10), QRectF(25, 100, 5, 10),
                                                        QRectF(30, 100, 5, 10)}, true, false},
                            {QStringLiteral("(a?)"), {QRectF(40, 100, 5, 10), QRectF(45, 100, 5, 10),
                                                       QRectF(50, 100, 5, 10), QRectF(55, 100, 5, 10)}, false, true}});
    const struct {
        const char *sought;
        std::optional<QPointF> point;
    } cases[] = {
        {"(a?)", QPointF(36, 114)},
        {"Sizes (a?)", QPointF(6, 114)},
        {"sizes (A?)", QPointF(6, 114)},
        {"[a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &each : cases)
        EXPECT_EQ(OVOutlineGenerator::pointOfText(text, OVPermissiveTextSearch(text.string()), QString::fromUtf8(each.sought)), each.point) << each.sought;
}

} // namespace
