#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <variant>

// The numbers of an imposition template other than its grid and its lists.
// Margins and box bounds hold four insets, not a rectangle: x the left, y the
// bottom, width the right and height the top margin.
struct OVImpositionSettings
{
    // Draw pages in the document's own display box.
    static constexpr int DocumentDisplayBox = 0x7FFFFFFF;

    QSizeF sheetSize;          // (0, 0): the document's sheet size
    QRectF sheetMarginsEven;
    QRectF sheetMarginsOdd;
    float sheetThickness = 0;  // 0: the document's creep amount
    unsigned suggestedSheetsPerSignature = 0; // 0: computed from the page count
    int slotSizeMode = 0;      // 0 divide the sheet, 1 fixed, 2 page size scaled, 3 page size
    QSizeF fixedSlotSize;
    int contentFit = 0;        // 0 none, 1 proportional, 2 stretch, 3 width, 4 height, 5 manual
    QPointF contentScaling{1, 1};
    unsigned columnGroupingBy = 0;
    unsigned rowGroupingBy = 0;
    float horizontalInterGroupGutter = 0;
    float verticalInterGroupGutter = 0;
    int alignmentWithinSlot = 5; // centre
    int cropBoxType = 0;       // 0 none, 1 derived, 2 manual (from the bounds)
    QRectF cropBoxBounds;
    int bleedBoxType = 0;
    QRectF bleedBoxBounds;
    int trimBoxType = 0;
    QRectF trimBoxBounds;
    int artBoxType = 0;
    QRectF artBoxBounds;
    int displayBoxForDrawingPages = DocumentDisplayBox;
    float pageFrameThickness = 0;
    float slotFrameThickness = 0;
};

// One number of the settings with its keys: the archive's (the field's name)
// and the library file's.
struct OVImpositionSettingKeys
{
    using Member = std::variant<QSizeF OVImpositionSettings::*, QRectF OVImpositionSettings::*,
                                QPointF OVImpositionSettings::*, float OVImpositionSettings::*,
                                int OVImpositionSettings::*, unsigned OVImpositionSettings::*>;
    Member member;
    const char *archiveKey;
    const char *fileKey;
};

// Every setting, in the order the library file writes them.
inline const std::array<OVImpositionSettingKeys, 25> OVImpositionSettingTable{{
    {&OVImpositionSettings::sheetSize, "sheetSize", "sheetSize"},
    {&OVImpositionSettings::sheetMarginsEven, "sheetMarginsEven", "sheetMarginsEven"},
    {&OVImpositionSettings::sheetMarginsOdd, "sheetMarginsOdd", "sheetMarginsOdd"},
    {&OVImpositionSettings::sheetThickness, "sheetThickness", "sheetThickness"},
    {&OVImpositionSettings::suggestedSheetsPerSignature, "suggestedSheetsPerSignature", "defaultSheetsPerSignature"},
    {&OVImpositionSettings::slotSizeMode, "slotSizeMode", "slotSizeMode"},
    {&OVImpositionSettings::fixedSlotSize, "fixedSlotSize", "fixedSlotSize"},
    {&OVImpositionSettings::contentFit, "contentFit", "contentScalingMode"},
    {&OVImpositionSettings::contentScaling, "contentScaling", "contentScaling"},
    {&OVImpositionSettings::columnGroupingBy, "columnGroupingBy", "horizontalSlotGrouping"},
    {&OVImpositionSettings::rowGroupingBy, "rowGroupingBy", "verticalSlotGrouping"},
    {&OVImpositionSettings::horizontalInterGroupGutter, "horizontalInterGroupGutter", "horizontalInterGroupGutter"},
    {&OVImpositionSettings::verticalInterGroupGutter, "verticalInterGroupGutter", "verticalInterGroupGutter"},
    {&OVImpositionSettings::alignmentWithinSlot, "alignmentWithinSlot", "alignmentWithinSlot"},
    {&OVImpositionSettings::cropBoxType, "cropBoxType", "cropBoxType"},
    {&OVImpositionSettings::cropBoxBounds, "cropBoxBounds", "cropBoxBounds"},
    {&OVImpositionSettings::bleedBoxType, "bleedBoxType", "bleedBoxType"},
    {&OVImpositionSettings::bleedBoxBounds, "bleedBoxBounds", "bleedBoxBounds"},
    {&OVImpositionSettings::trimBoxType, "trimBoxType", "trimBoxType"},
    {&OVImpositionSettings::trimBoxBounds, "trimBoxBounds", "trimBoxBounds"},
    {&OVImpositionSettings::artBoxType, "artBoxType", "artBoxType"},
    {&OVImpositionSettings::artBoxBounds, "artBoxBounds", "artBoxBounds"},
    {&OVImpositionSettings::displayBoxForDrawingPages, "displayBoxForDrawingPages", "displayBoxToUse"},
    {&OVImpositionSettings::pageFrameThickness, "pageFrameThickness", "pageFrameThickness"},
    {&OVImpositionSettings::slotFrameThickness, "slotFrameThickness", "slotFrameThickness"},
}};
