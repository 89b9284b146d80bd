/*
 * Searches plain strings and the text of a small generated PDF, and checks which characters the
 * returned range selects. The table of cases runs through one parameterized test that cuts the
 * range out of the text and compares it. Two page tests then build a PDF in memory, search it, and
 * hand the range to the function that turns it into a point on the page.
 */
#include "model/pages/OVPDFPage_TextSearch.h"
#include "foundation/OVNotFound.h"
#include "platform/pdf/PDFPage.h"
#include "support/OpenedDocument.h"
#include "support/TextPdfBuilder.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// A location of OVNotFound as the search range means no limit: the whole text is searched.
constexpr PDFTextRange whole{OVNotFound, 0};

struct SearchCase {
    const char *name;
    QString text;
    QString needle;
    PDFTextRange range;
    bool caseSensitive;
    bool permissive;
    QString found; // the characters of text the answer selects; null for none
    // At -1 the start goes unchecked. Cases with a repeated word set it: "alpha" stands at 0 and
    // 11, and comparing the characters alone could not tell which was selected.
    int location = -1;
};

class OVPDFPageTextSearchCases : public testing::TestWithParam<SearchCase> {};

} // namespace

TEST_P(OVPDFPageTextSearchCases, SelectsTheMatchedCharactersOfTheText)
{
    const SearchCase &c = GetParam();
    const PDFTextRange range =
        rangeOfStringInTextInRangeCaseSensitivePermissive(c.text, c.needle, c.range, c.caseSensitive, c.permissive);
    // A null string marks a failed search, so the test stops before OVNotFound could be used as an
    // index into the text.
    if (c.found.isNull()) {
        EXPECT_EQ(range.location, OVNotFound);
        return;
    }
    ASSERT_NE(range.location, OVNotFound);
    EXPECT_EQ(c.text.mid(range.location, range.length), c.found);
    if (c.location >= 0) {
        EXPECT_EQ(range.location, c.location);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OVPDFPageTextSearch, OVPDFPageTextSearchCases,
    testing::Values(
        SearchCase{"IgnoresCase", "Hello World", "world", whole, false, false, "World"},
        SearchCase{"KeepsCase", "Hello World", "world", whole, true, false, {}},
        SearchCase{"StaysInTheRange", "alpha beta alpha", "alpha", {1, 15}, true, false, "alpha", 11},
        SearchCase{"RangeCutToTheText", "alpha beta", "beta", {3, 1000}, false, false, "beta", 6},
        SearchCase{"EmptyNeedle", "alpha", "", whole, false, true, {}},
        SearchCase{"ExactOnlyWithoutPermission", "Annual\nreport", "annual report", whole, false, false, {}},
        SearchCase{"NeedleWithoutBlanks", "the database here", "data base", whole, true, true, "database"},
        SearchCase{"AcrossALineBreak", "Annual\nreport", "annual report", whole, false, true, "Annual\nreport"},
        SearchCase{"AcrossRunsOfWhiteSpace", "Our  Annual \t\n  Report, 2024", "annual report", whole, false, true,
                   "Annual \t\n  Report", 5},
        SearchCase{"CollapsedSearchStaysInTheRange", "Annual\nReport; Annual\n\nReport", "annual report",
                   {1, 28}, false, true, "Annual\n\nReport", 15}),
    [](const testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

TEST(OVPDFPageTextSearchTest, PageRangeSelectsTheWordsAcrossItsLines)
{
    const auto document = openedDocument(
        TextPdfBuilder::build({TextPdfBuilder::pageOfLines({"Annual budget", "report 2024"})}));
    ASSERT_TRUE(document);
    const PDFPage &page = *document->pageAtIndex(0);

    // The needle differs in case and has a blank where the page breaks the line, so this match
    // needs both the ignored case and the permissive search.
    const PDFTextRange range = rangeOfStringInRangeCaseSensitivePermissive(page, "Budget Report", whole, false, true);
    ASSERT_NE(range.location, OVNotFound) << page.string().toStdString();
    EXPECT_EQ(page.string().mid(range.location, range.length), "budget\nreport");

    // The selection's top left: "report" starts the second line at the left
    // margin, "budget" stands on the first line, whose baseline is 720.
    const QPointF base = basePointForRangeSlop(page, range, 2);
    // The slop of 2 moves the point outwards: x is expected near 70, and y between 722 and 736.
    EXPECT_NEAR(base.x(), 72 - 2, 1);
    EXPECT_GT(base.y(), 720 + 2);
    EXPECT_LT(base.y(), 720 + 14 + 2);
}

TEST(OVPDFPageTextSearchTest, BasePointOfNothingFoundIsFarRight)
{
    const auto document = openedDocument(TextPdfBuilder::build({TextPdfBuilder::pageOfLines({"Annual"})}));
    ASSERT_TRUE(document);
    const PDFPage &page = *document->pageAtIndex(0);
    const QPointF farRight(FLT_MAX, 792);
    EXPECT_EQ(basePointForRangeSlop(page, {OVNotFound, 0}, 2), farRight);
    // The range starts inside the text but would end at 103. Here it counts as nothing found,
    // whereas the search itself cuts {3, 1000} to the text.
    EXPECT_EQ(basePointForRangeSlop(page, {3, 100}, 2), farRight) << "a range past the text";
}
