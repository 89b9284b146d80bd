/*
 * Splits the document's settings into four small structs for the drawing of pages: the grid, the
 * page border, the page labels and the printer's marks. Each method fills a new struct and returns
 * it by value, so a struct shows the settings as they stood at the call. Measures, colours and
 * fonts come from plain fields, while most on/off switches and the label mode come from the flags
 * member. The methods change nothing and don't depend on one another, so they can be called in any
 * order.
 */
#include "document/PDFOrvelDocumentSettings.h"

#include "model/pages/OVGridSettings.h"
#include "model/pages/OVPageBorderSettings.h"
#include "model/pages/OVPageLabelSettings.h"
#include "model/pages/OVPrinterMarksSettings.h"

#include <algorithm>

namespace {

// The grid divides each major step into at least one minor step.
unsigned atLeastOne(unsigned steps)
{
    // The steps are unsigned, so 0 is the one value this changes: 0 gives 1, and 4 stays 4. The u
    // suffix gives both arguments one type, which std::max needs to deduce its template.
    return std::max(steps, 1u);
}

} // namespace

OVGridSettings PDFOrvelDocumentSettings::grid() const
{
    // snapToGrid is not handed over; the struct gets only the values copied below.
    OVGridSettings grid;
    grid.showGrid = showGrid;
    grid.gridOnTop = gridOnTop;
    grid.gridOffset = gridOffset;
    grid.gridSize = gridSize;
    // Only the copy is raised to 1; a stored 0 stays 0 in the settings.
    grid.gridStepsHorizontal = atLeastOne(gridStepsHorizontal);
    grid.gridStepsVertical = atLeastOne(gridStepsVertical);
    grid.gridStepColor = gridStepColor;
    grid.gridSizeColor = gridSizeColor;
    return grid;
}

OVPageBorderSettings PDFOrvelDocumentSettings::pageBorder() const
{
    OVPageBorderSettings border;
    border.drawsPageBorders = flags.isSet(OVPersistentFlag::DrawsPageBorders);
    border.pageBorderWidth = pageBorderWidth;
    border.pageBorderColor = pageBorderColor;
    return border;
}

OVPageLabelSettings PDFOrvelDocumentSettings::pageLabel() const
{
    OVPageLabelSettings label;
    // The mode has more than two states, so it is read with value() and not isSet() like the
    // switches.
    label.pageLabelMode = flags.value(OVPersistentFlag::PageLabelMode);
    label.pageLabelFontName = pageLabelFontName;
    label.pageLabelFontSize = pageLabelFontSize;
    label.pageLabelHorizontalMargin = pageLabelHorizontalMargin;
    label.pageLabelVerticalMargin = pageLabelVerticalMargin;
    label.pageLabelOpacity = pageLabelOpacity;
    // Odd and even pages are justified separately: the default values put the label on the right
    // of odd pages and on the left of even ones.
    label.pageLabelOddPagesJustification = pageLabelOddPagesJustification;
    label.pageLabelEvenPagesJustification = pageLabelEvenPagesJustification;
    return label;
}

OVPrinterMarksSettings PDFOrvelDocumentSettings::printerMarks() const
{
    OVPrinterMarksSettings marks;
    // Whether a mark is drawn is a flag, while its measures are fields that keep their values when
    // the flag is off.
    marks.drawsBleedMarks = flags.isSet(OVPersistentFlag::DrawsBleedMarks);
    marks.drawsTrimMarks = flags.isSet(OVPersistentFlag::DrawsTrimMarks);
    marks.drawsRegistrationMarks = flags.isSet(OVPersistentFlag::DrawsRegistrationMarks);
    marks.drawsColorsBar = flags.isSet(OVPersistentFlag::DrawsColorsBar);
    marks.drawsGraysBar = flags.isSet(OVPersistentFlag::DrawsGraysBar);
    marks.finishingMarksLineWidth = finishingMarksLineWidth;
    marks.bleedMarkHorizontalGap = bleedMarkHorizontalGap;
    marks.bleedMarkHorizontalLength = bleedMarkHorizontalLength;
    marks.bleedMarkVerticalLength = bleedMarkVerticalLength;
    marks.bleedMarkVerticalGap = bleedMarkVerticalGap;
    marks.bleedMarkHorizontalInset = bleedMarkHorizontalInset;
    marks.bleedMarkVerticalInset = bleedMarkVerticalInset;
    marks.bleedMarkColor = bleedMarkColor;
    marks.drawsCenterBleedMarks = flags.isSet(OVPersistentFlag::DrawsCenterBleedMarks);
    marks.trimMarkHorizontalGap = trimMarkHorizontalGap;
    marks.trimMarkHorizontalLength = trimMarkHorizontalLength;
    marks.trimMarkVerticalLength = trimMarkVerticalLength;
    marks.trimMarkVerticalGap = trimMarkVerticalGap;
    marks.trimMarkColor = trimMarkColor;
    marks.drawsCenterTrimMarks = flags.isSet(OVPersistentFlag::DrawsCenterTrimMarks);
    marks.trimMarkHorizontalInset = trimMarkHorizontalInset;
    marks.trimMarkVerticalInset = trimMarkVerticalInset;
    marks.registrationMarkCrosshairLength = registrationMarkCrosshairLength;
    marks.registrationMarkInnerCircleDiameter = registrationMarkInnerCircleDiameter;
    marks.registrationMarkOuterCircleDiameter = registrationMarkOuterCircleDiameter;
    marks.registrationMarkPageGap = registrationMarkPageGap;
    marks.registrationMarkTrimMarkGap = registrationMarkTrimMarkGap;
    marks.fillsRegistrationMarksInnerCircle = flags.isSet(OVPersistentFlag::FillsRegistrationMarksInnerCircle);
    marks.registrationMarkColor = registrationMarkColor;
    // The mask of positions goes over whole, next to the drawsRegistrationMarks switch; its
    // default of 0 has no position set.
    marks.drawnRegistrationMarks = drawnRegistrationMarks;
    marks.bleedMarksManual = flags.isSet(OVPersistentFlag::BleedMarksManual);
    marks.trimMarksManual = flags.isSet(OVPersistentFlag::TrimMarksManual);
    marks.forcesInnerBleedMarks = flags.isSet(OVPersistentFlag::ForcesInnerBleedMarks);
    marks.forcesInnerTrimMarks = flags.isSet(OVPersistentFlag::ForcesInnerTrimMarks);
    marks.basesMarksOnSlotBounds = flags.isSet(OVPersistentFlag::BasesMarksOnSlotBounds);
    marks.tintBarSquareSize = tintBarSquareSize;
    marks.tintBarMarkGap = tintBarMarkGap;
    marks.tintBarPageGap = tintBarPageGap;
    // QList shares its data until one side changes, so copying the bars' colours is cheap.
    marks.colorBarColors = colorBarColors;
    marks.grayBarColors = grayBarColors;
    return marks;
}
