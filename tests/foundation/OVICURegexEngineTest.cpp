/*
 * Exercises the regular expression functions on QString, which run on ICU and share one cache of
 * compiled expressions, OVCachedRegexCache::shared(). Failures are checked in both styles: forms
 * given an OVICURegexError fill it and return a failure value, the others throw
 * OVICURegexException. The remaining tests cover reuse and eviction in the cache, subjects that
 * change between calls, replacements that outgrow their buffer, and threads working at the same
 * time. As the cache outlives a single test, those that depend on its state clear it first.
 */
#include "foundation/NSMutableString_OVRegexAdditions.h"
#include "foundation/NSString_OVRegexAdditions.h"
#include "foundation/OVCachedRegexCache.h"
#include "foundation/OVICURegexException.h"
#include "foundation/OVRegexRecency.h"

#include <gtest/gtest.h>

#include <unicode/utypes.h>

#include <thread>
#include "support/QtPrinters.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// --- Invalid patterns --------------------------------------------------------

struct InvalidPattern
{
    const char *pattern;
    UErrorCode code;
    const char *name;
    // Expected both as the offset and as the column in the failure reason; the patterns have a
    // single line.
    int offset;
    const char *failureReason;
};

// Ties the list of patterns to the tests, so that each pattern runs once with an error object and
// once without.
class InvalidPatterns : public testing::TestWithParam<InvalidPattern>
{
};

TEST_P(InvalidPatterns, FillTheErrorWhenOneIsGiven)
{
    const InvalidPattern &c = GetParam();
    OVICURegexError error;
    // Passing the error object selects the quiet form: the call returns the not-found range and
    // must not throw.
    EXPECT_EQ(rangeOfRegexOptionsInRangeCaptureError(u("subject"), u(c.pattern), 0, OVRegexWholeString, 0, &error),
              OVRegexNotFoundRange);
    EXPECT_EQ(error.domain(), u("OVICURegexErrorDomain"));
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.userInfo().value(OVICURegexErrorNameKey).toString(), u(c.name));
    EXPECT_EQ(error.userInfo().value(OVICURegexOffsetKey).toInt(), c.offset);
    EXPECT_EQ(error.userInfo().value(OVICURegexLineKey).toInt(), 1);
    EXPECT_EQ(error.userInfo().value(OVICURegexRegexKey).toString(), u(c.pattern));
    EXPECT_EQ(error.userInfo().value(OVICURegexSubjectStringKey).toString(), u("subject"));
    EXPECT_EQ(error.localizedDescription(), u("There was an error compiling the regular expression."));
    EXPECT_EQ(error.localizedFailureReason(), u(c.failureReason));

    // Every failure value of the error forms.
    OVICURegexError other;
    // Failure looks different from form to form: a null string here, a result that tests false in
    // the others. The object is shared by the four calls, so the code compared at the end is the
    // one from the last call that set it.
    EXPECT_TRUE(stringByReplacingOccurrencesOfRegexWithStringOptionsRangeError(u("s"), u(c.pattern), u("r"), 0,
                                                                               OVRegexWholeString, &other)
                    .isNull());
    EXPECT_FALSE(componentsMatchedByRegexOptionsRangeCaptureError(u("s"), u(c.pattern), 0, OVRegexWholeString, 0,
                                                                  &other));
    EXPECT_FALSE(arrayOfCaptureComponentsMatchedByRegexOptionsRangeError(u("s"), u(c.pattern), 0, OVRegexWholeString,
                                                                         &other));
    EXPECT_FALSE(enumerateStringsSeparatedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
        u("s"), u(c.pattern), 0, OVRegexWholeString, &other, 0,
        [](qsizetype, const QStringList &, const QList<OVRegexRange> &, bool &) {}));
    EXPECT_EQ(other.code(), c.code);
}

TEST_P(InvalidPatterns, RaiseWithoutAnError)
{
    const InvalidPattern &c = GetParam();
    // EXPECT_THROW checks no more than the type, so the exception is caught by hand here to look
    // at its contents.
    try {
        rangeOfRegex(u("subject"), u(c.pattern));
        FAIL() << "no exception";
    } catch (const OVICURegexException &exception) {
        EXPECT_EQ(exception.name(), u("OVICURegexException"));
        EXPECT_EQ(exception.errorName(), u(c.name));
        EXPECT_EQ(exception.errorCode(), c.code);
        EXPECT_EQ(exception.offset(), c.offset);
        // The reason names the function that was called, rangeOfRegex, so a different entry point
        // would give a different text.
        EXPECT_EQ(exception.reason(), QStringLiteral("*** -[QString rangeOfRegex]: ICU regular expression error #%1, %2.")
                                          .arg(int(c.code))
                                          .arg(u(c.name)));
        EXPECT_EQ(exception.userInfo().value(OVLocalizedFailureReasonKey).toString(), u(c.failureReason));
    }
    EXPECT_THROW(componentsSeparatedByRegex(u("s"), u(c.pattern)), OVICURegexException);
    EXPECT_THROW(stringByReplacingOccurrencesOfRegexWithString(u("s"), u(c.pattern), u("r")), OVICURegexException);
    EXPECT_THROW(dictionaryByMatchingRegexWithKeysAndCaptures(u("s"), u(c.pattern), {}), OVICURegexException);
    // The in-place form takes a string it can modify, hence a variable instead of a temporary.
    QString text = u("s");
    EXPECT_THROW(replaceOccurrencesOfRegexWithString(text, u(c.pattern), u("r")), OVICURegexException);
}

// In these cases the marker stands before the character at the reported column: "ab)c" fails at
// column 3 and is marked in front of the parenthesis. When the column equals the length of the
// pattern, as with "(abc" at 4, the marker comes after the last character.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidPatterns,
    testing::Values(
        InvalidPattern{"(abc", U_REGEX_MISMATCHED_PAREN, "U_REGEX_MISMATCHED_PAREN", 4,
                       "The error U_REGEX_MISMATCHED_PAREN occurred at line 1, column 4: (abc<<HERE>>"},
        InvalidPattern{"ab)c", U_REGEX_MISMATCHED_PAREN, "U_REGEX_MISMATCHED_PAREN", 3,
                       "The error U_REGEX_MISMATCHED_PAREN occurred at line 1, column 3: ab<<HERE>>)c"},
        InvalidPattern{"[a", U_REGEX_MISSING_CLOSE_BRACKET, "U_REGEX_MISSING_CLOSE_BRACKET", 2,
                       "The error U_REGEX_MISSING_CLOSE_BRACKET occurred at line 1, column 2: [a<<HERE>>"},
        InvalidPattern{"x{2,1}", U_REGEX_MAX_LT_MIN, "U_REGEX_MAX_LT_MIN", 6,
                       "The error U_REGEX_MAX_LT_MIN occurred at line 1, column 6: x{2,1}<<HERE>>"},
        InvalidPattern{"*a", U_REGEX_RULE_SYNTAX, "U_REGEX_RULE_SYNTAX", 1,
                       "The error U_REGEX_RULE_SYNTAX occurred at line 1, column 1: <<HERE>>*a"}));

TEST(ICURegexEngine, AnEmptyPatternIsRefusedByICU)
{
    OVICURegexError error;
    // The capture count reports failure as -1, since 0 is a valid answer for a pattern without
    // groups. No position belongs to this error, so its reason mentions neither line nor column.
    EXPECT_EQ(captureCountWithOptionsError(u(""), 0, &error), -1);
    EXPECT_EQ(error.code(), U_ILLEGAL_ARGUMENT_ERROR);
    EXPECT_EQ(error.localizedFailureReason(), u("The error U_ILLEGAL_ARGUMENT_ERROR occurred."));
}

TEST(ICURegexEngine, FailuresWhileMatchingAreReportedToo)
{
    // Each repetition of the group keeps a backtracking state: a long enough
    // subject exceeds ICU's match stack.
    const QString subject = QString(u'x').repeated(2'000'000);
    // The subject contains no z, so the group runs over the whole text without the match ever
    // completing.
    const QString pattern = u("(x|y)*z");
    OVICURegexError error;
    EXPECT_FALSE(componentsMatchedByRegexOptionsRangeCaptureError(subject, pattern, 0, OVRegexWholeString, 0, &error));
    EXPECT_EQ(error.code(), U_REGEX_STACK_OVERFLOW);
    EXPECT_EQ(error.localizedDescription(), u("The ICU library returned an unexpected error."));
    // The caller passed OVRegexWholeString, but the error holds the actual range, from 0 with the
    // length of the subject.
    EXPECT_EQ(error.userInfo().value(OVICURegexSubjectRangeKey).value<OVRegexRange>(),
              (OVRegexRange{0, subject.size()}));
    EXPECT_THROW(rangeOfRegex(subject, pattern), OVICURegexException);
    // The expression stays usable.
    EXPECT_EQ(rangeOfRegex(u("xyz"), pattern), (OVRegexRange{0, 3}));
}

// --- The cache ---------------------------------------------------------------

TEST(ICURegexEngine, EqualPatternTextCompilesOnce)
{
    clearStringCache();
    const QString first = u("(\\d+)-(\\d+)");
    const QString second = u("(\\d+)-(\\d+)");
    // Two strings with separate buffers make sure that a hit is due to equal text and not to an
    // equal address.
    ASSERT_NE(first.constData(), second.constData());
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    auto &cache = OVCachedRegexCache::shared();
    const auto cached = cache.lookup(first, 0, status, parseError);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cache.lookup(second, 0, status, parseError), cached);
    // The options belong to the key: the same text compiled as caseless must be a different
    // expression.
    EXPECT_NE(cache.lookup(second, OVRegexCaseless, status, parseError), cached);
    clearStringCache();
    // Clearing drops the entry, so the same pattern is compiled anew and yields another object.
    EXPECT_NE(cache.lookup(first, 0, status, parseError), cached);
}

TEST(ICURegexEngine, ManyPatternsEvictOldOnesAndStayCorrect)
{
    // More patterns than slots, twice over: evicted ones compile again.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 200; ++i) {
            const QString pattern = QStringLiteral("x%1y").arg(i);
            const QString subject = QStringLiteral("--x%1y--").arg(i);
            // A slot that returned the wrong expression would show up here, since the number in
            // the subject differs each time. The match begins after the two dashes and is as long
            // as the pattern, which has no special characters.
            ASSERT_EQ(rangeOfRegex(subject, pattern), (OVRegexRange{2, pattern.size()})) << i;
        }
    }
}

TEST(ICURegexEngine, AnExpressionDroppedWhileLeasedStaysUsableUntilGivenBack)
{
    // Long enough to be held rather than copied.
    const QString subject = QString(u'x').repeated(1000) + u("abc");
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    {
        // The lease ends with this inner block. The checks after it depend on the expression
        // having been given back by then.
        OVCachedRegexCache::Lease lease = OVCachedRegexCache::shared().acquire(u("b"), 0, status, parseError);
        ASSERT_TRUE(lease);
        lease->setToString(subject, {0, subject.size()}, status);
        // The cache is emptied between setting the subject and searching, so the lease alone has
        // to keep the expression and its subject alive. The 1000 leading characters put the "b" at
        // 1001.
        clearStringCache();
        EXPECT_EQ(lease->search(0, status), (OVRegexRange{1001, 1}));
    }
    flushCachedRegexData(u("other"));
    // A detached string shares its data with nobody, which shows that the expression no longer
    // holds on to the subject.
    EXPECT_TRUE(subject.isDetached());
}

// A sequence of uses and the way, from 0 to 3, that should be evicted next.
struct RecencyCase
{
    std::vector<int> used;
    int leastRecentlyUsed;
};

TEST(ICURegexEngine, RecencyWordPicksTheLeastRecentlyUsedWay)
{
    // The initial order is 0, 1, 2, 3 with the most recent first, so 3 goes first when nothing was
    // used. For {3, 3, 0} the order becomes 3, 0, 1, 2, stays so on the repeated use, and ends as
    // 0, 3, 1, 2, which leaves 2 as the oldest.
    const RecencyCase cases[] = {
        {{}, 3}, {{3}, 2}, {{3, 2}, 1}, {{3, 2, 1}, 0}, {{3, 2, 1, 0}, 3}, {{0, 1, 2, 3, 0, 1, 2}, 3}, {{2, 2, 2}, 3},
        {{3, 3, 0}, 2}};
    for (const RecencyCase &c : cases) {
        // The whole order is packed into one word. Using a way returns a new word, which has to be
        // stored back.
        quint16 word = OVRegexRecency::initialWord;
        for (int way : c.used)
            word = OVRegexRecency::use(word, way);
        EXPECT_EQ(OVRegexRecency::leastRecentlyUsed(word), c.leastRecentlyUsed) << testing::PrintToString(c.used);
    }
}

TEST(ICURegexEngine, ChangedSubjectsAreSeenAgain)
{
    QString text = u("abc");
    const QString pattern = u("c");
    EXPECT_EQ(rangeOfRegex(text, pattern), (OVRegexRange{2, 1}));
    text.prepend(u("zz"));
    EXPECT_EQ(rangeOfRegex(text, pattern), (OVRegexRange{4, 1}));
    // Only one character changes and the length stays the same, so neither the string object nor
    // its length tells the engine that the text is new. The subject is now "czabc", with the match
    // at 0.
    text[0] = QLatin1Char('c');
    EXPECT_EQ(rangeOfRegex(text, pattern), (OVRegexRange{0, 1}));
    // Flushing before the next edit must do no harm either: after it the text is "zzabc" and the
    // match is back at 4.
    flushCachedRegexData(text);
    text[0] = QLatin1Char('z');
    EXPECT_EQ(rangeOfRegex(text, pattern), (OVRegexRange{4, 1}));
    // The same text asked twice, then in a narrower range.
    EXPECT_TRUE(isMatchedByRegex(text, pattern));
    // The range covers "zzab", which has no "c". The answer for the full text must not be reused,
    // nor may this one affect the full search that follows.
    EXPECT_EQ(rangeOfRegexInRange(text, pattern, {0, 4}), OVRegexNotFoundRange);
    EXPECT_EQ(rangeOfRegex(text, pattern), (OVRegexRange{4, 1}));
}

// --- Replacement sizes -------------------------------------------------------

TEST(ICURegexEngine, ReplacementOutgrowingTheFirstGuessIsRedoneExactly)
{
    const QString replacement = QString(u'R').repeated(40);
    // Every character of the subject is an "a" and gets replaced, so the result has subjectLength
    // times the length of the replacement.
    struct SizeCase
    {
        qsizetype subjectLength;
        QString replacement;
    };
    // Covers an empty subject, neighbouring lengths at 2047 and 2048, growth and shrinkage. The
    // 2048 case grows to 81,920 characters and the 70,000 case to 210,000, while the empty
    // replacement leaves nothing of 5000.
    for (const SizeCase &c : {SizeCase{0, replacement}, SizeCase{1, replacement}, SizeCase{2047, replacement},
                              SizeCase{2048, replacement}, SizeCase{70000, u("xyz")}, SizeCase{5000, u("")}}) {
        const QString subject = QString(u'a').repeated(c.subjectLength);
        const QString expected = c.replacement.repeated(c.subjectLength);
        EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithString(subject, u("a"), c.replacement), expected)
            << c.subjectLength;
        // The same replacement with a group reference in front, so each match gives an "a"
        // followed by the replacement text.
        EXPECT_EQ(stringByReplacingOccurrencesOfRegexWithString(subject, u("(a)"), u("$1") + c.replacement),
                  QString(u'a' + c.replacement).repeated(c.subjectLength))
            << c.subjectLength;
        QString inPlace = subject;
        // The in-place form returns the number of replacements, which here equals the number of
        // characters.
        EXPECT_EQ(replaceOccurrencesOfRegexWithString(inPlace, u("a"), c.replacement), c.subjectLength);
        EXPECT_EQ(inPlace, expected);
    }
}

// --- Threads -----------------------------------------------------------------

// Every operation family over a text, joined into one string to compare.
QString workload(const QString &text, int salt)
{
    QStringList out;
    const QString word = u("(\\w+)@(\\w+)");
    out << QString::number(rangeOfRegex(text, word).location);
    out << stringByMatchingCapture(text, word, 2);
    out << componentsMatchedByRegex(text, word).join(u'|');
    out << componentsMatchedByRegexCapture(text, u("(\\w+)@(\\w+)"), 1).join(u'|');
    out << componentsSeparatedByRegex(text, u("[,;]\\s*")).join(u'|');
    out << captureComponentsMatchedByRegex(text, word).join(u'|');
    for (const QStringList &captures : arrayOfCaptureComponentsMatchedByRegex(text, word))
        out << captures.join(u'/');
    for (const OVCaptureDictionary &d :
         arrayOfDictionariesByMatchingRegexWithKeysAndCaptures(text, word, {{u("user"), 1}, {u("host"), 2}}))
        out << d.value(u("user")) + d.value(u("host"));
    out << stringByReplacingOccurrencesOfRegexWithString(text, word, u("$2.$1"));
    // The block form computes its replacement for each match; here a number is doubled, so "id 13"
    // becomes "id 26".
    out << stringByReplacingOccurrencesOfRegexUsingBlock(
        text, u("\\d+"), [](qsizetype, const QStringList &s, const QList<OVRegexRange> &, bool &) {
            return QString::number(s[0].toInt() * 2);
        });
    // The replacement works on a copy, so the text that the threads share stays unchanged.
    QString mutableText = text;
    out << QString::number(replaceOccurrencesOfRegexWithString(mutableText, u("\\s+"), u(" ")));
    out << mutableText;
    // A pattern of its own per salt, so that the threads also evict each other.
    out << componentsMatchedByRegex(text, QStringLiteral("\\d{%1}").arg(1 + salt % 3)).join(u'|');
    // The salt is part of the pattern, so 64 salts give 64 different patterns to compile, each
    // with two groups.
    out << QString::number(captureCount(QStringLiteral("(a)(b{%1})").arg(salt)));
    return out.join(u'\n');
}

TEST(ICURegexEngine, EightThreadsSharingTheCacheGetIdenticalResults)
{
    QString shared;
    for (int i = 0; i < 300; ++i)
        shared += QStringLiteral("user%1@host%2, id %3;  ").arg(i).arg(i % 7).arg(i * 13);
    constexpr int threadCount = 8;
    constexpr int rounds = 40;
    // Computed on this thread before the others start, and only read by them afterwards, so it
    // needs no lock.
    std::vector<QString> expected;
    for (int salt = 0; salt < 64; ++salt)
        expected.push_back(workload(shared, salt));

    // The threads only count their differences. The check itself waits until they have been
    // joined.
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread number is captured by value because the loop changes t while the threads run;
        // the rest is captured by reference and outlives them, as they are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round) {
                // Spreads the salts so that the threads start at different ones: thread 0 at 0,
                // thread 1 at 40 and thread 2 at 80 % 64 = 16. They compete for the cache with
                // different patterns.
                const int salt = (t * rounds + round) % 64;
                if (workload(shared, salt) != expected[salt])
                    ++mismatches;
                // One thread empties the cache in rounds 0, 10, 20 and 30, while the others may be
                // in the middle of a match.
                if (t == 0 && round % 10 == 0)
                    clearStringCache();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
