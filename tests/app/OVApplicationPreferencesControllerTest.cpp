/*
 * Drives the preferences window through its named controls and checks what ends up in the stored
 * defaults, and the other way round. A test seeds the defaults first, then makes a window, since
 * the controls take their values from the defaults on opening, and then acts on it as a user
 * would. The window works on the fixture's own defaults and length formatter, so a test can read
 * results there directly. Where a setting has to survive, a second window is opened on the same
 * defaults and compared.
 */
#include "app/ImpositionTemplateLibrary.h"
#include "app/FactoryDefaults.h"
#include "app/OVApplicationPreferencesController.h"

#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVMetricsFormatter.h"
#include "imposition/OVImposingDocumentDelegate.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "support/HeldOrvelDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace OVDefaultsKeys;

namespace {

// Gives the window the template library its constructor takes, with no entries in it, so these
// tests do not depend on installed templates.
struct NoImpositionTemplates final : ImpositionTemplateLibrary {
    QList<Entry> templates() const override { return {}; }
};

// Member order matters: members are built in the order declared, and defaults needs the path from
// dir. They are destroyed in reverse, so the directory is removed after the defaults that live in
// it. Windows are locals of the tests and are gone before either.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest()
        : defaults(dir.filePath(QStringLiteral("PDFOrvel.defaults")))
        , lengths(OVMillimetersUnit, 3, QStringLiteral("--"))
    {
        FactoryDefaults::registerWith(defaults);
        // Stores the same unit that lengths was built with, so the setting and the formatter agree
        // when a window opens. A test that changes one by hand must change the other too.
        defaults.setObjectForKey(int(OVMillimetersUnit), Units);
    }

    std::unique_ptr<OVApplicationPreferencesController> makeWindow()
    {
        return std::make_unique<OVApplicationPreferencesController>(defaults, lengths, impositions, nullptr);
    }

    template <typename Control>
    static Control *control(QWidget &window, const QString &name)
    {
        // The ASSERT macros need a function returning void, so a missing control is recorded here
        // by name and the null pointer still goes back to the caller. The name is the Qt object
        // name, which for many controls is the defaults key itself.
        auto *found = window.findChild<Control *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Types into a field as the user does and leaves it.
    static void type(QWidget &window, const QString &field, const QString &text)
    {
        QLineEdit *edit = control<QLineEdit>(window, field);
        // Selecting the old text makes the keystrokes replace it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Return makes the line edit emit editingFinished, provided its validator accepts the
        // text. Typing alone emits just the text change signals.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void choose(QWidget &window, const QString &popUp, int item)
    {
        QComboBox *box = control<QComboBox>(window, popUp);
        box->setCurrentIndex(item);
        // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal
        // is sent by hand to reach whatever the window does on a choice.
        emit box->activated(item);
    }

    // Reads the stored rectangle back as margins, so that tests compare sides and not x, y, width
    // and height.
    SheetMargins margins(const QString &key) const { return SheetMargins::fromStoredRect(defaults.rectForKey(key)); }

    QTemporaryDir dir;
    UserDefaults defaults;
    OVMetricsFormatter lengths;
    NoImpositionTemplates impositions;
};

} // namespace

TEST_F(PreferencesTest, CreepStoresTheThicknessOfOneSheet)
{
    struct Case {
        int sheets;
        QString thickness;
        float creep;
        QString verb;
    };
    // The stored creep is the thickness divided by the number of sheets, in points: 1 mm is
    // 2.83464565 pt, and over 10 sheets that makes 0.283464565. Zero sheets must give 0 and not a
    // division by zero. The verb follows the count, with "is" for 1 and "are" for 0 and 10.
    const Case cases[] = {
        {10, "1 mm", 0.283464565f, "sheets are"},
        {0, "1 mm", 0, "sheets are"},
        {10, "0 mm", 0, "sheets are"},
        {1, "2 pt", 2, "sheet is"},
    };
    for (const Case &c : cases) {
        // Starts from a creep that no case expects, so the cases ending in 0 prove that 0 was
        // really written.
        defaults.setObjectForKey(5.0f, CreepAmount);
        auto window = makeWindow();
        // The count goes in before the thickness because storing the thickness sets the count back
        // to 1.
        control<QSpinBox>(*window, "creepSheets")->setValue(c.sheets);
        EXPECT_EQ(control<QLabel>(*window, "creepVerb")->text(), c.verb) << c.sheets;
        type(*window, "creepSheetsThickness", c.thickness);
        EXPECT_FLOAT_EQ(defaults.floatForKey(CreepAmount), c.creep) << c.sheets << " " << c.thickness.toStdString();
        // Shown again as the creep of one sheet.
        EXPECT_EQ(control<QSpinBox>(*window, "creepSheets")->value(), 1);
        EXPECT_EQ(control<QLineEdit>(*window, "creepSheetsThickness")->text(), lengths.stringForObjectValue(c.creep));
    }
}

TEST_F(PreferencesTest, PageSizingDecidesTheScalingControlsAndAlignments)
{
    struct Case {
        int mode;
        bool scaling;
        bool proportional;
        bool scaleEnabled, proportionalEnabled, alignmentEnabled;
        QString shown;
        int stored;
    };
    // Mode 0 disables the three controls. In mode 1 the proportional box needs scaling to be on,
    // and alignment is disabled just for scaling that is not proportional, where the pop-up shows
    // nothing but the stored 7 is kept.
    const Case cases[] = {
        {0, true, true, false, false, false, "Top-Right", 7},
        {1, false, false, true, false, true, "Top-Right", 7},
        {1, true, false, true, true, false, "", 7},
        // Proportional scaling has three alignments: one of the others is the centre.
        {1, true, true, true, true, true, "Center", 1},
    };
    for (const Case &c : cases) {
        defaults.setObjectForKey(c.mode, PageSizingMode);
        defaults.setObjectForKey(c.scaling, PageSizingContentScaling);
        defaults.setObjectForKey(c.proportional, PageSizingContentScalingProportionate);
        defaults.setObjectForKey(7, PageSizingContentAlignment);
        auto window = makeWindow();
        const QString label = QStringLiteral("mode %1 scaling %2 proportional %3").arg(c.mode).arg(c.scaling).arg(c.proportional);
        EXPECT_EQ(control<QCheckBox>(*window, PageSizingContentScaling)->isEnabled(), c.scaleEnabled) << label.toStdString();
        EXPECT_EQ(control<QCheckBox>(*window, PageSizingContentScalingProportionate)->isEnabled(), c.proportionalEnabled)
            << label.toStdString();
        QComboBox *alignment = control<QComboBox>(*window, PageSizingContentAlignment);
        EXPECT_EQ(alignment->isEnabled(), c.alignmentEnabled) << label.toStdString();
        EXPECT_EQ(alignment->currentText(), c.shown) << label.toStdString();
        // No control has been touched by now, so in the last case it is opening the window that
        // replaces the stored 7 with 1, the centre.
        EXPECT_EQ(defaults.integerForKey(PageSizingContentAlignment), c.stored) << label.toStdString();
    }
}

TEST_F(PreferencesTest, AFixedPageSizeComesFromThePageLayoutPanel)
{
    auto window = makeWindow();
    std::optional<QPageLayout> answer;
    // The panel is replaced by a function that reads answer by reference, so assigning answer
    // later changes what the next choice gets. An empty optional stands for a cancelled panel.
    window->setPageLayoutPanel([&answer](QWidget *) { return answer; });

    // Cancelled, the sizing stays as it was.
    choose(*window, PageSizingMode, 2);
    EXPECT_EQ(defaults.integerForKey(PageSizingMode), 0);
    EXPECT_EQ(control<QComboBox>(*window, PageSizingMode)->currentIndex(), 0);
    EXPECT_EQ(control<QLabel>(*window, "fixedPageSize")->text(), QString());

    answer = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    choose(*window, PageSizingMode, 2);
    EXPECT_EQ(defaults.integerForKey(PageSizingMode), 2);
    // A4 is 210 by 297 mm, which is 595 by 842 in whole points, and the stored size is in those
    // points.
    EXPECT_EQ(defaults.sizeForKey(PageSizingFixedSize), QSizeF(595, 842));
    EXPECT_EQ(defaults.stringForKey(PageSizingFixedSizePaperName), "A4");
    EXPECT_EQ(control<QLabel>(*window, "fixedPageSize")->text(),
              QString("A4 (%1 x %2)").arg(lengths.stringForObjectValue(595.0), lengths.stringForObjectValue(842.0)));
}

TEST_F(PreferencesTest, SheetMarginFieldsStoreTheirRectangle)
{
    // Four different values, so that two swapped sides would show up in the checks below.
    defaults.setRectForKey(QRectF(1, 2, 3, 4), SheetMarginsEven);
    auto window = makeWindow();
    // x is the left margin, y the bottom one, width the right one, height the top one.
    EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsEvenLeft")->text(), lengths.stringForObjectValue(1.0));
    EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsEvenBottom")->text(), lengths.stringForObjectValue(2.0));
    EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsEvenRight")->text(), lengths.stringForObjectValue(3.0));
    EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsEvenTop")->text(), lengths.stringForObjectValue(4.0));

    type(*window, "SheetMarginsOddLeft", "10 pt");
    type(*window, "SheetMarginsOddTop", "20 pt");
    type(*window, "SheetMarginsOddRight", "30 pt");
    type(*window, "SheetMarginsOddBottom", "40 pt");
    // Typed as left 10, top 20, right 30, bottom 40, but stored as x 10, y 40, width 30, height
    // 20. Each entry has to keep the sides typed before it, and the even margins must stay as they
    // were.
    EXPECT_EQ(defaults.stringForKey(SheetMarginsOdd), stringFromRect(QRectF(10, 40, 30, 20)));
    EXPECT_EQ(defaults.rectForKey(SheetMarginsEven), QRectF(1, 2, 3, 4));
}

TEST_F(PreferencesTest, MarginsFromThePrinterAreWhatItCannotPrintOn)
{
    struct Case {
        QMarginsF unprintable;
        SheetMargins margins;
    };
    // A printable area of {18, 36, 576, 720} on US Letter, then one that is not symmetric.
    const Case cases[] = {
        {QMarginsF(18, 36, 18, 36), {18, 36, 18, 36}},
        {QMarginsF(10, 20, 30, 40), {10, 20, 30, 40}},
    };
    for (const Case &c : cases) {
        auto window = makeWindow();
        // The layout's margins stand for the strip the printer cannot reach. They are given in
        // points, the unit of the stored margins, and go to odd and even sheets alike.
        window->takeMarginsFromPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, c.unprintable, QPageLayout::Point));
        EXPECT_EQ(margins(SheetMarginsOdd), c.margins);
        EXPECT_EQ(margins(SheetMarginsEven), c.margins);
        EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsEvenTop")->text(), lengths.stringForObjectValue(c.margins.top));
    }
    // Without a printer there is nothing to take them from.
    auto window = makeWindow();
    // The expected state is asked of the machine running the test, so it holds with or without a
    // default printer.
    EXPECT_EQ(control<QPushButton>(*window, "takeMarginsFromPrinter")->isEnabled(),
              !QPrinterInfo::defaultPrinter().isNull());
}

TEST_F(PreferencesTest, RoomForMarksIsTheTrimMarksGapAndLengthOnEachSide)
{
    struct Case {
        float gapH, lengthH, gapV, lengthV;
        SheetMargins odd, even;
    };
    // Gap plus length is added to the margins already there: the horizontal pair to left and
    // right, the vertical pair to top and bottom. In the second case 2 + 3 = 5 and 4 + 10 = 14, so
    // odd margins of 1, 2, 3, 4 become 6, 16, 8, 18, and empty even ones become 5, 14, 5, 14.
    const Case cases[] = {
        {5, 15, 5, 15, {21, 22, 23, 24}, {20, 20, 20, 20}},
        {2, 3, 4, 10, {6, 16, 8, 18}, {5, 14, 5, 14}},
    };
    for (const Case &c : cases) {
        defaults.setRectForKey(SheetMargins{1, 2, 3, 4}.storedRect(), SheetMarginsOdd);
        defaults.setRectForKey(QRectF(), SheetMarginsEven);
        defaults.setObjectForKey(c.gapH, TrimMarkHorizontalGap);
        defaults.setObjectForKey(c.lengthH, TrimMarkHorizontalLength);
        defaults.setObjectForKey(c.gapV, TrimMarkVerticalGap);
        defaults.setObjectForKey(c.lengthV, TrimMarkVerticalLength);
        auto window = makeWindow();
        control<QPushButton>(*window, "addPageMarkSpace")->click();
        EXPECT_EQ(margins(SheetMarginsOdd), c.odd);
        EXPECT_EQ(margins(SheetMarginsEven), c.even);
        EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsOddLeft")->text(), lengths.stringForObjectValue(c.odd.left));
    }
}

TEST_F(PreferencesTest, AnotherUnitReshowsEveryLengthFieldAfterOneNotification)
{
    defaults.setObjectForKey(12.0f, TrimMarkHorizontalLength);
    defaults.setObjectForKey(-6.0f, BleedMarkVerticalInset);
    defaults.setSizeForKey(QSizeF(612, 792), NewDocSize);
    defaults.setObjectForKey(true, NewDocDimensions);
    auto window = makeWindow();
    // Every length field, with what it shows now.
    QHash<QString, QString> before;
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        // The validator tells length fields from other line edits, such as the font name or the
        // editors inside spin boxes.
        if (qobject_cast<const OVMetricsFormatter *>(field->validator()))
            before.insert(field->objectName(), field->text());
    }
    ASSERT_FALSE(before.isEmpty());

    int notifications = 0;
    const auto observer = NotificationCenter::defaultCenter().observe(OVDefaultUnitsChanged, nullptr,
                                                                      [&](const Notification &) { ++notifications; });
    choose(*window, Units, OVPicasUnit);
    EXPECT_EQ(notifications, 1);
    // The window changes the formatter it was given, so other users of that formatter follow the
    // new unit as well.
    EXPECT_EQ(lengths.defaultUnitType(), OVPicasUnit);
    // A separate formatter gives the expected text without relying on the shared one having been
    // switched. The 12 points stored above are one pica.
    const OVMetricsFormatter picas(OVPicasUnit, 3, QStringLiteral("--"));
    EXPECT_EQ(control<QLineEdit>(*window, TrimMarkHorizontalLength)->text(), picas.stringForObjectValue(12.0));
    // Each shows what a window opened in picas shows.
    auto opened = makeWindow();
    for (auto field = before.cbegin(); field != before.cend(); ++field) {
        const QString now = control<QLineEdit>(*window, field.key())->text();
        // Checking for a change as well as for the right text catches a field that was left in
        // millimetres.
        EXPECT_NE(now, field.value()) << field.key().toStdString();
        EXPECT_EQ(now, control<QLineEdit>(*opened, field.key())->text()) << field.key().toStdString();
    }
}

TEST_F(PreferencesTest, RevertingBringsBackTheFactorySettings)
{
    const QVariantMap factory = FactoryDefaults::values(QLocale().measurementSystem());
    defaults.setObjectForKey(int(OVCentimetersUnit), Units);
    // Writing the setting does not by itself change the formatter, so both are put in centimetres
    // to start from a consistent state.
    lengths.setDefaultUnitType(OVCentimetersUnit);
    defaults.setRectForKey(QRectF(1, 2, 3, 4), SheetMarginsOdd);
    defaults.setObjectForKey(true, DrawsTrimMarks);
    auto window = makeWindow();
    int notifications = 0;
    const auto observer = NotificationCenter::defaultCenter().observe(OVDefaultUnitsChanged, nullptr,
                                                                      [&](const Notification &) { ++notifications; });
    control<QPushButton>(*window, "revertToFactorySettings")->click();

    // Reverting removes the stored values and does not write factory ones over them. The
    // registered defaults then show through, which is why the unit read next equals the factory
    // value although nothing is stored.
    EXPECT_EQ(defaults.persistentDomain(), QVariantMap());
    EXPECT_EQ(defaults.integerForKey(Units), factory.value(Units).toInt());
    // The factory unit is never centimetres: length fields everywhere follow it.
    EXPECT_EQ(lengths.defaultUnitType(), factory.value(Units).toInt());
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(control<QCheckBox>(*window, DrawsTrimMarks)->isChecked());
    EXPECT_EQ(control<QLineEdit>(*window, "SheetMarginsOddLeft")->text(), lengths.stringForObjectValue(0.0));
}

TEST_F(PreferencesTest, StartUpBehaviourIsTwoSettings)
{
    struct Case {
        int item;
        bool newEmpty, openRecent;
    };
    // The item stands for a pair of flags: 0 for neither, 1 for a new empty document, 2 for the
    // most recent one. Going through the items in turn also checks that choosing 2 clears the flag
    // that 1 had set.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const Case &c : cases) {
        auto window = makeWindow();
        choose(*window, "startupDocumentBehaviour", c.item);
        EXPECT_EQ(defaults.boolForKey(NewEmptyDoc), c.newEmpty) << c.item;
        EXPECT_EQ(defaults.boolForKey(OpenMostRecentDocument), c.openRecent) << c.item;
        // The temporary window lives until the end of the full expression, so the control is still
        // there when its index is read.
        EXPECT_EQ(control<QComboBox>(*makeWindow(), "startupDocumentBehaviour")->currentIndex(), c.item);
    }
}

// Each sheet orientation is stored as the value its title names, and the
// next document opens with it; the factory one is automatic.
TEST_F(PreferencesTest, TheSheetOrientationPopUpStoresWhatItsItemsSay)
{
    auto window = makeWindow();
    QComboBox *orientation = control<QComboBox>(*window, SheetOrientation);
    EXPECT_EQ(orientation->currentText(), QStringLiteral("Automatic"));
    for (const auto &[title, value] : {std::pair{"Portrait", 0}, std::pair{"Landscape", 1}, std::pair{"Automatic", 2}}) {
        // Chosen by title, so the test fails if a title is tied to the wrong value, whatever the
        // order of the items.
        choose(*window, SheetOrientation, orientation->findText(QString::fromLatin1(title)));
        EXPECT_EQ(defaults.integerForKey(SheetOrientation), value) << title;
        EXPECT_EQ(HeldOrvelDocument(defaults).imposingDelegate().impositionSheetSettings().sheetOrientation, value)
            << title;
        EXPECT_EQ(control<QComboBox>(*makeWindow(), SheetOrientation)->currentText(), QString::fromLatin1(title));
    }
}

TEST_F(PreferencesTest, FieldsAreEnabledOnlyWhenTheirSettingIsUsed)
{
    auto window = makeWindow();
    struct Case {
        QString chooser;
        int item;
        QString field;
        bool enabled;
    };
    const Case cases[] = {
        {SlotPageFit, 5, SlotPageFitHorizontalPercent, true},
        {SlotPageFit, 1, SlotPageFitVerticalPercent, false},
    };
    for (const Case &c : cases) {
        choose(*window, c.chooser, c.item);
        EXPECT_EQ(control<QWidget>(*window, c.field)->isEnabled(), c.enabled) << c.field.toStdString();
    }
    QCheckBox *fixedSheet = control<QCheckBox>(*window, NewDocDimensions);
    // Runs on and then off, so both directions of the switch are checked, and leaves the box
    // unchecked.
    for (bool fixed : {true, false}) {
        fixedSheet->setChecked(fixed);
        EXPECT_EQ(defaults.boolForKey(NewDocDimensions), fixed);
        EXPECT_EQ(control<QLineEdit>(*window, "fixedSheetSizeHorizontal")->isEnabled(), fixed);
        EXPECT_EQ(control<QLineEdit>(*window, "fixedSheetSizeVertical")->isEnabled(), fixed);
    }
    // The loop ended with the fields disabled, and a disabled widget ignores key events, so the
    // box has to be checked again before typing.
    fixedSheet->setChecked(true);
    type(*window, "fixedSheetSizeHorizontal", "100 pt");
    type(*window, "fixedSheetSizeVertical", "200 pt");
    // Width and height share one stored size, so typing the height must keep the width of 100
    // entered just before.
    EXPECT_EQ(defaults.stringForKey(NewDocSize), stringFromSize(QSizeF(100, 200)));
}

TEST_F(PreferencesTest, ThePageLabelFontIsStoredAndShown)
{
    auto window = makeWindow();
    QLineEdit *name = control<QLineEdit>(*window, "fontSampleFontName");
    EXPECT_EQ(name->text(), "Helvetica 12.00 Point");

    // Hands the font over directly, so no font dialog has to be opened and answered.
    window->userChangedFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    EXPECT_EQ(defaults.stringForKey(PageLabelFontName), "DejaVu Serif");
    EXPECT_FLOAT_EQ(defaults.floatForKey(PageLabelFontSize), 14);
    EXPECT_EQ(name->text(), "DejaVu Serif 14.00 Point");
    // The name shows in its font at a readable size.
    EXPECT_EQ(name->font().family(), "DejaVu Serif");
    // The sample stays at 12 points although the stored size, and the size named in its text, is
    // 14.
    EXPECT_EQ(name->font().pointSizeF(), 12);
}

TEST_F(PreferencesTest, TheWindowTakesEachTabsSizeKeepingItsTopEdge)
{
    auto window = makeWindow();
    window->move(100, 150);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Read after the window is exposed, because the window system may place it somewhere other
    // than where move asked.
    const int top = window->geometry().top();
    auto *tabs = control<QTabWidget>(*window, "mainTabView");
    auto *subTabs = control<QTabWidget>(*window, "subTabView");
    const std::pair<QTabWidget *, int> choices[] = {{tabs, 2}, {subTabs, 4}, {tabs, 3}, {tabs, 0}};
    for (const auto &[tabView, index] : choices) {
        tabView->setCurrentIndex(index);
        const QSize target = window->targetSizeForSelectedTab();
        // The target is asked for after each switch because it depends on the selected tab. The
        // size is waited for, as the window need not have reached it when setCurrentIndex returns,
        // and the top edge is checked after that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == target; })) << index;
        EXPECT_EQ(window->geometry().top(), top) << index;
    }
}
