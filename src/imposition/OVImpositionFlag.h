/*
 * Numbers the on/off settings of an imposition template and pairs each with the two text keys it
 * is saved under. A flag's value doubles as its bit position in OVImpositionTemplate's bitset, so
 * the values must run from 0 without gaps. Archiving walks the table and stores flags by key, not
 * by number, so reordering the flags leaves existing archives readable, while changing a key does
 * not.
 */
#pragma once

#include <array>

// The on/off settings of an imposition template, in the order they are
// declared. Each is archived under its name, and stored in the library file
// under its file key.
enum class OVImpositionFlag {
    flipsEvenRows,
    flipsOddRows,
    flipsEvenColumns,
    flipsOddColumns,
    derivesMarksFromSourcePages,
    forcesInnerBleedMarks,
    forcesInnerTrimMarks,
    drawsCenterBleedMarks,
    drawsCenterTrimMarks,
    stepAndRepeat,
    centersContentsWithinSheetMargins,
    sheetBreakForEachRule,
    drawsTrimMarks,
    drawsBleedMarks,
    drawsRegistrationMarks,
    // Kept, copied, compared and stored; nothing draws by them.
    drawsMediaBox,
    drawsCropBox,
    drawsBleedBox,
    drawsTrimBox,
    drawsArtBox,
    framesPages,
    framesSlots,
    drawsColorBar,
    drawsGrayBar,
    basesMarksOnSlotBounds,
    // The only flag that does not change the layout.
    drawsCMYKPlateIdentifier,
};

// Ties one flag to its keys. The pointers refer to string literals, so nobody owns or frees them.
struct OVImpositionFlagKeys
{
    OVImpositionFlag flag;
    const char *archiveKey;
    // Differs from the archive key for the four flips flags and for stepAndRepeat, so neither key
    // can stand in for the other.
    const char *fileKey;
};

// Taken from the last enumerator, 25 + 1 = 26, and used as the size of both the table and the
// template's bitset. A new flag must go before drawsCMYKPlateIdentifier: placed after it, its bit
// would lie outside the bitset.
inline constexpr int OVImpositionFlagCount = int(OVImpositionFlag::drawsCMYKPlateIdentifier) + 1;

// Each flag needs a row here to be archived. A surplus row fails to compile, but a forgotten one
// does not: the array's last entry would then be filled with flag 0 and null keys.
inline constexpr std::array<OVImpositionFlagKeys, OVImpositionFlagCount> OVImpositionFlagTable{{
    {OVImpositionFlag::flipsEvenRows, "flipsEvenRows", "evenRowsFlipped"},
    {OVImpositionFlag::flipsOddRows, "flipsOddRows", "oddRowsFlipped"},
    {OVImpositionFlag::flipsEvenColumns, "flipsEvenColumns", "evenColumnsFlipped"},
    {OVImpositionFlag::flipsOddColumns, "flipsOddColumns", "oddColumnsFlipped"},
    {OVImpositionFlag::derivesMarksFromSourcePages, "derivesMarksFromSourcePages",
     "derivesMarksFromSourcePages"},
    {OVImpositionFlag::forcesInnerBleedMarks, "forcesInnerBleedMarks", "forcesInnerBleedMarks"},
    {OVImpositionFlag::forcesInnerTrimMarks, "forcesInnerTrimMarks", "forcesInnerTrimMarks"},
    {OVImpositionFlag::drawsCenterBleedMarks, "drawsCenterBleedMarks", "drawsCenterBleedMarks"},
    {OVImpositionFlag::drawsCenterTrimMarks, "drawsCenterTrimMarks", "drawsCenterTrimMarks"},
    {OVImpositionFlag::stepAndRepeat, "stepAndRepeat", "isStepAndRepeatTemplate"},
    {OVImpositionFlag::centersContentsWithinSheetMargins, "centersContentsWithinSheetMargins",
     "centersContentsWithinSheetMargins"},
    {OVImpositionFlag::sheetBreakForEachRule, "sheetBreakForEachRule", "sheetBreakForEachRule"},
    {OVImpositionFlag::drawsTrimMarks, "drawsTrimMarks", "drawsTrimMarks"},
    {OVImpositionFlag::drawsBleedMarks, "drawsBleedMarks", "drawsBleedMarks"},
    {OVImpositionFlag::drawsRegistrationMarks, "drawsRegistrationMarks", "drawsRegistrationMarks"},
    {OVImpositionFlag::drawsMediaBox, "drawsMediaBox", "drawsMediaBox"},
    {OVImpositionFlag::drawsCropBox, "drawsCropBox", "drawsCropBox"},
    {OVImpositionFlag::drawsBleedBox, "drawsBleedBox", "drawsBleedBox"},
    {OVImpositionFlag::drawsTrimBox, "drawsTrimBox", "drawsTrimBox"},
    {OVImpositionFlag::drawsArtBox, "drawsArtBox", "drawsArtBox"},
    {OVImpositionFlag::framesPages, "framesPages", "framesPages"},
    {OVImpositionFlag::framesSlots, "framesSlots", "framesSlots"},
    {OVImpositionFlag::drawsColorBar, "drawsColorBar", "drawsColorBar"},
    {OVImpositionFlag::drawsGrayBar, "drawsGrayBar", "drawsGrayBar"},
    {OVImpositionFlag::basesMarksOnSlotBounds, "basesMarksOnSlotBounds", "basesMarksOnSlotBounds"},
    {OVImpositionFlag::drawsCMYKPlateIdentifier, "drawsCMYKPlateIdentifier", "drawsCMYKPlateIdentifier"},
}};
