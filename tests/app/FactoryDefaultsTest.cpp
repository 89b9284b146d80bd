/*
 * Compares the factory settings with a table of expected keys, stored types and values, for metric
 * and for inch-based measurement systems. documentedDefaults builds the table, and
 * expectMatchesDocumentation walks through it entry by entry, then compares the complete sets of
 * keys. The later tests register the defaults with a UserDefaults object and check which values
 * win: those chosen by the locale, those set by the user and those left after a removal. These
 * tests change the default locale of the whole process, so the fixture resets it after each one.
 */
#include "app/FactoryDefaults.h"

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The type in which a value is stored, checked apart from the value itself; typeOf maps it to the
// Qt type.
enum class Form { Integer, Boolean, Float, String, Color };

struct Expected {
    QString key;
    Form form;
    QVariant value; // a QColor for colours
};

// These helpers fix the form along with the value, so a table entry such as real("CreepAmount",
// 0.0f) demands a stored float and would reject an integer 0.
Expected integer(const char *key, int value) { return {QString::fromLatin1(key), Form::Integer, value}; }
Expected boolean(const char *key, bool value) { return {QString::fromLatin1(key), Form::Boolean, value}; }
Expected real(const char *key, float value) { return {QString::fromLatin1(key), Form::Float, value}; }
Expected text(const char *key, const char *value) { return {QString::fromLatin1(key), Form::String, QString::fromLatin1(value)}; }
Expected color(const char *key, double r, double g, double b, double a = 1.0)
{
    return {QString::fromLatin1(key), Form::Color, QColor::fromRgbF(r, g, b, a)};
}
// Equal red, green and blue, so a gray is checked as an ordinary colour with four channels.
Expected gray(const char *key, double white, double a = 1.0) { return color(key, white, white, white, a); }

// The factory values as the documentation of the settings lists them, group by
// group; sizes, points and rectangles in their stored text.
std::vector<Expected> documentedDefaults(bool inches)
{
    const double lightGray = 2.0 / 3.0; // the platform's light gray
    // Four entries depend on the measurement system: Units, GridSize and the two step counts. The
    // grid is 72 points, one inch, in 4 steps, or 28.346 points, one centimetre, in 2.
    std::vector<Expected> table = {
        integer("InterpolationMode", 3), integer("Units", inches ? 3 : 2), integer("SourceNameSource", 0),
        boolean("UnrotateObjectsWhenAdded", true), gray("LayoutViewBackgroundColor", 0.5),
        gray("PDFThumbnailViewBackgroundColor", 0.5), integer("GreekingThreshold", 3),
        integer("DefaultSlideShowDelay", 3), integer("AutoPreviewGeneratedPDFs", 0),
        integer("DefaultImageCompressionType", 1), boolean("NewEmptyDoc", true),
        boolean("OpenMostRecentDocument", true),
        boolean("BookMode", false), boolean("ContinuousView", true), boolean("SheetDisplayMode", false),
        boolean("ShowsSheetBreaks", true), boolean("zoomMode", true), boolean("linkMode", true),
        text("PDFDocumentTitle", ""), text("PDFDocumentAuthor", ""), text("PDFDocumentSubject", ""),
        text("PDFDocumentKeywords", ""),
        boolean("TimeStampAnnotationChanges", true), boolean("UserNameStampAnnotationChanges", false),

        integer("PageSizingMode", 0), integer("DisplayBox", 1), text("PageSizingFixedSize", "{0, 0}"),
        text("PageSizingFixedSizePaperName", ""), boolean("PageSizingContentScaling", false),
        boolean("PageSizingContentScalingProportionate", false), boolean("VisualiseDisplayBoxes", false),
        boolean("MirrorPages", false), integer("PageSizingContentAlignment", 0),
        integer("ImpositionMode", 0), integer("SheetOrientation", 2), integer("NewDocDimensions", 0),
        text("NewDocSize", "{0, 0}"), text("SheetMarginsOdd", "{{0, 0}, {0, 0}}"),
        text("SheetMarginsEven", "{{0, 0}, {0, 0}}"),

        boolean("DrawsPageBorders", false), real("PageBorderWidth", 0.0f), gray("PageBorderColor", 0),
        boolean("DrawsSlotBorders", false), real("SlotBorderWidth", 0.0f), gray("SlotBorderColor", 0),
        integer("SlotPageFit", 1), real("SlotPageFitHorizontalPercent", 1.0f),
        real("SlotPageFitVerticalPercent", 1.0f), integer("SlotPageAlignment", 5), real("CreepAmount", 0.0f),
        real("FinishingMarksLineWidth", 1.0f), gray("PaperColor", 1), gray("CropMarkColor", 0),
        gray("BleedMarkColor", 0), gray("RegistrationMarkColor", 0),

        boolean("DrawsColorBar", false),
        color("ColorBarColor1", 1, 1, 0), color("ColorBarColor2", 1, 0, 0), color("ColorBarColor3", 0, 1, 0),
        color("ColorBarColor4", 0, 0, 1), color("ColorBarColor5", 0, 1, 1), color("ColorBarColor6", 1, 0, 1),
        color("ColorBarColor7", 0, 0, 0), color("ColorBarColor8", 0.5, 0, 0.5), color("ColorBarColor9", 1, 0.5, 0),
        color("ColorBarColor10", 0.6, 0.4, 0.2), color("ColorBarColor11", 0.5, 0.5, 0.5),
        color("ColorBarColor12", 0.6, 1, 0.8),
        boolean("DrawsGrayBar", false),

        real("TintBarSquareSize", 10.0f), real("TintBarMarkGap", 5.0f), real("TintBarPageGap", 7.5f),

        boolean("DrawsTrimMarks", false), boolean("TrimMarksManual", false),
        real("TrimMarkHorizontalLength", 15.0f), real("TrimMarkVerticalLength", 15.0f),
        real("TrimMarkHorizontalGap", 5.0f), real("TrimMarkVerticalGap", 5.0f),
        real("TrimMarkHorizontalInset", 0.0f), real("TrimMarkVerticalInset", 0.0f),
        boolean("DrawsCenterTrimMarks", false), boolean("ForcesInnerTrimMarks", false),
        boolean("BasesMarksOnSlotBounds", false),

        boolean("DrawsBleedMarks", false), boolean("BleedMarksManual", false),
        real("BleedMarkHorizontalLength", 15.0f), real("BleedMarkVerticalLength", 15.0f),
        real("BleedMarkHorizontalGap", 0.0f), real("BleedMarkVerticalGap", 0.0f),
        real("BleedMarkHorizontalInset", 0.0f), real("BleedMarkVerticalInset", 0.0f),
        boolean("DrawsCenterBleedMarks", false), boolean("ForcesInnerBleedMarks", false),

        boolean("DrawsRegistrationMarks", false), real("RegistrationMarkInnerCircleDiameter", 5.0f),
        real("RegistrationMarkOuterCircleDiameter", 10.0f), real("RegistrationMarkCrosshairLength", 15.0f),
        real("registrationMarkPageGap", 5.0f), real("registrationMarkCropMarkGap", 5.0f),
        boolean("TopLeftRegistrationMark", true), boolean("TopCenterRegistrationMark", false),
        boolean("TopRightRegistrationMark", true), boolean("RightTopRegistrationMark", true),
        boolean("RightCenterRegistrationMark", false), boolean("RightBottomRegistrationMark", true),
        boolean("BottomRightRegistrationMark", true), boolean("BottomCenterRegistrationMark", false),
        boolean("BottomLeftRegistrationMark", true), boolean("LeftBottomRegistrationMark", true),
        boolean("LeftCenterRegistrationMark", false), boolean("LeftTopRegistrationMark", true),
        boolean("RegistrationMarkFillInnerCircle", true),

        boolean("pageLabelMode", false), integer("PageLabelEvenPagesJustification", 0),
        integer("PageLabelOddPagesJustification", 1), real("PageLabelHorizontalMargin", 0.0f),
        real("PageLabelVerticalMargin", 0.0f), real("PageLabelOpacity", 1.0f), text("PageLabelFontName", ""),
        text("PageLabelFontSize", ""),

        integer("FrontHorizPrintOffset", 0), integer("FrontVertPrintOffset", 0),
        integer("BackHorizPrintOffset", 0), integer("BackVertPrintOffset", 0),

        text("DefaultTextBoxFontName", "Helvetica"), integer("DefaultTextBoxFontSize", 12),
        integer("DefaultTextBoxStrokeStyle", 0), gray("DefaultTextBoxBorderColor", 0),
        real("DefaultTextBoxBorderWidth", 0.5f),

        boolean("WarnAboutPaperSizeMismatch", false), boolean("FullScreenKioskMode", false),

        boolean("ShowGrid", false), boolean("GridOnTop", false), boolean("SnapToGrid", false),
        text("GridOffset", "{0, 0}"), text("GridSize", inches ? "{72, 72}" : "{28.346, 28.346}"),
        integer("GridStepsHorizontal", inches ? 4 : 2), integer("GridStepsVertical", inches ? 4 : 2),
        gray("GridStepColor", lightGray, 0.5), gray("GridSizeColor", 0.5, 0.76),
    };
    // Eleven grays from black to white in steps of a tenth. The key counts from 1 and the value
    // from 0, so GrayBarColor1 is 0.0, GrayBarColor4 is 0.3 and GrayBarColor11 is 1.0.
    for (int i = 0; i <= 10; ++i)
        table.push_back(gray(QByteArray("GrayBarColor" + QByteArray::number(i + 1)).constData(), i / 10.0));
    return table;
}

// Colours are stored as encoded bytes, so their type is a byte array, although the table holds a
// QColor.
QMetaType::Type typeOf(Form form)
{
    switch (form) {
    case Form::Integer: return QMetaType::Int;
    case Form::Boolean: return QMetaType::Bool;
    case Form::Float: return QMetaType::Float;
    case Form::String: return QMetaType::QString;
    case Form::Color: return QMetaType::QByteArray;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so that a
    // compiler can warn when a new form is added without a type.
    return QMetaType::UnknownType;
}

// Compares channel by channel with a small tolerance, since a colour that was encoded and decoded
// again need not be equal to the last bit.
void expectColorNear(const QColor &actual, const QColor &expected, const QString &key)
{
    // An invalid colour would otherwise be read as black and could pass for an expected black.
    ASSERT_TRUE(actual.isValid()) << key.toStdString();
    float ar, ag, ab, aa, er, eg, eb, ea;
    actual.getRgbF(&ar, &ag, &ab, &aa);
    expected.getRgbF(&er, &eg, &eb, &ea);
    // One step of a 16-bit channel, the precision in which QColor keeps its RGB components.
    const float tolerance = 1.0f / 65535;
    EXPECT_NEAR(ar, er, tolerance) << key.toStdString();
    EXPECT_NEAR(ag, eg, tolerance) << key.toStdString();
    EXPECT_NEAR(ab, eb, tolerance) << key.toStdString();
    EXPECT_NEAR(aa, ea, tolerance) << key.toStdString();
}

// Checks in both directions: the loop finds documented keys that are missing or differ, and the
// comparison of the key lists finds keys that the table does not have.
void expectMatchesDocumentation(const QVariantMap &values, bool inches)
{
    const std::vector<Expected> expected = documentedDefaults(inches);
    // Guards the table against an entry lost or added by mistake. Whoever documents a new key has
    // to raise this number too.
    ASSERT_EQ(expected.size(), 151u) << "the documented table itself";
    QStringList documentedKeys;
    for (const Expected &entry : expected) {
        documentedKeys << entry.key;
        SCOPED_TRACE(entry.key.toStdString());
        // A missing key ends the comparison here, since QVariantMap would hand back an invalid
        // value for it and the checks below would only repeat the failure.
        ASSERT_TRUE(values.contains(entry.key));
        const QVariant value = values.value(entry.key);
        // The type needs its own check because QVariant compares numbers across types: an integer
        // 1 equals a float 1.0.
        EXPECT_EQ(value.typeId(), typeOf(entry.form));
        if (entry.form == Form::Color)
            expectColorNear(UserDefaults::colorFromData(value.toByteArray()), entry.value.value<QColor>(), entry.key);
        else
            EXPECT_EQ(value, entry.value) << value.toString().toStdString();
    }
    // QVariantMap returns its keys in ascending order, so the documented ones are sorted to match.
    // A key listed twice in the table would fail here as well, because a map holds it once.
    documentedKeys.sort();
    EXPECT_EQ(values.keys(), documentedKeys) << "no key beyond the documented ones";
}

class FactoryDefaultsTest : public ::testing::Test {
protected:
    // The default locale belongs to the whole process. Resetting it here also works when a test
    // stops early at a failed assertion.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The same path on every call within a test, so a second UserDefaults object reads what the
    // first one wrote.
    QString file() const { return dir.filePath(QStringLiteral("PDFOrvel.defaults")); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FactoryDefaultsTest, EveryKeyHasItsDocumentedValueAndFormInBothMeasurementSystems)
{
    {
        SCOPED_TRACE("metric");
        expectMatchesDocumentation(FactoryDefaults::values(QLocale::MetricSystem), false);
    }
    {
        SCOPED_TRACE("US");
        expectMatchesDocumentation(FactoryDefaults::values(QLocale::ImperialUSSystem), true);
    }
    {
        SCOPED_TRACE("UK: lengths and paper are metric");
        expectMatchesDocumentation(FactoryDefaults::values(QLocale::ImperialUKSystem), false);
    }
}

TEST_F(FactoryDefaultsTest, RegisteringFollowsTheMeasurementSystemOfTheUsersLocale)
{
    struct Case {
        const char *locale;
        qint64 units;
        QSizeF grid;
        qint64 steps;
    };
    for (const Case &c : {Case{"en_US", 3, {72, 72}, 4}, Case{"de_DE", 2, {28.346, 28.346}, 2}}) {
        SCOPED_TRACE(c.locale);
        // Has to come before registerWith, which is given no locale and follows the default one.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // Both rounds use the same file. If registering saved its values there as the user's own,
        // the US units of 3 would still be found in the second round, where 2 is expected.
        UserDefaults defaults(file());
        FactoryDefaults::registerWith(defaults);
        EXPECT_EQ(defaults.integerForKey(OVDefaultsKeys::Units), c.units);
        // The default is stored as text such as "{72, 72}" and has to be readable as a size.
        EXPECT_EQ(defaults.sizeForKey(OVDefaultsKeys::GridSize), c.grid);
        EXPECT_EQ(defaults.integerForKey(OVDefaultsKeys::GridStepsHorizontal), c.steps);
        EXPECT_EQ(defaults.integerForKey(OVDefaultsKeys::GridStepsVertical), c.steps);
    }
}

TEST_F(FactoryDefaultsTest, AValueTheUserSetsWinsUntilRemoved)
{
    UserDefaults defaults(file());
    FactoryDefaults::registerWith(defaults);
    const QString fontSize = OVDefaultsKeys::PageLabelFontSize;
    // The default is an empty string and not a missing value; read as a number it gives 0.
    EXPECT_EQ(defaults.objectForKey(fontSize), QVariant(QStringLiteral("")));
    EXPECT_EQ(defaults.doubleForKey(fontSize), 0.0) << "no size until the user chooses one";

    // The registered default is a string but the user's value is a number: the type of a default
    // does not bind what may be set over it.
    defaults.setObjectForKey(14.0f, fontSize);
    defaults.setObjectForKey(false, OVDefaultsKeys::NewEmptyDoc);
    defaults.setColorForKey(Qt::red, OVDefaultsKeys::PaperColor);
    // Writes the three values to the file, which the second object below depends on.
    ASSERT_TRUE(defaults.synchronize());
    {
        // Stands for the next start of the application: a new object on the same file, with the
        // defaults registered again. Registering must not cover the values the user saved.
        UserDefaults restarted(file());
        FactoryDefaults::registerWith(restarted);
        EXPECT_EQ(restarted.floatForKey(fontSize), 14.0f);
        EXPECT_FALSE(restarted.boolForKey(OVDefaultsKeys::NewEmptyDoc));
        EXPECT_EQ(restarted.colorForKey(OVDefaultsKeys::PaperColor), QColor(Qt::red));
    }

    // Removing a value uncovers the registered default again. All three were set to something
    // other than their default, 14 against an empty string, false against true and red against
    // white, so a removal without effect would show.
    defaults.removeObjectForKey(fontSize);
    defaults.removeObjectForKey(OVDefaultsKeys::NewEmptyDoc);
    defaults.removeObjectForKey(OVDefaultsKeys::PaperColor);
    EXPECT_EQ(defaults.stringForKey(fontSize), QStringLiteral(""));
    EXPECT_TRUE(defaults.boolForKey(OVDefaultsKeys::NewEmptyDoc));
    EXPECT_EQ(defaults.colorForKey(OVDefaultsKeys::PaperColor), QColor::fromRgbF(1, 1, 1));
}
