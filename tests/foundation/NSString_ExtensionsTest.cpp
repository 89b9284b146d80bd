/*
 * Checks the string helpers: natural ordering, UUID text, Roman numerals, lossy Latin-1
 * conversion, escaping of parentheses, and exact membership in a list. Tables of cases drive the
 * ordering and numeral tests, and a failing row prints its own input. Strings outside ASCII are
 * written as UTF-8 bytes and decoded by QString::fromUtf8.
 */
#include "foundation/NSString_Extensions.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include "support/QtPrinters.h"

TEST(NaturalOrder, ComparesDigitRunsByValueIgnoringCaseWidthAndComposition)
{
    struct Case {
        const char *a;
        const char *b;
        // The exact result expected, -1, 0 or 1, not just its sign.
        int order;
    };
    // Digit runs compare as numbers, so 2 comes before 10 and 007 equals 7. Case, width and
    // composed or decomposed accents make no difference, but an accent itself does, and so does a
    // hyphen.
    for (const Case &c : {Case{"a2", "a10", -1}, Case{"Page 9", "Page 10", -1}, Case{"a10", "a2", 1},
                          Case{"A2", "a2", 0}, Case{"page 2", "Page 2", 0}, Case{"file007", "file7", 0},
                          Case{"\xC3\xA9", "e", 1}, Case{"\xC3\xA9", "e\xCC\x81", 0}, Case{"\xEF\xBC\xA1", "a", 0},
                          Case{"a-b", "ab", -1}, Case{"", "a", -1}}) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(OV_compareWithDigitsAsNumber(a, b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must negate the result; std::sort relies on such consistency in
        // the next test.
        EXPECT_EQ(OVCompareStringsWithDigitsAsNumber(b, a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(NaturalOrder, SortsFileNamesAsPeopleNumberThem)
{
    QStringList names = {"Scan 10.pdf", "scan 9.pdf", "Scan 1.pdf", "Scan 100.pdf", "Scan 2.pdf"};
    // Equal names such as "Page 2" and "page 2" could end up in either order, as std::sort is not
    // stable. This list has no such pair.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return OV_compareWithDigitsAsNumber(a, b) < 0; });
    EXPECT_EQ(names, QStringList({"Scan 1.pdf", "Scan 2.pdf", "scan 9.pdf", "Scan 10.pdf", "Scan 100.pdf"}));
}

TEST(UUIDString, IsNewEachTimeInTheUsualForm)
{
    const QString first = OV_UUIDString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(first).hasMatch())
        << first.toStdString();
    EXPECT_NE(first, OV_UUIDString());
}

TEST(RomanNumerals, AreLowerCaseAndGreedy)
{
    struct Case {
        qint32 value;
        const char *numeral;
    };
    // Greedy means taking the largest piece first: 1994 is m + cm + xc + iv. Zero and negative
    // values have no numeral and give an empty string.
    for (const Case &c : {Case{1, "i"}, Case{4, "iv"}, Case{9, "ix"}, Case{14, "xiv"}, Case{40, "xl"}, Case{90, "xc"},
                          Case{400, "cd"}, Case{1994, "mcmxciv"}, Case{3999, "mmmcmxcix"}, Case{4000, "mmmm"},
                          Case{0, ""}, Case{-3, ""}}) {
        EXPECT_EQ(OV_romanNumeralForValue(c.value), QString::fromUtf8(c.numeral)) << c.value;
    }
}

TEST(RomanNumerals, HugeValuesFallBackToDigits)
{
    // The limit is 9999: nine m for 9000, then cm, xc and ix. One more switches to decimal digits.
    EXPECT_EQ(OV_romanNumeralForValue(OVLargestRomanNumeralValue), QStringLiteral("mmmmmmmmmcmxcix"));
    EXPECT_EQ(OV_romanNumeralForValue(OVLargestRomanNumeralValue + 1), QStringLiteral("10000"));
    EXPECT_EQ(OV_romanNumeralForValue(2147483647), QStringLiteral("2147483647"));
}

TEST(LossyLatin1, KeepsLatin1AndApproximatesTheRest)
{
    // One character may become two, as the ligature does with fi. What has no approximation
    // becomes a question mark, and the last one before (x) gives a single mark although it takes
    // two UTF-16 units.
    const QString result = OV_lossyISOLatin1String(QString::fromUtf8("Caf\xC3\xA9 \xC5\x91 \xEF\xAC\x81 \xE2\x82\xAC \xF0\x9F\x98\x80 (x)"));
    EXPECT_EQ(result, QString::fromUtf8("Caf\xC3\xA9 o fi ? ? (x)"));
    // The round trip through Latin-1 loses nothing, which proves that no character outside it is
    // left.
    EXPECT_EQ(QString::fromLatin1(result.toLatin1()), result);
    EXPECT_EQ(OV_lossyISOLatin1String(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(EscapingParentheses, PutsABackslashBeforeParenthesesAndBackslashes)
{
    // In C++ escapes: a(b)c\d becomes a\(b\)c\\d. The backslash must be escaped too, or it would
    // be read as the start of an escape.
    EXPECT_EQ(OV_stringByEscapingParentheses(QStringLiteral("a(b)c\\d")), QStringLiteral("a\\(b\\)c\\\\d"));
    const QString plain = QStringLiteral("no specials");
    EXPECT_EQ(OV_stringByEscapingParentheses(plain), plain);
    EXPECT_EQ(OV_stringByEscapingParentheses(QString()), QString());
}

TEST(IsOneOf, ComparesWholeStringsExactly)
{
    const QStringList kinds = {"pdf", "png"};
    EXPECT_TRUE(isOneOf(QStringLiteral("png"), kinds));
    EXPECT_FALSE(isOneOf(QStringLiteral("PNG"), kinds));
    EXPECT_FALSE(isOneOf(QStringLiteral("pd"), kinds));
    EXPECT_FALSE(isOneOf(QStringLiteral("pdf"), {}));
}
