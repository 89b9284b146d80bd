/*
 * User defaults are turned into the settings of a new document, and each stored key is checked to
 * reach its own setting in the right type. The main test walks a table whose rows hold a key, a
 * stored value, a function that reads one setting and the value expected from it. Each row runs on
 * fresh defaults, so rows cannot affect one another. Two further tests cover absent keys: a
 * missing bar colour closes the gap in its list, and other missing keys give empty values or a
 * fixed colour.
 */
#include "DocumentTestFixtures.h"

#include "document/PDFOrvelDocumentDefaults.h"
#include "foundation/OVDefaultsKeys.h"
#include "platform/core/GeometryStrings.h"

#include <gtest/gtest.h>

using namespace OVDefaultsKeys;

namespace {

using Settings = PDFOrvelDocumentSettings;
using Read = std::function<QVariant(const Settings &)>;

// One row of the table: stored is written under key, the defaults are converted, and read fetches
// the one setting that is compared with expected.
struct Conversion
{
    QString key;
    QVariant stored;
    // A function rather than a member pointer, because a setting can be a plain member, a value in
    // the flag word or an entry in a colour list.
    Read read;
    QVariant expected;
};

// Narrows to float as the length settings do. The double 2.7 has no exact float, so comparing it
// with the stored float would fail; a value such as 0.5 is exact and would pass either way.
QVariant f(double value)
{
    return QVariant(float(value));
}

// Colours are kept in the defaults as data, so rows store this form and expect the QColor back.
QVariant colorData(const QColor &color)
{
    return UserDefaults::dataFromColor(color);
}

// Captures the field by value, since the returned function is called long after this one has
// returned.
Read flagOf(OVPersistentFlag field)
{
    return [field](const Settings &s) { return QVariant(s.flags.value(field)); };
}

// The member pointer is a template argument, so the lambda needs no capture and one template
// serves members of every type that QVariant can hold. The variant takes the member's own type,
// and expected values are written to match it.
template <auto Member>
Read member()
{
    return [](const Settings &s) { return QVariant::fromValue(s.*Member); };
}

// Key numbers start at 1 and list positions at 0, so colour 12 is read at index 11. The position
// holds only if the lower-numbered colours are stored too, because missing ones are left out of
// the list. Reading past the end yields an invalid colour, which fails the comparison instead of
// crashing.
Conversion colorAt(const QString &prefix, int number, QList<QColor> Settings::*bar, const QColor &color)
{
    return {prefix + QString::number(number), colorData(color),
            [bar, number](const Settings &s) { return QVariant((s.*bar).value(number - 1)); }, QVariant(color)};
}

// Every key a new document reads, with a value unlike its factory one, and
// the setting it must arrive in.
QList<Conversion> conversions()
{
    // One colour is enough for all the single-colour rows: only the row's own key is stored, so a
    // setting wired to another key would keep its own colour and fail.
    const QColor c(10, 20, 30);
    // Some keys appear more than once to pin down how numbers become flags. A sheet display mode
    // of 3 and an orientation of 5 both arrive as 1, and sheet dimensions of 3 and 2 arrive as 1
    // and 0. A label mode of 6 arrives as 2, like 2 itself. These results agree with keeping only
    // the lowest bits: 6 is 110 in binary, and its last two bits make 2. The inner circle flag
    // differs: 0.6 would truncate to 0 and 2.0 has a zero lowest bit, yet both must give 1.
    QList<Conversion> rows = {
        {SheetDisplayMode, 3, flagOf(OVPersistentFlag::SheetDisplayMode), 1u},
        {ContinuousView, true, flagOf(OVPersistentFlag::DisplaysContinuous), 1u},
        {linkMode, true, flagOf(OVPersistentFlag::LinkMode), 1u},
        {PageSizingMode, 2, member<&Settings::pageSizingMode>(), 2},
        {PageSizingFixedSize, stringFromSize({100, 200}), member<&Settings::fixedPageSize>(), QSizeF(100, 200)},
        {PageSizingFixedSizePaperName, "A5", member<&Settings::fixedPageSizePaperName>(), QString("A5")},
        {PageSizingContentAlignment, 7, member<&Settings::mediaBoxAlignment>(), 7},
        {PageSizingContentScaling, true, member<&Settings::pageSizingScaleContents>(), true},
        {PageSizingContentScalingProportionate, true, member<&Settings::pageSizingContentScalingProportionate>(),
         true},
        {VisualiseDisplayBoxes, true, flagOf(OVPersistentFlag::ShowDisplayBoxes), 1u},
        {MirrorPages, true, flagOf(OVPersistentFlag::MirrorPrint), 1u},
        {SheetOrientation, 5, flagOf(OVPersistentFlag::SheetOrientation), 1u},
        {NewDocDimensions, 3, flagOf(OVPersistentFlag::SheetSizeFixed), 1u},
        {NewDocDimensions, 2, flagOf(OVPersistentFlag::SheetSizeFixed), 0u},
        {NewDocSize, stringFromSize({842, 1191}), member<&Settings::sheetSize>(), QSizeF(842, 1191)},
        {SheetMarginsOdd, stringFromRect({1, 2, 3, 4}), member<&Settings::sheetMarginsOdd>(), QRectF(1, 2, 3, 4)},
        {SheetMarginsEven, stringFromRect({5, 6, 7, 8}), member<&Settings::sheetMarginsEven>(), QRectF(5, 6, 7, 8)},
        {DrawsPageBorders, true, flagOf(OVPersistentFlag::DrawsPageBorders), 1u},
        // A border width is a length, not a switch.
        {PageBorderWidth, 0.5, member<&Settings::pageBorderWidth>(), f(0.5)},
        {PageBorderColor, colorData(c), member<&Settings::pageBorderColor>(), c},
        {DrawsSlotBorders, true, flagOf(OVPersistentFlag::DrawsSlotBorders), 1u},
        {SlotBorderWidth, 2.25, member<&Settings::slotBorderWidth>(), f(2.25)},
        {SlotBorderColor, colorData(c), member<&Settings::slotBorderColor>(), c},
        {SlotPageFit, 3, member<&Settings::slotPageFit>(), 3},
        {SlotPageAlignment, 9, member<&Settings::slotPageAlignment>(), 9},
        // Creep is a length: fractions of a point count.
        {CreepAmount, 2.7, member<&Settings::creepAmount>(), f(2.7)},
        {FinishingMarksLineWidth, 0.25, member<&Settings::finishingMarksLineWidth>(), f(0.25)},
        {PaperColor, colorData(c), member<&Settings::paperColor>(), c},
        {BleedMarkColor, colorData(c), member<&Settings::bleedMarkColor>(), c},
        {CropMarkColor, colorData(c), member<&Settings::trimMarkColor>(), c},
        {RegistrationMarkColor, colorData(c), member<&Settings::registrationMarkColor>(), c},
        {DrawsColorBar, true, flagOf(OVPersistentFlag::DrawsColorsBar), 1u},
        {DrawsGrayBar, true, flagOf(OVPersistentFlag::DrawsGraysBar), 1u},
        {TintBarSquareSize, 11.5, member<&Settings::tintBarSquareSize>(), f(11.5)},
        {TintBarMarkGap, 6.5, member<&Settings::tintBarMarkGap>(), f(6.5)},
        {TintBarPageGap, 8.5, member<&Settings::tintBarPageGap>(), f(8.5)},
        {DrawsBleedMarks, true, flagOf(OVPersistentFlag::DrawsBleedMarks), 1u},
        {DrawsCenterBleedMarks, true, flagOf(OVPersistentFlag::DrawsCenterBleedMarks), 1u},
        {BleedMarksManual, true, flagOf(OVPersistentFlag::BleedMarksManual), 1u},
        {ForcesInnerBleedMarks, true, flagOf(OVPersistentFlag::ForcesInnerBleedMarks), 1u},
        {BleedMarkHorizontalLength, 16.5, member<&Settings::bleedMarkHorizontalLength>(), f(16.5)},
        {BleedMarkVerticalLength, 17.5, member<&Settings::bleedMarkVerticalLength>(), f(17.5)},
        {BleedMarkHorizontalGap, 1.5, member<&Settings::bleedMarkHorizontalGap>(), f(1.5)},
        {BleedMarkVerticalGap, 2.5, member<&Settings::bleedMarkVerticalGap>(), f(2.5)},
        {BleedMarkHorizontalInset, 3.5, member<&Settings::bleedMarkHorizontalInset>(), f(3.5)},
        {BleedMarkVerticalInset, 4.5, member<&Settings::bleedMarkVerticalInset>(), f(4.5)},
        {DrawsTrimMarks, true, flagOf(OVPersistentFlag::DrawsTrimMarks), 1u},
        {DrawsCenterTrimMarks, true, flagOf(OVPersistentFlag::DrawsCenterTrimMarks), 1u},
        {TrimMarksManual, true, flagOf(OVPersistentFlag::TrimMarksManual), 1u},
        {ForcesInnerTrimMarks, true, flagOf(OVPersistentFlag::ForcesInnerTrimMarks), 1u},
        {TrimMarkHorizontalLength, 18.5, member<&Settings::trimMarkHorizontalLength>(), f(18.5)},
        {TrimMarkVerticalLength, 19.5, member<&Settings::trimMarkVerticalLength>(), f(19.5)},
        {TrimMarkHorizontalGap, 5.5, member<&Settings::trimMarkHorizontalGap>(), f(5.5)},
        {TrimMarkVerticalGap, 6.25, member<&Settings::trimMarkVerticalGap>(), f(6.25)},
        {TrimMarkHorizontalInset, 7.25, member<&Settings::trimMarkHorizontalInset>(), f(7.25)},
        {TrimMarkVerticalInset, 8.25, member<&Settings::trimMarkVerticalInset>(), f(8.25)},
        {BasesMarksOnSlotBounds, true, flagOf(OVPersistentFlag::BasesMarksOnSlotBounds), 1u},
        {DrawsRegistrationMarks, true, flagOf(OVPersistentFlag::DrawsRegistrationMarks), 1u},
        {RegistrationMarkInnerCircleDiameter, 4.5, member<&Settings::registrationMarkInnerCircleDiameter>(),
         f(4.5)},
        {RegistrationMarkOuterCircleDiameter, 9.5, member<&Settings::registrationMarkOuterCircleDiameter>(),
         f(9.5)},
        {RegistrationMarkCrosshairLength, 14.5, member<&Settings::registrationMarkCrosshairLength>(), f(14.5)},
        {registrationMarkPageGap, 3.75, member<&Settings::registrationMarkPageGap>(), f(3.75)},
        {registrationMarkCropMarkGap, 2.75, member<&Settings::registrationMarkTrimMarkGap>(), f(2.75)},
        // Any value but zero fills the circle.
        {RegistrationMarkFillInnerCircle, 1.0, flagOf(OVPersistentFlag::FillsRegistrationMarksInnerCircle), 1u},
        {RegistrationMarkFillInnerCircle, 0.6, flagOf(OVPersistentFlag::FillsRegistrationMarksInnerCircle), 1u},
        {RegistrationMarkFillInnerCircle, 2.0, flagOf(OVPersistentFlag::FillsRegistrationMarksInnerCircle), 1u},
        {RegistrationMarkFillInnerCircle, 0.0, flagOf(OVPersistentFlag::FillsRegistrationMarksInnerCircle), 0u},
        // Labels at the bottom stay at the bottom.
        {pageLabelMode, 2, flagOf(OVPersistentFlag::PageLabelMode), 2u},
        {pageLabelMode, 6, flagOf(OVPersistentFlag::PageLabelMode), 2u},
        {PageLabelEvenPagesJustification, 2, member<&Settings::pageLabelEvenPagesJustification>(), 2u},
        {PageLabelOddPagesJustification, 2, member<&Settings::pageLabelOddPagesJustification>(), 2u},
        {PageLabelHorizontalMargin, 9.25, member<&Settings::pageLabelHorizontalMargin>(), f(9.25)},
        {PageLabelVerticalMargin, 10.25, member<&Settings::pageLabelVerticalMargin>(), f(10.25)},
        {PageLabelOpacity, 0.5, member<&Settings::pageLabelOpacity>(), f(0.5)},
        {PageLabelFontName, "DejaVu Sans", member<&Settings::pageLabelFontName>(), QString("DejaVu Sans")},
        {PageLabelFontSize, 9.5, member<&Settings::pageLabelFontSize>(), f(9.5)},
        // No size chosen yet: labels are still drawn, at the usual size.
        {PageLabelFontSize, "", member<&Settings::pageLabelFontSize>(), f(OVDefaultPageLabelFontSize)},
        {ShowGrid, true, member<&Settings::showGrid>(), true},
        {GridOnTop, true, member<&Settings::gridOnTop>(), true},
        {SnapToGrid, true, member<&Settings::snapToGrid>(), true},
        {GridOffset, stringFromPoint({3, 4}), member<&Settings::gridOffset>(), QPointF(3, 4)},
        {GridSize, stringFromSize({36, 48}), member<&Settings::gridSize>(), QSizeF(36, 48)},
        {GridStepsHorizontal, 5, member<&Settings::gridStepsHorizontal>(), 5u},
        {GridStepsVertical, 6, member<&Settings::gridStepsVertical>(), 6u},
        {GridStepColor, colorData(c), member<&Settings::gridStepColor>(), c},
        {GridSizeColor, colorData(c), member<&Settings::gridSizeColor>(), c},
    };
    // The number is also the red component, so no two colours in a bar are alike and a colour read
    // from the wrong position shows up.
    for (int number = 1; number <= 12; ++number)
        rows.append(colorAt(QStringLiteral("ColorBarColor"), number, &Settings::colorBarColors, QColor(number, 1, 2)));
    // This bar has 11 colours, one fewer than the other, and its own green and blue values, so the
    // two lists cannot be mistaken for each other.
    for (int number = 1; number <= 11; ++number)
        rows.append(colorAt(QStringLiteral("GrayBarColor"), number, &Settings::grayBarColors, QColor(number, 3, 4)));
    // The position of a key in OVRegistrationMarkKeys is the number of its bit: the key at index 3
    // must give 1 << 3, which is 8. With only one key set, the whole mask has to equal that single
    // bit. Reordering the keys without the bits would break these rows.
    for (unsigned bit = 0; bit < 12; ++bit)
        rows.append({OVRegistrationMarkKeys[bit], true, member<&Settings::drawnRegistrationMarks>(), 1u << bit});
    return rows;
}

// Every bar colour key set, so a colour lands at its own index.
void storeBarColors(UserDefaults &defaults)
{
    // The keys and colours match those of the bar rows in conversions(), so writing such a row on
    // top changes nothing.
    for (int number = 1; number <= 12; ++number)
        defaults.setObjectForKey(colorData(QColor(number, 1, 2)), QStringLiteral("ColorBarColor%1").arg(number));
    // The loop limits have to follow the number of colours in each bar, as those in conversions()
    // do.
    for (int number = 1; number <= 11; ++number)
        defaults.setObjectForKey(colorData(QColor(number, 3, 4)), QStringLiteral("GrayBarColor%1").arg(number));
}

} // namespace

TEST(DocumentDefaultsConversion, everyKeyArrivesInItsSettingConvertedAsAPreference)
{
    for (const Conversion &row : conversions()) {
        // Made anew for each row, so no key from the row before is left to supply a value.
        TestDefaults test;
        // Needed by the bar colour rows, whose colours would slide to lower positions if the ones
        // before them were missing. It comes before the row's own value, so that the row has the
        // last word.
        storeBarColors(test.defaults);
        test.defaults.setObjectForKey(row.stored, row.key);
        const QVariant actual = row.read(documentSettingsFromDefaults(test.defaults));
        // The message names key, stored value and result, because one failing row among so many
        // could not be found from the values alone.
        EXPECT_EQ(actual, row.expected) << row.key.toStdString() << " = " << row.stored.toString().toStdString()
                                        << " read as " << actual.toString().toStdString();
    }
}

TEST(DocumentDefaultsConversion, aMissingBarColourLeavesTheBarOneColourShorter)
{
    TestDefaults test;
    storeBarColors(test.defaults);
    // Removes a colour from the middle, so that closing the gap can be told apart from cutting off
    // the end.
    test.defaults.removeObjectForKey(QStringLiteral("ColorBarColor3"));
    const Settings settings = documentSettingsFromDefaults(test.defaults);
    ASSERT_EQ(settings.colorBarColors.size(), 11);
    // Index 2 would normally hold colour 3. With that gone, colour 4 moves up into it, and its red
    // component of 4 shows this.
    EXPECT_EQ(settings.colorBarColors.at(2), QColor(4, 1, 2));
    // The grey bar has 11 colours from the start, so this number means it is untouched, while the
    // same number above means one colour was lost.
    EXPECT_EQ(settings.grayBarColors.size(), 11);
}

TEST(DocumentDefaultsConversion, missingKeysReadAsEmptyValuesButColoursKeepTheirOwn)
{
    // Nothing is stored here, so what is read comes from the conversion's own handling of absent
    // keys.
    TestDefaults test;
    const Settings settings = documentSettingsFromDefaults(test.defaults);
    // The whole word is compared, so no flag may be on when its key is missing.
    EXPECT_EQ(settings.flags.word(), 0u);
    EXPECT_EQ(settings.sheetSize, QSizeF(0, 0));
    EXPECT_EQ(settings.pageLabelOddPagesJustification, 0u);
    // Paper and marks fall back to colours of their own, white and black, so an absent key does
    // not give an invalid colour.
    EXPECT_EQ(settings.paperColor, QColor(Qt::white));
    EXPECT_EQ(settings.trimMarkColor, QColor(Qt::black));
    // The bar lists have no such fallback: with no colour stored, the bar is empty.
    EXPECT_TRUE(settings.colorBarColors.isEmpty());
}
