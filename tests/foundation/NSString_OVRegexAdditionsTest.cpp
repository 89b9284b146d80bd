/*
 * Checks the regular expression functions on QString: finding, splitting, collecting captures,
 * replacing by template or by block, and enumerating matches. Short forms take a subject and a
 * pattern; longer ones add options, a range, a capture number or an error object. Ranges count
 * UTF-16 units from the start of the subject. Misuse, such as a range past the end or a null
 * pattern, throws a standard exception, while a pattern that does not compile shows in the return
 * value and the error object, or as an OVICURegexException from a match enumerator. Rows of
 * ReplaceCase and RangeCase feed the two parameterised tests.
 */
#include "foundation/NSMutableString_OVRegexAdditions.h"
#include "foundation/NSString_OVRegexAdditions.h"
#include "foundation/NSString_OVRegexEnumeratorAdditions.h"
#include "foundation/OVICURegexException.h"

#include <gtest/gtest.h>

#include <unicode/utypes.h>
#include "support/QtPrinters.h"

// Lets GoogleTest print a range in a failure message. It finds the operator by argument-dependent
// lookup, which does not search the unnamed namespace below, so the function has to stay outside
// it.
static std::ostream &operator<<(std::ostream &out, const OVRegexRange &range)
{
    return out << "{" << range.location << ", " << range.length << "}";
}

namespace {

// An empty literal gives a string that is empty but not null. The difference matters here, because
// a null QString stands for a missing argument or for no match.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// --- The system's own patterns ----------------------------------------------

struct ReplaceCase
{
    const char *subject;
    const char *pattern;
    // A template, not plain text: $1 inserts a capture and a backslash makes the next character
    // literal.
    const char *replacement;
    const char *expected;
};

class SystemPatterns : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(SystemPatterns, ReplaceEveryMatch)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithString(u(c.subject), u(c.pattern), u(c.replacement)),
              u(c.expected));
}

// The templates are C++ literals, so "\\\\s+" is the template \\s+ and inserts \s+. In "Wow!!" the
// pattern !$ fits only the last mark, which leaves "Wow!". An empty subject still has one empty
// match for x*, hence the single "-", but none for a.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemPatterns,
    testing::Values(ReplaceCase{"one\ttwo", "\\s", " ", "one two"},                  // white-space transformer
                    ReplaceCase{"a \t\n b", "\\s", " ", "a    b"},                 // one space per character
                    ReplaceCase{"one   two", " {2,}", " ", "one two"},              // collapse before search
                    ReplaceCase{"a \n\t b", "\\s+", " ", "a b"},                    //
                    ReplaceCase{"Contents!", "!$", "", "Contents"},                 // outline from contents
                    ReplaceCase{"Wow!!", "!$", "", "Wow!"},                         // one mark only
                    ReplaceCase{"C\\+\\+ intro", "\\s+", "\\\\s+", "C\\+\\+\\s+intro"}, // index linking
                    ReplaceCase{"key=value", "(\\w+)=(\\w+)", "$2=$1", "value=key"},
                    ReplaceCase{"no match here", "xyz", "-", "no match here"},
                    ReplaceCase{"", "x*", "-", "-"},
                    ReplaceCase{"", "a", "-", ""}));

TEST(RegexAdditions, EscapingMakesEveryOperatorLiteral)
{
    EXPECT_EQ(stringByEscapingRegexOperators(u("a.b")), u("a\\.b"));
    EXPECT_EQ(stringByEscapingRegexOperators(u("\\")), u("\\\\"));
    // Hyphen and space stay as they are; the slash in the next check is escaped although it is no
    // operator.
    EXPECT_EQ(stringByEscapingRegexOperators(u("a-b c")), u("a-b c"));
    EXPECT_EQ(stringByEscapingRegexOperators(u("*?+[](){}^$|./")),
              u("\\*\\?\\+\\[\\]\\(\\)\\{\\}\\^\\$\\|\\.\\/"));

    // Index linking: an escaped entry with flexible white space finds itself.
    const QString entry = u("C++ (2nd ed.)");
    // The order matters: escaping first and widening the white space second keeps the inserted \s+
    // an operator. The other way round its backslash and plus would be escaped and match
    // literally.
    const QString pattern = stringByReplacingOccurrencesOfRegexWithString(stringByEscapingRegexOperators(entry),
                                                                          u("\\s+"), u("\\\\s+"));
    const QString page = u("see C++\n  (2nd ed.) here");
    // The match starts after "see " at 4. Its 15 units are C++ (3), the line break and two spaces
    // (3), and "(2nd ed.)" (9).
    EXPECT_EQ(rangeOfRegexOptionsInRange(page, pattern, 0, {0, page.size()}), (OVRegexRange{4, 15}));
}

TEST(RegexAdditions, OutlineNumberingPlaceholder)
{
    const QString pattern = u("\\$\\[[0-9]+,[\\-0-9]+\\]");
    // "Chapter " takes 8 units and the placeholder $[1,-1] another 7. In the next line x is
    // neither a digit nor a hyphen, so nothing matches.
    EXPECT_EQ(rangeOfRegex(u("Chapter $[1,-1]: start"), pattern), (OVRegexRange{8, 7}));
    EXPECT_EQ(rangeOfRegex(u("Chapter $[1,x]"), pattern), OVRegexNotFoundRange);
}

// --- Ranges ------------------------------------------------------------------

struct RangeCase
{
    // Becomes part of the test name, so it has to be unique among the rows and made of letters,
    // digits or underscores.
    const char *name;
    const char *subject;
    const char *pattern;
    quint32 options;
    // The part of the subject to search; OVRegexToEnd as the length reaches to the end of the
    // subject.
    OVRegexRange range;
    // 0 stands for the whole match, 1 and up for the groups.
    int capture;
    OVRegexRange expected;
};

class RangeOfRegex : public testing::TestWithParam<RangeCase>
{
};

TEST_P(RangeOfRegex, FindsTheCaptureOfTheFirstMatchInsideTheRange)
{
    const RangeCase &c = GetParam();
    OVICURegexError error;
    const QString subject = u(c.subject);
    EXPECT_EQ(rangeOfRegexOptionsInRangeCaptureError(subject, u(c.pattern), c.options, c.range, c.capture, &error),
              c.expected);
    // A group can be left out although the pattern matches, as in captureTookNoPart, so a missing
    // range proves nothing when capture is not 0. The expression then expects a match, which means
    // that a row with a capture number must have a pattern that matches.
    EXPECT_EQ(isMatchedByRegexOptionsInRangeError(subject, u(c.pattern), c.options, c.range, &error),
              c.expected.location != OVRegexNotFound || c.capture != 0);
}

// The bounds of the range act as the ends of the text: ^ matches at 2 in "xxab" when the range
// starts there. The range {1, 4} of "abcabc" covers only "bcab", so abc is not found, while {1,
// OVRegexToEnd} reaches the second abc at 3. In utf16Units the character before y takes two units,
// which puts y at 3. Results count from the start of the subject, not of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeOfRegex,
    testing::Values(
        RangeCase{"whole", "abcabc", "bc", 0, OVRegexWholeString, 0, {1, 2}},
        RangeCase{"noMatch", "abc", "x", 0, OVRegexWholeString, 0, OVRegexNotFoundRange},
        RangeCase{"toEndFromLocation", "abcabc", "abc", 0, {1, OVRegexToEnd}, 0, {3, 3}},
        RangeCase{"inside", "abcabc", "abc", 0, {1, 4}, 0, OVRegexNotFoundRange},
        RangeCase{"anchorAtRangeStart", "xxab", "^ab", 0, {2, 2}, 0, {2, 2}},
        RangeCase{"caseless", "ABC", "b", OVRegexCaseless, OVRegexWholeString, 0, {1, 1}},
        RangeCase{"caseSensitive", "ABC", "b", 0, OVRegexWholeString, 0, OVRegexNotFoundRange},
        RangeCase{"capture2", "key=value", "(\\w+)=(\\w+)", 0, OVRegexWholeString, 2, {4, 5}},
        RangeCase{"captureTookNoPart", "b", "(a)|(b)", 0, OVRegexWholeString, 1, OVRegexNotFoundRange},
        RangeCase{"emptyMatch", "abc", "x*", 0, OVRegexWholeString, 0, {0, 0}},
        RangeCase{"emptySubject", "", "a", 0, OVRegexWholeString, 0, OVRegexNotFoundRange},
        RangeCase{"emptyRangeAtEnd", "abc", "$", 0, {3, OVRegexToEnd}, 0, {3, 0}},
        RangeCase{"utf16Units", "x\xF0\x9F\x98\x80y", "y", 0, OVRegexWholeString, 0, {3, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RegexAdditions, ShortFormsAgreeWithTheFullForm)
{
    const QString subject = u("name: Ann, name: Bob");
    const QString pattern = u("name: (\\w+)");
    EXPECT_EQ(rangeOfRegex(subject, pattern), (OVRegexRange{0, 9}));
    EXPECT_EQ(rangeOfRegexCapture(subject, pattern, 1), (OVRegexRange{6, 3}));
    // Starting at 1 skips the first "name:", so the match is the second one, 9 units plus ", "
    // further on, at 11.
    EXPECT_EQ(rangeOfRegexInRange(subject, pattern, {1, OVRegexToEnd}), (OVRegexRange{11, 9}));
    EXPECT_EQ(rangeOfRegexOptions(subject, u("NAME"), OVRegexCaseless), (OVRegexRange{0, 4}));
    EXPECT_TRUE(isMatchedByRegex(subject, u("Bob$")));
    // Bob starts at 17, beyond the ten units searched.
    EXPECT_FALSE(isMatchedByRegexInRange(subject, u("Bob"), {0, 10}));
    EXPECT_EQ(stringByMatching(subject, pattern), u("name: Ann"));
    EXPECT_EQ(stringByMatchingCapture(subject, pattern, 1), u("Ann"));
    EXPECT_EQ(stringByMatchingInRange(subject, pattern, {10, OVRegexToEnd}), u("name: Bob"));
    // Null means no match, while an empty match gives an empty string that is not null. QString's
    // == treats the two as equal, so the pair of checks below needs isNull() as well.
    EXPECT_TRUE(stringByMatching(subject, u("Eve")).isNull());
    EXPECT_EQ(stringByMatching(subject, u("x*")), u(""));
    EXPECT_FALSE(stringByMatching(subject, u("x*")).isNull());
}

TEST(RegexAdditions, RangesBeyondTheStringRaise)
{
    const QString subject = u("abc");
    // For a subject of length 3: an end past it, a start past it with zero or open length, a
    // negative start, a negative length, and the value that stands for not found. The last one
    // matters because the result of a failed search must not pass as a range.
    const OVRegexRange bad[] = {{0, 4}, {4, 0}, {4, OVRegexToEnd}, {-1, 1}, {2, -1}, OVRegexNotFoundRange};
    for (const OVRegexRange range : bad) {
        SCOPED_TRACE(testing::Message() << range);
        EXPECT_THROW(rangeOfRegexInRange(subject, u("a"), range), std::out_of_range);
        EXPECT_THROW(componentsMatchedByRegexRange(subject, u("a"), range), std::out_of_range);
        EXPECT_THROW(stringByReplacingOccurrencesOfRegexWithStringRange(subject, u("a"), u("b"), range),
                     std::out_of_range);
        OVICURegexError error;
        // Passing an error object does not change this: a bad range throws and is not reported
        // through the object.
        EXPECT_THROW(rangeOfRegexOptionsInRangeCaptureError(subject, u("a"), 0, range, 0, &error), std::out_of_range);
        EXPECT_THROW(isMatchedByRegexInRange(subject, u("a"), range), std::out_of_range);
        EXPECT_THROW(stringByMatchingInRange(subject, u("a"), range), std::out_of_range);
        EXPECT_THROW(componentsSeparatedByRegexRange(subject, u("a"), range), std::out_of_range);
        EXPECT_THROW(captureComponentsMatchedByRegexRange(subject, u("(a)"), range), std::out_of_range);
        EXPECT_THROW(arrayOfCaptureComponentsMatchedByRegexRange(subject, u("(a)"), range), std::out_of_range);
        EXPECT_THROW(dictionaryByMatchingRegexRangeWithKeysAndCaptures(subject, u("(a)"), range, {{u("k"), 1}}),
                     std::out_of_range);
        EXPECT_THROW(arrayOfDictionariesByMatchingRegexRangeWithKeysAndCaptures(subject, u("(a)"), range, {{u("k"), 1}}),
                     std::out_of_range);
        EXPECT_THROW(enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
                         subject, u("a"), 0, range, &error, 0,
                         [](qsizetype, const QStringList &, const QList<OVRegexRange> &, bool &) {}),
                     std::out_of_range);
        QString changing = subject;
        EXPECT_THROW(replaceOccurrencesOfRegexWithStringRange(changing, u("a"), u("b"), range), std::out_of_range);
        // The range has to be refused before the string is touched.
        EXPECT_EQ(changing, subject);
    }
    try {
        // Location 1 and length 3 end at 4, one past the end. The message names the short form
        // that was called, not a longer form that may do the work.
        rangeOfRegexInRange(subject, u("a"), {1, 3});
        FAIL() << "no exception";
    } catch (const std::out_of_range &exception) {
        EXPECT_STREQ(exception.what(), "*** -[QString rangeOfRegexInRange]: Range or index out of bounds.");
    }
    // Location 3 is the end itself and is allowed with length 0, so $ can match there.
    EXPECT_EQ(rangeOfRegexInRange(subject, u("$"), {3, 0}), (OVRegexRange{3, 0}));
}

// --- Collections -------------------------------------------------------------

TEST(RegexAdditions, SplitGivesTheFragmentsBetweenMatches)
{
    EXPECT_EQ(componentsSeparatedByRegex(u("a, b,c"), u(",\\s*")), (QStringList{u("a"), u("b"), u("c")}));
    // A separator at either end yields an empty fragment there, so two matches give three
    // fragments. Without a match the whole subject is the only one, even when it is empty.
    EXPECT_EQ(componentsSeparatedByRegex(u(",a,"), u(",")), (QStringList{u(""), u("a"), u("")}));
    EXPECT_EQ(componentsSeparatedByRegex(u("abc"), u("x")), QStringList{u("abc")});
    EXPECT_EQ(componentsSeparatedByRegex(u(""), u("x")), QStringList{u("")});
    // The range {4, 3} covers "c-d". Text outside it appears in no fragment.
    EXPECT_EQ(componentsSeparatedByRegexRange(u("a-b|c-d"), u("-"), {4, 3}), (QStringList{u("c"), u("d")}));
    OVICURegexError error;
    EXPECT_EQ(*componentsSeparatedByRegexOptionsRangeError(u("aXbxc"), u("x"), OVRegexCaseless, OVRegexWholeString,
                                                           &error),
              (QStringList{u("a"), u("b"), u("c")}));
}

TEST(RegexAdditions, EveryMatchAndItsCaptures)
{
    const QString subject = u("a1 b22 c333");
    const QString pattern = u("([a-z])(\\d+)");
    EXPECT_EQ(componentsMatchedByRegex(subject, u("\\d+")), (QStringList{u("1"), u("22"), u("333")}));
    EXPECT_EQ(componentsMatchedByRegexCapture(subject, pattern, 1), (QStringList{u("a"), u("b"), u("c")}));
    // The search starts at the b of b22, so the 1 at index 1 is passed over.
    EXPECT_EQ(componentsMatchedByRegexRange(subject, u("\\d+"), {3, OVRegexToEnd}), (QStringList{u("22"), u("333")}));
    EXPECT_EQ(componentsMatchedByRegex(subject, u("x")), QStringList());
    // Empty matches are found once at each position, including the end.
    EXPECT_EQ(componentsMatchedByRegex(u("ab"), u("x*")), (QStringList{u(""), u(""), u("")}));

    // Only the first match is used: the list holds the whole match and then its groups. Without a
    // match the list is empty.
    EXPECT_EQ(captureComponentsMatchedByRegex(subject, pattern), (QStringList{u("a1"), u("a"), u("1")}));
    EXPECT_EQ(captureComponentsMatchedByRegexRange(subject, pattern, {2, OVRegexToEnd}),
              (QStringList{u("b22"), u("b"), u("22")}));
    EXPECT_EQ(captureComponentsMatchedByRegex(subject, u("(x)")), QStringList());
    // The group that took no part keeps its place as an empty string, so an index in the list
    // still equals the capture number.
    EXPECT_EQ(captureComponentsMatchedByRegex(u("b"), u("(a)|(b)")), (QStringList{u("b"), u(""), u("b")}));

    const QList<QStringList> expected{{u("a1"), u("a"), u("1")}, {u("b22"), u("b"), u("22")},
                                      {u("c333"), u("c"), u("333")}};
    EXPECT_EQ(arrayOfCaptureComponentsMatchedByRegex(subject, pattern), expected);
    // The three units from 3 are exactly "b22", so one match remains.
    EXPECT_EQ(arrayOfCaptureComponentsMatchedByRegexRange(subject, pattern, {3, 3}), QList<QStringList>{expected[1]});
}

TEST(RegexAdditions, DictionariesOfNamedCaptures)
{
    const QString subject = u("Ann=42; Bob=7");
    const QString pattern = u("(\\w+)=(\\d+)");
    // Pairs each dictionary key with a capture number; 0 stores the whole match.
    const OVKeysAndCaptures keys{{u("name"), 1}, {u("age"), 2}, {u("whole"), 0}};
    const OVCaptureDictionary ann{{u("name"), u("Ann")}, {u("age"), u("42")}, {u("whole"), u("Ann=42")}};
    const OVCaptureDictionary bob{{u("name"), u("Bob")}, {u("age"), u("7")}, {u("whole"), u("Bob=7")}};

    EXPECT_EQ(dictionaryByMatchingRegexWithKeysAndCaptures(subject, pattern, keys), ann);
    // Index 7 is the space after the semicolon, so Bob=7 becomes the first match. Below, {0, 7}
    // stops before that space and leaves only Ann.
    EXPECT_EQ(dictionaryByMatchingRegexRangeWithKeysAndCaptures(subject, pattern, {7, OVRegexToEnd}, keys), bob);
    EXPECT_EQ(dictionaryByMatchingRegexWithKeysAndCaptures(u("none"), pattern, keys), OVCaptureDictionary());
    // The pair list ends at a null key, as a nil-terminated list does.
    EXPECT_EQ(dictionaryByMatchingRegexWithKeysAndCaptures(subject, pattern, {{u("name"), 1}, {QString(), 2}, {u("age"), 2}}),
              (OVCaptureDictionary{{u("name"), u("Ann")}}));
    EXPECT_EQ(arrayOfDictionariesByMatchingRegexWithKeysAndCaptures(subject, pattern, keys),
              (QList<OVCaptureDictionary>{ann, bob}));
    EXPECT_EQ(arrayOfDictionariesByMatchingRegexRangeWithKeysAndCaptures(subject, pattern, {0, 7}, keys),
              QList<OVCaptureDictionary>{ann});

    OVICURegexError error;
    // Here keys and captures are parallel lists and the last argument says how many pairs to use.
    // With 1, the age entry is ignored.
    EXPECT_EQ(*dictionaryByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
                  subject, pattern, 0, OVRegexWholeString, &error, {u("name"), u("age")}, {1, 2}, 1),
              (OVCaptureDictionary{{u("name"), u("Ann")}}));
    EXPECT_EQ(arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
                  subject, pattern, 0, OVRegexWholeString, &error, {u("age")}, {2}, 1)
                  ->size(),
              2);
}

TEST(RegexAdditions, InvalidCapturesAndKeysRaise)
{
    const QString subject = u("Ann=42");
    const QString pattern = u("(\\w+)=(\\d+)");
    // The pattern has two groups, so 0 to 2 are valid capture numbers.
    EXPECT_THROW(rangeOfRegexCapture(subject, pattern, 3), std::invalid_argument);
    EXPECT_THROW(rangeOfRegexCapture(subject, pattern, -1), std::invalid_argument);
    EXPECT_THROW(componentsMatchedByRegexCapture(subject, pattern, 3), std::invalid_argument);
    EXPECT_NO_THROW(componentsMatchedByRegexCapture(subject, pattern, 2));

    // Returns the message of the invalid_argument that was thrown, or a null string if nothing was
    // thrown, which then fails the comparison. Other exception types pass through and fail the
    // test.
    const auto reasonOf = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const std::invalid_argument &exception) {
            return QString::fromUtf8(exception.what());
        }
        return QString();
    };
    EXPECT_EQ(reasonOf([&] { rangeOfRegexCapture(subject, pattern, 3); }),
              u("*** -[QString rangeOfRegexCapture]: The capture argument is not valid."));
    // The message counts pairs from 1: capture number 5 stands in the second of two pairs.
    EXPECT_EQ(reasonOf([&] { dictionaryByMatchingRegexWithKeysAndCaptures(subject, pattern, {{u("a"), 1}, {u("b"), 5}}); }),
              u("*** -[QString dictionaryByMatchingRegexWithKeysAndCaptures]: The capture argument 5 (capture 2 of 2) "
                "for key 'b' is not valid."));
    OVICURegexError error;
    // With an explicit count a null key is an error, whereas in a pair list it ends the list.
    EXPECT_EQ(reasonOf([&] {
                  dictionaryByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
                      subject, pattern, 0, OVRegexWholeString, &error, {u("a"), QString()}, {1, 2}, 2);
              }),
              u("*** -[QString dictionaryByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount]: The capture key "
                "(key 2 of 2) is NULL."));
    // The count asks for two keys but only one is given. This is reported as a missing argument
    // instead of reading past the end of the list.
    EXPECT_EQ(reasonOf([&] {
                  arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount(
                      subject, pattern, 0, OVRegexWholeString, &error, {u("a")}, {1}, 2);
              }),
              u("*** -[QString arrayOfDictionariesByMatchingRegexOptionsRangeErrorWithKeysForCapturesCount]: The keys "
                "argument is NULL."));
    EXPECT_EQ(reasonOf([&] { rangeOfRegex(subject, QString()); }),
              u("*** -[QString rangeOfRegex]: The regular expression argument is NULL."));
    // A null replacement is refused; an empty one is valid and deletes the match, as the
    // "Contents!" row shows.
    EXPECT_EQ(reasonOf([&] { stringByReplacingOccurrencesOfRegexWithString(subject, u("A"), QString()); }),
              u("*** -[QString stringByReplacingOccurrencesOfRegexWithString]: The replacement string argument is "
                "NULL."));
    // This message starts with + where the others have -, since the function takes no subject
    // string.
    EXPECT_EQ(reasonOf([&] { captureCountForRegex(QString()); }),
              u("*** +[QString captureCountForRegex]: The regular expression argument is NULL."));
}

// --- Replacement -------------------------------------------------------------

TEST(RegexAdditions, ReplacementTemplates)
{
    // The template is \\s+, and the escaped backslash yields \s+. In the next line \$1 yields the
    // literal text $1 and no capture.
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithString(u("a b"), u("\\s+"), u("\\\\s+")), u("a\\s+b"));
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithString(u("a b"), u(" "), u("\\$1")), u("a$1b"));
    // Only the range is searched; the text around it stays.
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithStringRange(u("aaa|aaa"), u("a"), u("b"), {4, 3}), u("aaa|bbb"));
    // The range covers indexes 2 to 4, which are a, | and a, so one letter changes on either side
    // of the bar.
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithStringRange(u("aaa|aaa"), u("a"), u("b"), {2, 3}), u("aab|baa"));
    OVICURegexError error;
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithStringOptionsRangeError(u("Ab aB"), u("ab"), u("x"),
                                                                             OVRegexCaseless, OVRegexWholeString,
                                                                             &error),
              u("x x"));
}

TEST(RegexAdditions, InPlaceReplacementCountsAndKeepsTheRest)
{
    QString text = u("one  two   three");
    // The result is the number of matches replaced, not of characters: the runs of two and three
    // spaces count as two.
    EXPECT_EQ(replaceOccurrencesOfRegexWithString(text, u(" +"), u("_")), 2);
    EXPECT_EQ(text, u("one_two_three"));
    EXPECT_EQ(replaceOccurrencesOfRegexWithString(text, u("x"), u("_")), 0);
    EXPECT_EQ(text, u("one_two_three"));
    // The underscores are at 3 and 7. Starting at 4 leaves the first one alone.
    EXPECT_EQ(replaceOccurrencesOfRegexWithStringRange(text, u("_"), u("-"), {4, OVRegexToEnd}), 1);
    EXPECT_EQ(text, u("one_two-three"));
    OVICURegexError error;
    // -1 tells a pattern that does not compile from 0, which means that nothing matched. The text
    // stays unchanged in both cases.
    EXPECT_EQ(replaceOccurrencesOfRegexWithStringOptionsRangeError(text, u("(t"), u("-"), 0, OVRegexWholeString,
                                                                   &error),
              -1);
    EXPECT_EQ(text, u("one_two-three"));
    // The engine must see the changed text, not the one it was last set to.
    EXPECT_EQ(rangeOfRegex(text, u("-")), (OVRegexRange{7, 1}));
}

// --- Blocks ------------------------------------------------------------------

TEST(RegexAdditions, BlocksSeeEveryMatchAndCanStop)
{
    QList<QStringList> seen;
    QList<QList<OVRegexRange>> ranges;
    // The block gets the whole match followed by its groups, so two groups make a count of 3. The
    // ranges refer to the whole subject: b2 lies at 3, its letter at 3 and its digit at 4.
    EXPECT_TRUE(enumerateStringsMatchedByRegexUsingBlock(
        u("a1 b2"), u("(\\w)(\\d)"),
        [&](qsizetype count, const QStringList &strings, const QList<OVRegexRange> &captured, bool &) {
            EXPECT_EQ(count, 3);
            seen.append(strings);
            ranges.append(captured);
        }));
    EXPECT_EQ(seen, (QList<QStringList>{{u("a1"), u("a"), u("1")}, {u("b2"), u("b"), u("2")}}));
    EXPECT_EQ(ranges[1], (QList<OVRegexRange>{{3, 2}, {3, 1}, {4, 1}}));

    int calls = 0;
    OVICURegexError error;
    // With OVRegexEnumerationCapturedStringsNotRequired the strings list is empty, but the ranges
    // are still passed. Setting stop in the second call ends the walk before c3, and the function
    // still returns true.
    EXPECT_TRUE(enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
        u("a1 b2 c3"), u("\\d"), 0, OVRegexWholeString, &error, OVRegexEnumerationCapturedStringsNotRequired,
        [&](qsizetype, const QStringList &strings, const QList<OVRegexRange> &captured, bool &stop) {
            EXPECT_TRUE(strings.isEmpty());
            EXPECT_EQ(captured.size(), 1);
            stop = ++calls == 2;
        }));
    EXPECT_EQ(calls, 2);

    QStringList fragments;
    EXPECT_TRUE(enumerateStringsSeparatedByRegexUsingBlock(
        u("a, b,c"), u(",\\s*"),
        [&](qsizetype, const QStringList &strings, const QList<OVRegexRange> &, bool &) { fragments += strings; }));
    EXPECT_EQ(fragments, (QStringList{u("a"), u("b"), u("c")}));

    // The options value 1u << 3 is refused with an exception even when no error object is passed.
    EXPECT_THROW(enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
                     u("a"), u("a"), 0, OVRegexWholeString, nullptr, 1u << 3,
                     [](qsizetype, const QStringList &, const QList<OVRegexRange> &, bool &) {}),
                 std::invalid_argument);
}

TEST(RegexAdditions, ReplacementByBlockMayUseTheEngineItself)
{
    // The inner search runs the same pattern on other text while the outer replacement is under
    // way, so the outer one must not lose its place. The text returned by the block is inserted as
    // it is: the final $ stays a dollar sign and is not read as a template.
    const auto upperName = [](qsizetype, const QStringList &strings, const QList<OVRegexRange> &, bool &) {
        // The same pattern again, from inside the block.
        return stringByMatchingCapture(strings[0], u("(\\w+)=(\\d+)"), 1).toUpper() + u("$");
    };
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexUsingBlock(u("ann=1, bob=2"), u("(\\w+)=(\\d+)"), upperName),
              u("ANN$, BOB$"));
    // Without a match the subject comes back unchanged.
    EXPECT_EQ(stringByReplacingOccurrencesOfRegexUsingBlock(u("none"), u("(\\w+)=(\\d+)"), upperName), u("none"));

    QString text = u("x1 x2 x3");
    int calls = 0;
    EXPECT_EQ(replaceOccurrencesOfRegexUsingBlock(text, u("\\d"),
                                                  [&](qsizetype, const QStringList &, const QList<OVRegexRange> &,
                                                      bool &stop) {
                                                      // The replacement returned by the call that sets
                                                      // stop still counts: x2 becomes x#, x3 stays, and
                                                      // the result is 2.
                                                      stop = ++calls == 2;
                                                      return u("#");
                                                  }),
              2);
    EXPECT_EQ(text, u("x# x# x3"));

    OVICURegexError error;
    text = u("a-b-c");
    // The hyphens are at 1 and 3; the range starts at 2, so only the second is replaced.
    EXPECT_EQ(replaceOccurrencesOfRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
                  text, u("-"), 0, {2, OVRegexToEnd}, &error, OVRegexEnumerationNoOptions,
                  [](qsizetype, const QStringList &, const QList<OVRegexRange> &, bool &) { return u("+"); }),
              1);
    EXPECT_EQ(text, u("a-b+c"));
}

// --- Capture counts and enumerators ------------------------------------------

TEST(RegexAdditions, CaptureCountsNeverRaiseForBadPatterns)
{
    EXPECT_EQ(captureCount(u("(a)(b)")), 2);
    // A (?:...) group captures nothing and is not counted.
    EXPECT_EQ(captureCount(u("(?:a)(b)")), 1);
    // -1 marks a pattern that does not compile, since 0 is the count for a valid pattern without
    // groups.
    EXPECT_EQ(captureCount(u("(")), -1);
    EXPECT_EQ(captureCountForRegex(u("(a)")), 1);
    EXPECT_TRUE(isRegexValid(u("a+")));
    // Invalid because the lower bound of the repetition is above the upper one.
    EXPECT_FALSE(isRegexValid(u("a{2,1}")));

    OVICURegexError error;
    EXPECT_EQ(captureCountWithOptionsError(u("(a"), 0, &error), -1);
    // The error object carries ICU's own code; its userInfo() also gives the name of the code as
    // text, checked below.
    EXPECT_EQ(error.code(), U_REGEX_MISMATCHED_PAREN);
    EXPECT_EQ(captureCountForRegexOptionsError(u("(A)"), OVRegexCaseless, &error), 1);
    OVICURegexError validity;
    EXPECT_FALSE(isRegexValidWithOptionsError(u("[a"), 0, &validity));
    EXPECT_EQ(validity.userInfo().value(OVICURegexErrorNameKey).toString(), u("U_REGEX_MISSING_CLOSE_BRACKET"));
}

TEST(RegexAdditions, MatchEnumeratorWalksMatchesThenStaysDone)
{
    OVMatchEnumerator words = matchEnumeratorWithRegex(u("one, two"), u("\\w+"));
    EXPECT_EQ(words.nextObject(), u("one"));
    EXPECT_EQ(words.nextObject(), u("two"));
    // A null string marks the end, and asking again must keep returning null instead of starting
    // over.
    EXPECT_TRUE(words.nextObject().isNull());
    EXPECT_TRUE(words.nextObject().isNull());

    // Empty matches advance by one unit, ending after the one at the end.
    OVMatchEnumerator empty = matchEnumeratorWithRegex(u("ab"), u("x*"));
    int count = 0;
    // The loop has to test for null, not for empty, since the matches themselves are empty
    // strings. For "ab" they lie at 0, 1 and 2.
    while (!empty.nextObject().isNull())
        ++count;
    EXPECT_EQ(count, 3);

    // Creating the enumerator with a bad pattern does not throw; the exception comes with the
    // first nextObject().
    OVMatchEnumerator invalid = matchEnumeratorWithRegex(u("ab"), u("("));
    EXPECT_THROW(invalid.nextObject(), OVICURegexException);
}

} // namespace

TEST(RegexAdditions, APatternThatBacktracksWithoutEndFailsWithATimeOut)
{
    // Nested repetition over 40 letters and no match: 2^40 ways to try.
    const QString subject = QString(40, QLatin1Char('a')) + QLatin1Char('b');
    const QString catastrophic = QStringLiteral("(a+)+$");
    OVICURegexError error;
    // The range alone looks like an ordinary miss. Only the error code tells that the search was
    // given up, so a caller who needs the difference has to look at it.
    EXPECT_EQ(rangeOfRegexOptionsInRangeCaptureError(subject, catastrophic, 0, OVRegexWholeString, 0, &error),
              OVRegexNotFoundRange);
    // ICU reports this code only when a time limit has been set for matching; by default it has
    // none.
    EXPECT_EQ(error.code(), int(U_REGEX_TIME_OUT));
    int matches = 0;
    OVICURegexError enumerated;
    enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
        subject, catastrophic, 0, OVRegexWholeString, &enumerated, 0,
        [&matches](qsizetype, const QStringList &, const QList<OVRegexRange> &, bool &) { ++matches; });
    // The block must not run for a search that was given up before it found a match.
    EXPECT_EQ(matches, 0);
    EXPECT_EQ(enumerated.code(), int(U_REGEX_TIME_OUT));
}
