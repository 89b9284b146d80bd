/*
 * Builds a document's starting settings from the stored user defaults. One settings value is
 * created, and a small reader that refers to both it and the defaults is passed through a function
 * for each group of settings. Each group fills its own fields, and the finished value is returned.
 * The defaults are only read here, so later changes to the returned settings do not reach them.
 * The reader's helpers decide what happens to negative numbers and invalid colours, while values
 * read straight from the defaults are stored as they come.
 */
#include "document/PDFOrvelDocumentDefaults.h"

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

#include <algorithm>

using namespace OVDefaultsKeys;

// The position of a key here is the bit number of its mark in drawnRegistrationMarks: the top left
// mark is bit 0 and the left top one bit 11. Reordering the entries would change which mark each
// bit means, so the order must match the code that reads the mask.
const std::array<QString, 12> OVRegistrationMarkKeys = {
    TopLeftRegistrationMark,     TopCenterRegistrationMark,    TopRightRegistrationMark,
    RightTopRegistrationMark,    RightCenterRegistrationMark,  RightBottomRegistrationMark,
    BottomRightRegistrationMark, BottomCenterRegistrationMark, BottomLeftRegistrationMark,
    LeftBottomRegistrationMark,  LeftCenterRegistrationMark,   LeftTopRegistrationMark};

namespace {

// Pairs the defaults with the settings being filled, so that a group function needs one argument
// and one line for a plain field. It holds references only, so both objects must outlive it.
class SettingsReader
{
public:
    SettingsReader(const UserDefaults &defaults, PDFOrvelDocumentSettings &settings)
        : d(defaults), s(settings)
    {}

    void flag(OVPersistentFlag field, const QString &key) { s.flags.setValue(field, d.boolForKey(key)); }
    // For fields with more than two states. A negative number wraps in the conversion to unsigned,
    // and the flag word then keeps just the low bits that fit the field: -1 in a two-bit field
    // would be stored as 3.
    void bits(OVPersistentFlag field, const QString &key) { s.flags.setValue(field, unsigned(d.integerForKey(key))); }
    // Taken as stored, negative values included; use length() where a negative would make no
    // sense.
    void number(float &field, const QString &key) { field = d.floatForKey(key); }
    // Lengths that cannot be negative.
    void length(float &field, const QString &key) { field = std::max(0.0f, d.floatForKey(key)); }
    // Narrowed to int without a range check, so a mode number unknown to the program passes
    // through unchanged.
    void integer(int &field, const QString &key) { field = int(d.integerForKey(key)); }
    // The clamp has to come before the conversion: -1 turned straight into a 32-bit unsigned would
    // be 4294967295, whereas here it becomes 0.
    void count(unsigned &field, const QString &key) { field = unsigned(std::max<qint64>(0, d.integerForKey(key))); }

    void color(QColor &field, const QString &key)
    {
        // An invalid colour leaves the field alone, so it keeps the value the settings object was
        // constructed with.
        const QColor color = d.colorForKey(key);
        if (color.isValid())
            field = color;
    }

    // Reads numbered keys, counting from 1: prefix "ColorBarColor" with count 12 reads
    // ColorBarColor1 to ColorBarColor12. Invalid entries are skipped rather than held open, so the
    // list can be shorter than count and later colours move up: if only number 3 is invalid,
    // number 4 lands at index 2.
    void colors(QList<QColor> &field, const QString &prefix, int count)
    {
        // Drops the colours the settings were constructed with. Unlike color(), this leaves the
        // list empty when no key gives a valid colour.
        field.clear();
        for (int i = 1; i <= count; ++i) {
            const QColor color = d.colorForKey(prefix + QString::number(i));
            if (color.isValid())
                field.append(color);
        }
    }

    // Public so that the group functions can read sizes, rectangles, strings and plain booleans,
    // for which there is no helper.
    const UserDefaults &d;
    PDFOrvelDocumentSettings &s;
};

void readSheetSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    r.bits(OVPersistentFlag::SheetDisplayMode, SheetDisplayMode);
    r.flag(OVPersistentFlag::DisplaysContinuous, ContinuousView);
    r.flag(OVPersistentFlag::LinkMode, linkMode);
    r.integer(s.pageSizingMode, PageSizingMode);
    // The size and its paper name are read from separate keys and not compared, so nothing here
    // makes them agree.
    s.fixedPageSize = r.d.sizeForKey(PageSizingFixedSize);
    s.fixedPageSizePaperName = r.d.stringForKey(PageSizingFixedSizePaperName);
    r.integer(s.mediaBoxAlignment, PageSizingContentAlignment);
    s.pageSizingScaleContents = r.d.boolForKey(PageSizingContentScaling);
    s.pageSizingContentScalingProportionate = r.d.boolForKey(PageSizingContentScalingProportionate);
    r.flag(OVPersistentFlag::ShowDisplayBoxes, VisualiseDisplayBoxes);
    r.flag(OVPersistentFlag::MirrorPrint, MirrorPages);
    r.bits(OVPersistentFlag::SheetOrientation, SheetOrientation);
    // Read as a number, not as a boolean, so the field receives the low bits of the stored
    // integer: in a field one bit wide, 2 would count as off.
    r.bits(OVPersistentFlag::SheetSizeFixed, NewDocDimensions);
    s.sheetSize = r.d.sizeForKey(NewDocSize);
    s.sheetMarginsOdd = r.d.rectForKey(SheetMarginsOdd);
    s.sheetMarginsEven = r.d.rectForKey(SheetMarginsEven);
}

void readBorderAndSlotSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    r.flag(OVPersistentFlag::DrawsPageBorders, DrawsPageBorders);
    // Border and line widths go through length(), so a stored -2 becomes 0; creepAmount below uses
    // number() and keeps its sign.
    r.length(s.pageBorderWidth, PageBorderWidth);
    r.color(s.pageBorderColor, PageBorderColor);
    r.flag(OVPersistentFlag::DrawsSlotBorders, DrawsSlotBorders);
    r.length(s.slotBorderWidth, SlotBorderWidth);
    r.color(s.slotBorderColor, SlotBorderColor);
    r.integer(s.slotPageFit, SlotPageFit);
    r.integer(s.slotPageAlignment, SlotPageAlignment);
    r.number(s.creepAmount, CreepAmount);
    r.length(s.finishingMarksLineWidth, FinishingMarksLineWidth);
    r.color(s.paperColor, PaperColor);
    r.color(s.bleedMarkColor, BleedMarkColor);
    r.color(s.trimMarkColor, CropMarkColor);
    r.color(s.registrationMarkColor, RegistrationMarkColor);
}

void readBarSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    r.flag(OVPersistentFlag::DrawsColorsBar, DrawsColorBar);
    // Twelve is the highest key number tried, not a promised list size; code that indexes either
    // bar must go by the list's own length.
    r.colors(s.colorBarColors, QStringLiteral("ColorBarColor"), 12);
    r.flag(OVPersistentFlag::DrawsGraysBar, DrawsGrayBar);
    r.colors(s.grayBarColors, QStringLiteral("GrayBarColor"), 11);
    r.length(s.tintBarSquareSize, TintBarSquareSize);
    r.number(s.tintBarMarkGap, TintBarMarkGap);
    r.number(s.tintBarPageGap, TintBarPageGap);
}

void readFinishingMarkSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    r.flag(OVPersistentFlag::DrawsBleedMarks, DrawsBleedMarks);
    r.flag(OVPersistentFlag::DrawsCenterBleedMarks, DrawsCenterBleedMarks);
    r.flag(OVPersistentFlag::BleedMarksManual, BleedMarksManual);
    r.flag(OVPersistentFlag::ForcesInnerBleedMarks, ForcesInnerBleedMarks);
    // The lengths, gaps and insets of both kinds of marks are stored whether or not the manual
    // flag is set; nothing here chooses between them.
    r.number(s.bleedMarkHorizontalLength, BleedMarkHorizontalLength);
    r.number(s.bleedMarkVerticalLength, BleedMarkVerticalLength);
    r.number(s.bleedMarkHorizontalGap, BleedMarkHorizontalGap);
    r.number(s.bleedMarkVerticalGap, BleedMarkVerticalGap);
    r.number(s.bleedMarkHorizontalInset, BleedMarkHorizontalInset);
    r.number(s.bleedMarkVerticalInset, BleedMarkVerticalInset);
    r.flag(OVPersistentFlag::DrawsTrimMarks, DrawsTrimMarks);
    r.flag(OVPersistentFlag::DrawsCenterTrimMarks, DrawsCenterTrimMarks);
    r.flag(OVPersistentFlag::TrimMarksManual, TrimMarksManual);
    r.flag(OVPersistentFlag::ForcesInnerTrimMarks, ForcesInnerTrimMarks);
    r.number(s.trimMarkHorizontalLength, TrimMarkHorizontalLength);
    r.number(s.trimMarkVerticalLength, TrimMarkVerticalLength);
    r.number(s.trimMarkHorizontalGap, TrimMarkHorizontalGap);
    r.number(s.trimMarkVerticalGap, TrimMarkVerticalGap);
    r.number(s.trimMarkHorizontalInset, TrimMarkHorizontalInset);
    r.number(s.trimMarkVerticalInset, TrimMarkVerticalInset);
    r.flag(OVPersistentFlag::BasesMarksOnSlotBounds, BasesMarksOnSlotBounds);
}

void readRegistrationMarkSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    r.flag(OVPersistentFlag::DrawsRegistrationMarks, DrawsRegistrationMarks);
    r.number(s.registrationMarkInnerCircleDiameter, RegistrationMarkInnerCircleDiameter);
    r.number(s.registrationMarkOuterCircleDiameter, RegistrationMarkOuterCircleDiameter);
    r.number(s.registrationMarkCrosshairLength, RegistrationMarkCrosshairLength);
    r.number(s.registrationMarkPageGap, registrationMarkPageGap);
    r.number(s.registrationMarkTrimMarkGap, registrationMarkCropMarkGap);
    // Stored as a number: any value but zero fills the circle.
    s.flags.setValue(OVPersistentFlag::FillsRegistrationMarksInnerCircle,
                     r.d.doubleForKey(RegistrationMarkFillInnerCircle) != 0);
    // The loop only adds bits, so the mask must start empty or marks set by construction would
    // remain. With just the top left and top right keys on, bits 0 and 2 give 1 + 4 = 5.
    s.drawnRegistrationMarks = 0;
    for (std::size_t bit = 0; bit < OVRegistrationMarkKeys.size(); ++bit)
        if (r.d.boolForKey(OVRegistrationMarkKeys[bit]))
            s.drawnRegistrationMarks |= 1u << bit;
}

void readPageLabelSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    r.bits(OVPersistentFlag::PageLabelMode, pageLabelMode);
    // Negative justifications become 0, but there is no upper limit.
    r.count(s.pageLabelEvenPagesJustification, PageLabelEvenPagesJustification);
    r.count(s.pageLabelOddPagesJustification, PageLabelOddPagesJustification);
    r.number(s.pageLabelHorizontalMargin, PageLabelHorizontalMargin);
    r.number(s.pageLabelVerticalMargin, PageLabelVerticalMargin);
    r.number(s.pageLabelOpacity, PageLabelOpacity);
    s.pageLabelFontName = r.d.stringForKey(PageLabelFontName);
    // Zero or a negative size falls back to the default font size, so a label never gets a size
    // without extent from here. The font name above has no such fallback.
    const float size = r.d.floatForKey(PageLabelFontSize);
    s.pageLabelFontSize = size > 0 ? size : OVDefaultPageLabelFontSize;
}

void readGridSettings(SettingsReader &r)
{
    PDFOrvelDocumentSettings &s = r.s;
    s.showGrid = r.d.boolForKey(ShowGrid);
    s.gridOnTop = r.d.boolForKey(GridOnTop);
    s.snapToGrid = r.d.boolForKey(SnapToGrid);
    s.gridOffset = r.d.pointForKey(GridOffset);
    s.gridSize = r.d.sizeForKey(GridSize);
    // Negative step counts become 0, and 0 itself is let through, so code that divides by the
    // steps has to handle it.
    r.count(s.gridStepsHorizontal, GridStepsHorizontal);
    r.count(s.gridStepsVertical, GridStepsVertical);
    r.color(s.gridStepColor, GridStepColor);
    r.color(s.gridSizeColor, GridSizeColor);
}

} // namespace

// Gives the caller an independent value. The reader refers to the local settings, so it must not
// be kept beyond this call.
PDFOrvelDocumentSettings documentSettingsFromDefaults(const UserDefaults &defaults)
{
    PDFOrvelDocumentSettings settings;
    SettingsReader reader(defaults, settings);
    readSheetSettings(reader);
    readBorderAndSlotSettings(reader);
    readBarSettings(reader);
    readFinishingMarkSettings(reader);
    readRegistrationMarkSettings(reader);
    readPageLabelSettings(reader);
    readGridSettings(reader);
    return settings;
}
