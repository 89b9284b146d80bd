/*
 * Types into the grid sheet as a user would and checks what reaches the document. Text goes from a
 * field through the shared formatter, which turns it into points, and through DocumentGridSettings
 * into the document's settings. A formatter has to be installed before the sheet is made, and the
 * factory defaults registered before the document, as the expected starting values come from them.
 */
#include "app/DocumentGridSettings.h"
#include "app/FactoryDefaults.h"
#include "app/GridSheet.h"

#include "document/PDFOrvelDocument.h"
#include "foundation/OVMetricsFormatter.h"
#include "platform/core/UserDefaults.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GridSheetTest : public ::testing::Test {
protected:
    // The shared formatter is a plain pointer to one this fixture owns, so it is cleared before
    // the fixture's members are destroyed.
    void TearDown() override { OVMetricsFormatter::setSharedFormatter(nullptr); }

    // The application's formatter, which shows lengths in the user's unit.
    void useUnit(OVUnitType unit)
    {
        formatter = std::make_unique<OVMetricsFormatter>(unit, 3, QStringLiteral("--"));
        OVMetricsFormatter::setSharedFormatter(formatter.get());
    }

    QString file() const { return dir.filePath(QStringLiteral("PDFOrvel.defaults")); }

    // Types text into a field of the sheet as the user does and leaves it.
    static void type(GridSheet &sheet, const char *field, const QString &text)
    {
        // Selecting all makes the typed text replace the old value, and Return commits it.
        auto *edit = sheet.findChild<QLineEdit *>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static QString text(GridSheet &sheet, const char *field)
    {
        return sheet.findChild<QLineEdit *>(QString::fromLatin1(field))->text();
    }

    QTemporaryDir dir;
    std::unique_ptr<OVMetricsFormatter> formatter;
};

} // namespace

TEST_F(GridSheetTest, TypedValuesChangeTheDocumentsGrid)
{
    UserDefaults defaults(file());
    FactoryDefaults::registerWith(defaults);
    useUnit(OVCentimetersUnit);
    PDFOrvelDocument document(defaults);
    // The document fills all three roles that the settings ask for.
    DocumentGridSettings settings(document, document, document);
    GridSheet sheet(settings);
    sheet.show();
    EXPECT_EQ(text(sheet, "gridSizeXField"), QStringLiteral("1 cm")) << "the factory grid, in the user's unit";

    // A bare number is read in the user's unit, so 2 means 2 cm, or 56.692913 points. The offset
    // names its own unit and may be negative, which a spacing may not.
    type(sheet, "gridSizeXField", QStringLiteral("2"));
    type(sheet, "gridOffsetYField", QStringLiteral("-36 pt"));
    sheet.findChild<QSpinBox *>(QStringLiteral("gridStepsVerticalBox"))->setValue(5);
    EXPECT_EQ(text(sheet, "gridSizeXField"), QStringLiteral("2 cm"));
    sheet.endSession();

    const PDFOrvelDocumentSettings &grid = document.settings();
    EXPECT_NEAR(grid.gridSize.width(), 2 * 28.3464565, 1e-6);
    // The factory height is 28.346, while 1 cm converts to 28.3464565. Reading the untouched field
    // back would shift it by about 0.00046, far beyond this tolerance.
    EXPECT_NEAR(grid.gridSize.height(), 28.346, 1e-9) << "the other spacing is left alone";
    EXPECT_EQ(grid.gridOffset, QPointF(0, -36));
    EXPECT_EQ(grid.gridStepsVertical, 5u);
    EXPECT_TRUE(document.isDocumentEdited());
}

TEST_F(GridSheetTest, KeepsTheGridDrawableWhateverIsTypedOrStored)
{
    UserDefaults defaults(file());
    FactoryDefaults::registerWith(defaults);
    useUnit(OVPointsUnit);
    PDFOrvelDocument document(defaults);
    DocumentGridSettings settings(document, document, document);
    GridSheet sheet(settings);
    sheet.show();

    // The field uses the locale's decimal sign, so the expected text is "28,346 pt" where that is
    // a comma.
    const QString unchanged = QStringLiteral("28.346 pt").replace(QLatin1Char('.'), QLocale().decimalPoint());
    // Both are lengths but lie below the minimum of 1, so the setting stays and a message says
    // why.
    for (const QString &typed : {QStringLiteral("0"), QStringLiteral("-5")}) {
        type(sheet, "gridSizeYField", typed);
        EXPECT_EQ(settings.gridSize().height(), 28.346) << typed.toStdString();
        EXPECT_EQ(sheet.findChild<QLabel *>(QStringLiteral("gridMessage"))->text(),
                  QStringLiteral("Value must be equal to or greater than 1.000"));
    }
    // No length at all: the field shows the setting again.
    for (const QString &typed : {QStringLiteral("--"), QString()}) {
        type(sheet, "gridSizeYField", typed);
        EXPECT_EQ(settings.gridSize().height(), 28.346) << typed.toStdString();
        EXPECT_EQ(text(sheet, "gridSizeYField"), unchanged) << typed.toStdString();
    }

    // Written straight into the document, past the sheet's checks, so the limits must come from
    // the getters: 0 steps are raised to the minimum, 1000000 lowered to the maximum, and both 0
    // and -3 become the minimum spacing.
    document.settings().gridStepsHorizontal = 0;
    document.settings().gridStepsVertical = 1000000;
    document.settings().gridSize = QSizeF(0, -3);
    EXPECT_EQ(settings.gridStepsHorizontal(), GridSettings::minimumSteps);
    EXPECT_EQ(settings.gridStepsVertical(), GridSettings::maximumSteps);
    EXPECT_EQ(settings.gridSize(), QSizeF(GridSettings::minimumSpacing, GridSettings::minimumSpacing));
}
