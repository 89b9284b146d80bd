/*
 * Checks that units convert to points, that units and lengths are read correctly from text, and
 * that the content alignment names come in the expected order. Two scope helpers change
 * process-wide state, Qt's message handler and the shared formatter, and undo it when they are
 * destroyed. A length without a unit of its own takes the shared formatter's unit or, with no
 * formatter installed, the one in the user defaults.
 */
#include "foundation/OVContentAlignmentNames.h"
#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVUnits.h"
#include "platform/core/UserDefaults.h"
#include "support/DecimalLocale.h"

#include <gtest/gtest.h>

namespace {

// At namespace scope because a Qt message handler is a plain function pointer and cannot carry an
// object of its own.
QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Messages of other severities are dropped while this handler is installed; nothing is passed
    // on to the previous one.
    if (type == QtWarningMsg)
        capturedWarnings << message;
}

// Collects the warnings logged while it lives.
class WarningCapture
{
public:
    // Clearing here keeps an earlier test's warnings out. The list is shared, so a nested capture
    // would empty the outer one's.
    WarningCapture() : m_previous(qInstallMessageHandler(captureWarning)) { capturedWarnings.clear(); }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    QStringList warnings() const { return capturedWarnings; }

private:
    QtMessageHandler m_previous;
};

// Installs a shared formatter in the given unit for the test's lifetime.
class SharedFormatterIn
{
public:
    // The shared formatter is set by address, so this object has to stay in place while it is
    // installed.
    explicit SharedFormatterIn(OVUnitType unit) : m_formatter(unit, 3, QStringLiteral("--"))
    {
        OVMetricsFormatter::setSharedFormatter(&m_formatter);
    }
    // Runs before m_formatter is destroyed, so no dangling pointer stays behind. It sets null
    // rather than the previous formatter, so these objects must not be nested.
    ~SharedFormatterIn() { OVMetricsFormatter::setSharedFormatter(nullptr); }

private:
    OVMetricsFormatter m_formatter;
};

} // namespace

TEST(Units, ConvertAndNameEachUnit)
{
    struct Row {
        OVUnitType unit;
        double pointsPerUnit;
        const char *shortName;
        const char *longName;
    };
    // The centimetre factor is 72 / 2.54 rounded to seven decimals. EXPECT_DOUBLE_EQ allows only
    // four units in the last place, so the unrounded quotient would fail here.
    for (const Row &row : {Row{OVPointsUnit, 1.0, "pt", "Points"}, Row{OVCentimetersUnit, 28.3464565, "cm", "Centimeters"},
                           Row{OVMillimetersUnit, 2.83464565, "mm", "Millimeters"}, Row{OVInchesUnit, 72.0, "in", "Inches"},
                           Row{OVPicasUnit, 12.0, "p", "Picas"}}) {
        EXPECT_DOUBLE_EQ(OVPointsPerUnit(row.unit), row.pointsPerUnit);
        EXPECT_EQ(OVShortUnitTypeString(row.unit), QString::fromUtf8(row.shortName));
        EXPECT_EQ(OVUnitTypeString(row.unit), QString::fromUtf8(row.longName));
        EXPECT_EQ(OVUnitTypeForSuffix(QString::fromUtf8(row.shortName)), row.unit);
    }
}

TEST(Units, OtherValuesConvertOneToOneAndLogWhenNamed)
{
    EXPECT_DOUBLE_EQ(OVPointsPerUnit(7), 1.0);
    EXPECT_DOUBLE_EQ(OVPointsPerUnit(-1), 1.0);
    // Starts after the conversions above, so the list compared below holds just the warnings of
    // the two naming calls, in call order.
    WarningCapture capture;
    EXPECT_EQ(OVShortUnitTypeString(7), QStringLiteral("??"));
    EXPECT_EQ(OVUnitTypeString(-1), QStringLiteral("????"));
    EXPECT_EQ(capture.warnings(), QStringList({QStringLiteral("Invalid unit type passed into OVShortUnitTypeString()."),
                                               QStringLiteral("Invalid unit type passed into OVUnitTypeString().")}));
}

TEST(Units, FindTheUnitNamedInText)
{
    // -1 means that no unit was found, as for a bare number.
    EXPECT_EQ(OVUnitTypeFromString(u""), -1);
    EXPECT_EQ(OVUnitTypeFromString(u"12.5"), -1);
    EXPECT_EQ(OVUnitTypeFromString(u"2.5 cm"), OVCentimetersUnit);
    EXPECT_EQ(OVUnitTypeFromString(u" 10mm."), OVMillimetersUnit);
    EXPECT_EQ(OVUnitTypeFromString(u"3p6"), OVPicasUnit);
    EXPECT_EQ(OVUnitTypeFromString(u"5 pt"), OVPointsUnit);
    // The whole word has to match: "inch" is not taken for "in". Case counts too, as "CM" shows.
    EXPECT_EQ(OVUnitTypeFromString(u"5 inch"), -1);
    EXPECT_EQ(OVUnitTypeForSuffix(u"CM"), -1);
}

TEST(Units, PointsFromTextUseTheNamedOrTheSharedUnit)
{
    struct Row {
        OVUnitType shared;
        const char16_t *text;
        double points;
    };
    constexpr double cm = 28.3464565;
    // A unit in the text outranks the shared one. In pica notation the number after "p" is points:
    // "3p6" is 3 * 12 + 6 = 42, and "-1p-6" is -12 - 6 = -18. Exponents are read as well, so "1e1"
    // inches is 10 * 72 = 720.
    const Row rows[] = {
        {OVCentimetersUnit, u"2 in", 144},
        {OVCentimetersUnit, u"5 pt", 5},
        {OVCentimetersUnit, u"2", 2 * cm},
        {OVCentimetersUnit, u"2.5 cm", 2.5 * cm},
        {OVCentimetersUnit, u"3p6", 42},
        {OVCentimetersUnit, u"3p", 36},
        {OVCentimetersUnit, u"-1p-6", -18},
        {OVPicasUnit, u"2", 24},
        {OVPicasUnit, u"2.5", 30},
        {OVPicasUnit, u"-2", -24},
        {OVPicasUnit, u"3p6", 42},
        {OVPicasUnit, u"p6", 6},
        {OVPicasUnit, u"1 cm", cm},
        {OVPicasUnit, u"6 pt", 6},
        {OVPointsUnit, u"+.5", 0.5},
        {OVInchesUnit, u"1e1", 720},
    };
    // Read alike whatever the decimal separator of the user's locale.
    for (const DecimalLocale::Separator separator : {DecimalLocale::Point, DecimalLocale::Comma}) {
        const DecimalLocale locale(separator);
        for (const Row &row : rows) {
            SharedFormatterIn shared(row.shared);
            EXPECT_FLOAT_EQ(OVPointsFromString(row.text), float(row.points))
                << QString::fromUtf16(row.text).toStdString() << " in unit " << row.shared << ", separator " << separator;
        }
    }
}

TEST(Units, WithoutASharedFormatterPointsFromTextUseTheUsersUnit)
{
    // Relies on no shared formatter being installed. The key is removed at the end so that later
    // tests do not inherit inches.
    UserDefaults::standard().setObjectForKey(OVInchesUnit, OVUnitsDefaultsKey);
    EXPECT_EQ(OVUnitTypeFromDefaults(), OVInchesUnit);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"2"), 144.0f);
    UserDefaults::standard().removeObjectForKey(OVUnitsDefaultsKey);
}

TEST(Units, ContentAlignmentNamesFollowTheCodes)
{
    const QStringList names = OVContentAlignmentNames();
    // Fatal, so that at(5) is not reached with a shorter list. "No" has index 0, which leaves 1 to
    // 9 for the positions, with "Center" in the middle at 5.
    ASSERT_EQ(names.size(), 10);
    EXPECT_EQ(names.first(), QStringLiteral("No"));
    EXPECT_EQ(names.at(5), QStringLiteral("Center"));
    EXPECT_EQ(names.last(), QStringLiteral("Bottom-Right"));
    EXPECT_EQ(OVProportionalContentAlignmentNames(),
              QStringList({QStringLiteral("Bottom/Left"), QStringLiteral("Center"), QStringLiteral("Top/Right")}));
}
