/*
 * Checks a formatter that shows lengths held in points as text in a chosen unit, and reads such
 * text back into points. Display, parsing and keystroke checks run from tables, each case in a "."
 * and in a "," decimal locale; the remaining tests cover placeholders, bounds, attributes and
 * round trips. The last group installs the formatter as the validator of a line edit, where a
 * keystroke passes the partial text check first and Return then applies the bounds.
 */
#include "foundation/OVMetricsFormatter.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/DecimalLocale.h"
#include "support/QtPrinters.h"

namespace {

// Slightly less than 72 / 2.54, by about 2e-7. The parsing cases compare within 1e-9, so their
// expected values have to be built from this constant and not from the quotient.
constexpr double pointsPerCm = 28.3464565;

DecimalLocale::Separator separatorOf(bool comma)
{
    return comma ? DecimalLocale::Comma : DecimalLocale::Point;
}

// Leaves the bounds at the constructor's defaults; tests that need bounds build their own
// formatter.
OVMetricsFormatter formatterIn(OVUnitType unit, quint32 precision = 3)
{
    return OVMetricsFormatter(unit, precision, QStringLiteral("--"));
}

// The text as the user sees it in the locale: "." becomes "," in a locale
// whose decimal separator is ",".
QString inLocale(const char *text, bool comma)
{
    QString localized = QString::fromUtf8(text);
    if (comma)
        localized.replace(QLatin1Char('.'), QLatin1Char(','));
    return localized;
}

// "3_comma": the case's place in its table and the locale it runs in.
template<class Info>
std::string caseName(const Info &info)
{
    // The flag is fetched by type, which works for the tuples of two and of three values alike but
    // compiles only while each holds exactly one bool. The index keeps names unique within a
    // suite.
    return std::to_string(info.index) + (std::get<bool>(info.param) ? "_comma" : "_point");
}

// Gives nothing when the formatter refuses the text. Placeholder text is accepted and yields a
// string, which converts to 0 here, so this suits only text meant as a length.
std::optional<double> parsedPoints(const OVMetricsFormatter &formatter, const QString &text)
{
    QVariant value;
    if (!formatter.getObjectValueForStringErrorDescription(&value, text))
        return std::nullopt;
    return value.toDouble();
}

// The formatter follows the user's locale: every test says which it runs in.
class MetricsFormatter : public ::testing::Test
{
    // A member, so that it exists before the test body starts and outlasts it. Tests that need ","
    // create a second locale object inside the body.
    const DecimalLocale m_locale{DecimalLocale::Point};
};

// The expected text is written with "." and converted by inLocale for the "," run.
struct DisplayCase {
    OVUnitType unit;
    quint32 precision;
    double points;
    const char *text;
};

// Each case runs in a "." and in a "," decimal locale.
class MetricsFormatterDisplay : public ::testing::TestWithParam<std::tuple<DisplayCase, bool>> {};

TEST_P(MetricsFormatterDisplay, ShowsPointsInTheUnit)
{
    const auto [c, comma] = GetParam();
    const DecimalLocale locale(separatorOf(comma));
    OVMetricsFormatter formatter(c.unit, c.precision, QStringLiteral("--"));
    EXPECT_EQ(formatter.stringForObjectValue(c.points), inLocale(c.text, comma));
}

// Trailing zeros are dropped, and a negative length that rounds to zero loses its sign. A
// precision of 9 still shows only six decimals for 1.1234567. Picas are split into whole picas of
// 12 points and the points left over: 43.5 = 3 * 12 + 7.5 shows as "3p7.5". For a negative length
// both parts carry the sign, so -18 = -12 - 6 shows as "-1p-6".
INSTANTIATE_TEST_SUITE_P(Units, MetricsFormatterDisplay, ::testing::Combine(::testing::Values(
    DisplayCase{OVPointsUnit, 3, 72, "72 pt"},
    DisplayCase{OVPointsUnit, 3, 2.5, "2.5 pt"},
    DisplayCase{OVPointsUnit, 3, 2.125, "2.125 pt"},
    DisplayCase{OVPointsUnit, 3, 2.05, "2.05 pt"},
    DisplayCase{OVPointsUnit, 3, 2.0004, "2 pt"},
    DisplayCase{OVPointsUnit, 3, 2.9996, "3 pt"},
    DisplayCase{OVPointsUnit, 3, -1.25, "-1.25 pt"},
    DisplayCase{OVPointsUnit, 3, -0.0001, "0 pt"},
    DisplayCase{OVPointsUnit, 1, 2.26, "2.3 pt"},
    DisplayCase{OVPointsUnit, 9, 1.1234567, "1.123457 pt"},
    DisplayCase{OVCentimetersUnit, 3, 0, "0 cm"},
    DisplayCase{OVCentimetersUnit, 3, pointsPerCm, "1 cm"},
    DisplayCase{OVCentimetersUnit, 3, 72, "2.54 cm"},
    DisplayCase{OVMillimetersUnit, 3, 72, "25.4 mm"},
    DisplayCase{OVMillimetersUnit, 3, 10, "3.528 mm"},
    DisplayCase{OVInchesUnit, 3, 1, "0.014 in"},
    DisplayCase{OVInchesUnit, 3, 108, "1.5 in"},
    DisplayCase{OVInchesUnit, 3, 36, "0.5 in"},
    DisplayCase{OVPicasUnit, 3, 12, "1p0"},
    DisplayCase{OVPicasUnit, 3, 6, "0p6"},
    DisplayCase{OVPicasUnit, 3, 42, "3p6"},
    DisplayCase{OVPicasUnit, 3, 43.5, "3p7.5"},
    DisplayCase{OVPicasUnit, 3, -18, "-1p-6"},
    DisplayCase{OVPicasUnit, 3, pointsPerCm, "2p4.346"}), ::testing::Bool()),
    [](const auto &info) { return caseName(info); });

TEST_F(MetricsFormatter, ShowsPlaceholderStringsAndNothingForOtherObjects)
{
    const OVMetricsFormatter formatter = formatterIn(OVInchesUnit);
    EXPECT_EQ(formatter.stringForObjectValue(QStringLiteral("--")), QStringLiteral("--"));
    // A string that reads as a number counts as points, so "36" becomes 36 / 72 = 0.5 in. The date
    // and the null variant below give an empty string.
    EXPECT_EQ(formatter.stringForObjectValue(QStringLiteral("36")), QStringLiteral("0.5 in"));
    EXPECT_EQ(formatter.stringForObjectValue(QDate(2020, 1, 1)), QString());
    EXPECT_EQ(formatter.stringForObjectValue(QVariant()), QString());
}

TEST_F(MetricsFormatter, ShowsNothingForLengthsThatAreNoNumber)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Stepping through the units relies on their values being consecutive, with points first and
    // picas last; a unit placed outside that range would go untested.
    for (OVUnitType unit = OVPointsUnit; unit <= OVPicasUnit; ++unit) {
        // 1e300 points is no single-precision length either.
        for (const double points : {nan, infinity, -infinity, 1e300}) {
            EXPECT_EQ(formatterIn(unit).stringForObjectValue(points), QString()) << unit << ' ' << points;
        }
    }
    // An ordinary negative length still shows after the refusals above. With no points left over,
    // the second part is a plain 0 without a sign.
    EXPECT_EQ(formatterIn(OVPicasUnit).stringForObjectValue(-24.0), QStringLiteral("-2p0"));
}

TEST_F(MetricsFormatter, AttributedTextIsTheShownTextInTheGivenAttributes)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QTextDocumentFragment text =
        formatterIn(OVInchesUnit).attributedStringForObjectValueWithDefaultAttributes(108, bold);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("1.5 in"));
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertFragment(text);
    // A cursor reports the format of the character before it, so position 1 reads the format of
    // the first inserted character.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(MetricsFormatter, ShowsTheLocaleDecimalSeparator)
{
    // Takes over from the fixture's "." locale for this test.
    const DecimalLocale comma(DecimalLocale::Comma);
    EXPECT_EQ(formatterIn(OVInchesUnit).stringForObjectValue(36), QStringLiteral("0,5 in"));
    EXPECT_EQ(formatterIn(OVPicasUnit).stringForObjectValue(43.5), QStringLiteral("3p7,5"));
    EXPECT_EQ(formatterIn(OVCentimetersUnit).stringForObjectValue(72), QStringLiteral("2,54 cm"));
}

TEST_F(MetricsFormatter, ChangingTheUnitChangesDisplayAndUnsuffixedInput)
{
    OVMetricsFormatter formatter = formatterIn(OVPointsUnit);
    formatter.setDefaultUnitType(OVInchesUnit);
    EXPECT_EQ(formatter.stringForObjectValue(72), QStringLiteral("1 in"));
    // The new unit also applies to bare numbers: "2" now means 2 inches, 2 * 72 = 144 points.
    EXPECT_DOUBLE_EQ(*parsedPoints(formatter, QStringLiteral("2")), 144.0);
}

// The unit is the formatter's own, which matters only for text that names no unit itself.
struct ParseCase {
    OVUnitType unit;
    const char *text;
    double points;
};

class MetricsFormatterParsing : public ::testing::TestWithParam<std::tuple<ParseCase, bool>> {};

TEST_P(MetricsFormatterParsing, ReadsTextAsPoints)
{
    const auto [c, comma] = GetParam();
    const DecimalLocale locale(separatorOf(comma));
    const QString text = inLocale(c.text, comma);
    const std::optional<double> points = parsedPoints(formatterIn(c.unit), text);
    // Ends the test on refused text, so that the comparison below does not read an empty optional.
    ASSERT_TRUE(points.has_value()) << qPrintable(text);
    EXPECT_NEAR(*points, c.points, 1e-9) << qPrintable(text);
}

// Either side of the "p" may be left out: "3p" is 3 * 12 = 36 points and "p6" is 6. Signs count
// for each part, so "-1p-6" is -12 - 6 = -18. One letter is enough for inches, centimetres or
// millimetres. An unknown suffix means points even in an inch formatter, as "5 xyz" gives 5, while
// in "12 5" the second number is ignored and 12 takes the formatter's unit.
INSTANTIATE_TEST_SUITE_P(Suffixes, MetricsFormatterParsing, ::testing::Combine(::testing::Values(
    ParseCase{OVPointsUnit, "3p6", 42},
    ParseCase{OVCentimetersUnit, "3p6", 42},
    ParseCase{OVPointsUnit, "3p", 36},
    ParseCase{OVPointsUnit, "p6", 6},
    ParseCase{OVPointsUnit, "-1p-6", -18},
    ParseCase{OVPointsUnit, "3p.5", 36.5},
    ParseCase{OVPointsUnit, "2 i", 144},
    ParseCase{OVPointsUnit, "2in", 144},
    ParseCase{OVPointsUnit, "2 in", 144},
    ParseCase{OVPointsUnit, " 2 in ", 144},
    ParseCase{OVPointsUnit, "1c", pointsPerCm},
    ParseCase{OVPointsUnit, "1 cm", pointsPerCm},
    ParseCase{OVPointsUnit, "10mm", pointsPerCm},
    ParseCase{OVPointsUnit, "10 m", pointsPerCm},
    ParseCase{OVInchesUnit, "5 pt", 5},
    ParseCase{OVInchesUnit, "5 xyz", 5},
    ParseCase{OVPointsUnit, "5", 5},
    ParseCase{OVCentimetersUnit, "5", 5 * pointsPerCm},
    ParseCase{OVMillimetersUnit, "5", 5 * 2.83464565},
    ParseCase{OVInchesUnit, "0.5", 36},
    ParseCase{OVInchesUnit, ".5", 36},
    ParseCase{OVPicasUnit, "5", 60},
    ParseCase{OVCentimetersUnit, "12 5", 12 * pointsPerCm},
    ParseCase{OVPointsUnit, "-2.5", -2.5},
    ParseCase{OVMillimetersUnit, "2.5 pt", 2.5},
    ParseCase{OVPicasUnit, "1.5", 18},
    ParseCase{OVPicasUnit, "2 cm", 2 * pointsPerCm}), ::testing::Bool()),
    [](const auto &info) { return caseName(info); });

TEST_F(MetricsFormatter, ParsesTheLocaleDecimalSeparator)
{
    const DecimalLocale comma(DecimalLocale::Comma);
    EXPECT_DOUBLE_EQ(*parsedPoints(formatterIn(OVPointsUnit), QStringLiteral("0,5 in")), 36.0);
    EXPECT_DOUBLE_EQ(*parsedPoints(formatterIn(OVInchesUnit), QStringLiteral("0,5")), 36.0);
    // The separator also applies to the points after the "p": 3 * 12 + 7.5 = 43.5.
    EXPECT_DOUBLE_EQ(*parsedPoints(formatterIn(OVPointsUnit), QStringLiteral("3p7,5")), 43.5);
}

TEST_F(MetricsFormatter, ShownTextReadsBackAsTheSameLength)
{
    for (const bool comma : {false, true}) {
        const DecimalLocale locale(separatorOf(comma));
        for (OVUnitType unit = OVPointsUnit; unit <= OVPicasUnit; ++unit) {
            const OVMetricsFormatter formatter = formatterIn(unit);
            for (const double points : {0.0, 1.0, 12.5, 72.0, -18.0, 595.276, 1000.25}) {
                const QString text = formatter.stringForObjectValue(points);
                const std::optional<double> back = parsedPoints(formatter, text);
                ASSERT_TRUE(back.has_value()) << text.toStdString();
                // Three decimals are shown, so the text may be off by half a thousandth of a unit,
                // scaled here to points. In inches 12.5 points shows as "0.174 in" and reads back
                // as 12.528, within 0.0005 * 72 = 0.036.
                EXPECT_NEAR(*back, points, 0.0005 * OVPointsPerUnit(unit)) << text.toStdString();
            }
        }
    }
}

TEST_F(MetricsFormatter, PlaceholderAndEmptyTextReadAsThePlaceholder)
{
    const OVMetricsFormatter formatter = formatterIn(OVPointsUnit);
    for (const QString &text : {QStringLiteral("--"), QString()}) {
        // Starts as a number so that the check proves the value was overwritten with the
        // placeholder, for empty text too.
        QVariant value = 3;
        EXPECT_TRUE(formatter.getObjectValueForStringErrorDescription(&value, text));
        EXPECT_EQ(value, QVariant(QStringLiteral("--")));
    }
}

TEST_F(MetricsFormatter, RefusesTextWithoutALeadingNumber)
{
    const OVMetricsFormatter formatter = formatterIn(OVPointsUnit);
    // Some of these, such as "-", "." and "p", pass the keystroke check because more typing can
    // complete them, but they are refused as finished text.
    for (const char *text : {"abc", "-", ".", "p", "pt", "in"}) {
        QVariant value;
        QString error;
        EXPECT_FALSE(formatter.getObjectValueForStringErrorDescription(&value, QString::fromUtf8(text), &error)) << text;
        EXPECT_EQ(error, QStringLiteral("String has to start with a number")) << text;
    }
}

TEST_F(MetricsFormatter, RefusesValuesOutOfBoundsButKeepsThem)
{
    // The bounds are in points whatever unit the text names, so "2 in" is compared as 144 against
    // 100.
    const OVMetricsFormatter formatter(OVPointsUnit, 3, QStringLiteral("--"), 0.1f, 100.0f);
    QVariant value;
    QString error;
    EXPECT_FALSE(formatter.getObjectValueForStringErrorDescription(&value, QStringLiteral("0"), &error));
    EXPECT_EQ(error, QStringLiteral("Value must be equal to or greater than 0.100"));
    // The parsed length is stored even though the call returns false, so a caller has to look at
    // the result and not just at the value.
    EXPECT_EQ(value, QVariant(0.0));

    EXPECT_FALSE(formatter.getObjectValueForStringErrorDescription(&value, QStringLiteral("2 in"), &error));
    EXPECT_EQ(error, QStringLiteral("Value must be equal to or smaller than 100.000"));
    EXPECT_EQ(value, QVariant(144.0));

    // Both bounds are inclusive. 0.1f widened to double is about 0.1000000015, so a plain
    // comparison with the double 0.1 would refuse this text.
    EXPECT_TRUE(formatter.getObjectValueForStringErrorDescription(&value, QStringLiteral("0.1"), &error));
    EXPECT_TRUE(formatter.getObjectValueForStringErrorDescription(&value, QStringLiteral("100"), &error));
}

// No replacement means none is offered, which differs from an empty one, which clears the field.
// An empty message marks a refusal without explanation.
struct KeystrokeCase {
    const char *text;
    bool valid;
    std::optional<const char *> replacement;
    const char *message;
};

// The check does not depend on the formatter's unit: every case runs in each
// unit, in a "." and in a "," decimal locale.
class MetricsFormatterKeystrokes
    : public ::testing::TestWithParam<std::tuple<KeystrokeCase, OVUnitType, bool>> {};

TEST_P(MetricsFormatterKeystrokes, ChecksTheTextBeingEdited)
{
    const auto [c, unit, comma] = GetParam();
    const DecimalLocale locale(separatorOf(comma));
    const QString text = inLocale(c.text, comma);
    std::optional<QString> replacement;
    QString message;
    const bool valid =
        formatterIn(unit).isPartialStringValidNewEditingStringErrorDescription(text, &replacement, &message);
    EXPECT_EQ(valid, c.valid) << qPrintable(text);
    // Presence is compared before content, so a missing or unexpected replacement fails here and
    // the block below runs only when both exist.
    EXPECT_EQ(replacement.has_value(), c.replacement.has_value()) << qPrintable(text);
    if (replacement && c.replacement) {
        EXPECT_EQ(*replacement, inLocale(*c.replacement, comma)) << qPrintable(text);
    }
    EXPECT_EQ(message, QString::fromUtf8(c.message)) << qPrintable(text);
}

// Text is valid while more typing could still make it a length, hence "-", "p" and "-1p-". A wrong
// last letter is dropped with a message, as "3cmx" becomes "3cm", while "3cm5", "3 ab" and "3p6x"
// are refused silently with no replacement. These 30 texts run in five units and two locales, 300
// tests in all.
INSTANTIATE_TEST_SUITE_P(Texts, MetricsFormatterKeystrokes, ::testing::Combine(::testing::Values(
    KeystrokeCase{"", true, std::nullopt, ""},
    KeystrokeCase{"-", true, std::nullopt, ""},
    KeystrokeCase{".", true, std::nullopt, ""},
    KeystrokeCase{"12", true, std::nullopt, ""},
    KeystrokeCase{"12 5", true, std::nullopt, ""},
    KeystrokeCase{"0.", true, std::nullopt, ""},
    KeystrokeCase{"x", false, "", "String has to start with a number"},
    KeystrokeCase{" 3", true, std::nullopt, ""},
    KeystrokeCase{"pt", false, std::nullopt, ""},
    KeystrokeCase{"p", true, std::nullopt, ""},
    KeystrokeCase{"p6", true, std::nullopt, ""},
    KeystrokeCase{"3p", true, std::nullopt, ""},
    KeystrokeCase{"3p6", true, std::nullopt, ""},
    KeystrokeCase{"3p6 ", true, std::nullopt, ""},
    KeystrokeCase{"3p6x", false, std::nullopt, ""},
    KeystrokeCase{"-1p-", true, std::nullopt, ""},
    KeystrokeCase{"-1p-6", true, std::nullopt, ""},
    KeystrokeCase{"3 i", true, std::nullopt, ""},
    KeystrokeCase{"3 c", true, std::nullopt, ""},
    KeystrokeCase{"3m", true, std::nullopt, ""},
    KeystrokeCase{"3x", false, "3", "Invalid Unit Type"},
    KeystrokeCase{"3 in", true, std::nullopt, ""},
    KeystrokeCase{"3cm", true, std::nullopt, ""},
    KeystrokeCase{"3 mm ", true, std::nullopt, ""},
    KeystrokeCase{"3pt", true, std::nullopt, ""},
    KeystrokeCase{"3cm5", false, std::nullopt, ""},
    KeystrokeCase{"3 ab", false, std::nullopt, ""},
    KeystrokeCase{"3cmx", false, "3cm", "Invalid Unit Type"},
    KeystrokeCase{"2.5 mm", true, std::nullopt, ""},
    KeystrokeCase{"2.5 cmm", false, "2.5 cm", "Invalid Unit Type"}),
    ::testing::Values(OVPointsUnit, OVCentimetersUnit, OVMillimetersUnit, OVInchesUnit, OVPicasUnit),
    ::testing::Bool()),
    [](const auto &info) { return caseName(info); });

TEST_F(MetricsFormatter, KeystrokesUseTheLocaleDecimalSeparator)
{
    const DecimalLocale comma(DecimalLocale::Comma);
    const OVMetricsFormatter formatter = formatterIn(OVPointsUnit);
    std::optional<QString> replacement;
    QString message;
    EXPECT_TRUE(formatter.isPartialStringValidNewEditingStringErrorDescription(QStringLiteral(","), &replacement, &message));
    EXPECT_TRUE(formatter.isPartialStringValidNewEditingStringErrorDescription(QStringLiteral("0,5 in"), &replacement, &message));
    // In a "," locale the "." is no separator, so this reads as the number 0 followed by an
    // unknown unit, and the replacement drops that character.
    EXPECT_FALSE(formatter.isPartialStringValidNewEditingStringErrorDescription(QStringLiteral("0."), &replacement, &message));
    EXPECT_EQ(replacement, QStringLiteral("0"));
    EXPECT_EQ(message, QStringLiteral("Invalid Unit Type"));
}

// Drives the formatter through real key events. Declaration order matters: the spies are built
// from the formatter and the field, so they come after both, and the field is destroyed before the
// formatter it uses as validator.
class MetricsFormatterField : public ::testing::Test
{
    const DecimalLocale m_locale{DecimalLocale::Point};

protected:
    MetricsFormatterField()
    {
        edit.setValidator(&formatter);
    }

    OVMetricsFormatter formatter{OVPointsUnit, 3, QStringLiteral("--"), 0.1f, OVMetricsFormatter::largestValue};
    QLineEdit edit;
    QSignalSpy refused{&formatter, &OVMetricsFormatter::inputRefused};
    QSignalSpy committed{&edit, &QLineEdit::returnPressed};
};

TEST_F(MetricsFormatterField, ClearsTextThatDoesNotStartWithANumber)
{
    // The refusal carries an empty replacement, and the signal passes on its message.
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QString());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("String has to start with a number"));
}

TEST_F(MetricsFormatterField, DropsTheKeystrokeThatSpoilsAUnit)
{
    // The first three keys are accepted one by one; only the "x" is refused, so the signal arrives
    // once.
    QTest::keyClicks(&edit, QStringLiteral("3cmx"));
    EXPECT_EQ(edit.text(), QStringLiteral("3cm"));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("Invalid Unit Type"));
}

TEST_F(MetricsFormatterField, IgnoresSilentlyRefusedKeystrokes)
{
    // The "5" is refused with neither replacement nor message, so the field keeps its text and no
    // signal is sent.
    QTest::keyClicks(&edit, QStringLiteral("3cm5"));
    EXPECT_EQ(edit.text(), QStringLiteral("3cm"));
    EXPECT_EQ(refused.count(), 0);
}

TEST_F(MetricsFormatterField, CommitsOnlyLengthsWithinBounds)
{
    // "0" is below the minimum of 0.1 but can be typed, since it may be the start of a longer
    // number. The bound is applied on Return, which then sends the refusal and holds back
    // returnPressed.
    QTest::keyClicks(&edit, QStringLiteral("0"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_FALSE(edit.hasAcceptableInput());
    EXPECT_EQ(committed.count(), 0);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("Value must be equal to or greater than 0.100"));

    // The refused "0" stayed in the field, so these keys complete it to "0.5 in", which is 36
    // points and within bounds.
    QTest::keyClicks(&edit, QStringLiteral(".5 in"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QStringLiteral("0.5 in"));
    EXPECT_EQ(committed.count(), 1);
}

TEST_F(MetricsFormatterField, AcceptsThePlaceholder)
{
    // The placeholder is no length, so the lower bound does not stop it.
    edit.setText(QStringLiteral("--"));
    EXPECT_TRUE(edit.hasAcceptableInput());
}

} // namespace
