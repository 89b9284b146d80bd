#include "model/pages/OVPermissiveTextSearch.h"
#include "foundation/OVNotFound.h"

#include <gtest/gtest.h>

// One search serves every needle sought in its text: each answers as a
// search of its own would, whichever folds the needles before it made.
TEST(OVPermissiveTextSearch, AnswersEachNeedleWhateverWasSoughtBefore)
{
    const QString text = "Our  Annual\nReport, the Database and the data base";
    const OVPermissiveTextSearch search(text);
    const struct {
        QString needle;
        bool caseSensitive;
        bool permissive;
        QString found; // null for none
    } asked[] = {
        {"annual report", false, true, "Annual\nReport"},
        {"annual", true, false, {}},
        {"Annual", true, false, "Annual"},
        {"database", true, false, {}},
        {"database", false, false, "Database"},
        {"DATA BASE", false, true, "data base"},
        {"report", true, true, "Report"},
        {"our annual", true, true, "Our  Annual"},
        {"", false, true, {}},
    };
    for (const auto &c : asked) {
        SCOPED_TRACE(c.needle.toStdString());
        const PDFTextRange range = search.rangeOfString(c.needle, c.caseSensitive, c.permissive);
        if (c.found.isNull()) {
            EXPECT_EQ(range.location, OVNotFound);
            continue;
        }
        ASSERT_NE(range.location, OVNotFound);
        EXPECT_EQ(text.mid(range.location, range.length), c.found);
    }
}
