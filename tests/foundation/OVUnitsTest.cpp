#include "foundation/OVContentAlignmentNames.h"
#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVUnits.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        capturedWarnings << message;
}

// Collects the warnings logged while it lives.
class WarningCapture
{
public:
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
    explicit SharedFormatterIn(OVUnitType unit) : m_formatter(unit, 3, QStringLiteral("--"))
    {
        OVMetricsFormatter::setSharedFormatter(&m_formatter);
    }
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
    WarningCapture capture;
    EXPECT_EQ(OVShortUnitTypeString(7), QStringLiteral("??"));
    EXPECT_EQ(OVUnitTypeString(-1), QStringLiteral("????"));
    EXPECT_EQ(capture.warnings(), QStringList({QStringLiteral("Invalid unit type passed into OVShortUnitTypeString()."),
                                               QStringLiteral("Invalid unit type passed into OVUnitTypeString().")}));
}

TEST(Units, FindTheUnitNamedInText)
{
    EXPECT_EQ(OVUnitTypeFromString(u""), -1);
    EXPECT_EQ(OVUnitTypeFromString(u"12.5"), -1);
    EXPECT_EQ(OVUnitTypeFromString(u"2.5 cm"), OVCentimetersUnit);
    EXPECT_EQ(OVUnitTypeFromString(u" 10mm."), OVMillimetersUnit);
    EXPECT_EQ(OVUnitTypeFromString(u"3p6"), OVPicasUnit);
    EXPECT_EQ(OVUnitTypeFromString(u"5 pt"), OVPointsUnit);
    EXPECT_EQ(OVUnitTypeFromString(u"5 inch"), -1);
    EXPECT_EQ(OVUnitTypeForSuffix(u"CM"), -1);
}

TEST(Units, PointsFromTextUseTheNamedOrTheSharedUnit)
{
    SharedFormatterIn centimetres(OVCentimetersUnit);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"2 in"), 144.0f);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"5 pt"), 5.0f);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"2"), float(2 * 28.3464565));
    EXPECT_FLOAT_EQ(OVPointsFromString(u"3p6"), 42.0f);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"3p"), 36.0f);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"-1p-6"), -18.0f);
}

TEST(Units, WithoutASharedFormatterPointsFromTextUseTheUsersUnit)
{
    UserDefaults::standard().setObjectForKey(OVInchesUnit, OVUnitsDefaultsKey);
    EXPECT_EQ(OVUnitTypeFromDefaults(), OVInchesUnit);
    EXPECT_FLOAT_EQ(OVPointsFromString(u"2"), 144.0f);
    UserDefaults::standard().removeObjectForKey(OVUnitsDefaultsKey);
}

TEST(Units, ContentAlignmentNamesFollowTheCodes)
{
    const QStringList names = OVContentAlignmentNames();
    ASSERT_EQ(names.size(), 10);
    EXPECT_EQ(names.first(), QStringLiteral("No"));
    EXPECT_EQ(names.at(5), QStringLiteral("Center"));
    EXPECT_EQ(names.last(), QStringLiteral("Bottom-Right"));
    EXPECT_EQ(OVProportionalContentAlignmentNames(),
              QStringList({QStringLiteral("Bottom/Left"), QStringLiteral("Center"), QStringLiteral("Top/Right")}));
}
