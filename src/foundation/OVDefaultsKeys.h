#pragma once

#include "foundation/OVUnits.h"

#include <QString>

// The names under which the user defaults hold the application's settings.
// Every key listed here has a factory value (FactoryDefaults); each constant
// is named as the key it holds.
namespace OVDefaultsKeys {

#define OV_DEFAULTS_KEY(name) inline const QString name = QStringLiteral(#name)

// The user's unit of length: OVUnits declares it beside the units.
inline const QString &Units = OVUnitsDefaultsKey;

// The application, its views and new documents.
OV_DEFAULTS_KEY(InterpolationMode);
OV_DEFAULTS_KEY(SourceNameSource);
OV_DEFAULTS_KEY(UnrotateObjectsWhenAdded);
OV_DEFAULTS_KEY(LayoutViewBackgroundColor);
OV_DEFAULTS_KEY(PDFThumbnailViewBackgroundColor);
OV_DEFAULTS_KEY(GreekingThreshold);
OV_DEFAULTS_KEY(DefaultSlideShowDelay);
OV_DEFAULTS_KEY(AutoPreviewGeneratedPDFs);
OV_DEFAULTS_KEY(DefaultImageCompressionType);
OV_DEFAULTS_KEY(NewEmptyDoc);
OV_DEFAULTS_KEY(OpenMostRecentDocument);
OV_DEFAULTS_KEY(BookMode);
OV_DEFAULTS_KEY(ContinuousView);
OV_DEFAULTS_KEY(SheetDisplayMode);
OV_DEFAULTS_KEY(ShowsSheetBreaks);
OV_DEFAULTS_KEY(zoomMode);
OV_DEFAULTS_KEY(linkMode);
OV_DEFAULTS_KEY(PDFDocumentTitle);
OV_DEFAULTS_KEY(PDFDocumentAuthor);
OV_DEFAULTS_KEY(PDFDocumentSubject);
OV_DEFAULTS_KEY(PDFDocumentKeywords);
OV_DEFAULTS_KEY(TimeStampAnnotationChanges);
OV_DEFAULTS_KEY(UserNameStampAnnotationChanges);

// Page sizing and the size of new documents.
OV_DEFAULTS_KEY(PageSizingMode);
OV_DEFAULTS_KEY(DisplayBox);
OV_DEFAULTS_KEY(PageSizingFixedSize);
OV_DEFAULTS_KEY(PageSizingFixedSizePaperName);
OV_DEFAULTS_KEY(PageSizingContentScaling);
OV_DEFAULTS_KEY(PageSizingContentScalingProportionate);
OV_DEFAULTS_KEY(VisualiseDisplayBoxes);
OV_DEFAULTS_KEY(MirrorPages);
OV_DEFAULTS_KEY(PageSizingContentAlignment);
OV_DEFAULTS_KEY(ImpositionMode);
OV_DEFAULTS_KEY(SheetOrientation);
OV_DEFAULTS_KEY(NewDocDimensions);
OV_DEFAULTS_KEY(NewDocSize);
OV_DEFAULTS_KEY(SheetMarginsOdd);
OV_DEFAULTS_KEY(SheetMarginsEven);

// Sheets and slots.
OV_DEFAULTS_KEY(DrawsPageBorders);
OV_DEFAULTS_KEY(PageBorderWidth);
OV_DEFAULTS_KEY(PageBorderColor);
OV_DEFAULTS_KEY(DrawsSlotBorders);
OV_DEFAULTS_KEY(SlotBorderWidth);
OV_DEFAULTS_KEY(SlotBorderColor);
OV_DEFAULTS_KEY(SlotPageFit);
OV_DEFAULTS_KEY(SlotPageFitHorizontalPercent);
OV_DEFAULTS_KEY(SlotPageFitVerticalPercent);
OV_DEFAULTS_KEY(SlotPageAlignment);
OV_DEFAULTS_KEY(CreepAmount);
OV_DEFAULTS_KEY(FinishingMarksLineWidth);
OV_DEFAULTS_KEY(PaperColor);
OV_DEFAULTS_KEY(CropMarkColor);
OV_DEFAULTS_KEY(BleedMarkColor);
OV_DEFAULTS_KEY(RegistrationMarkColor);

// Colour bar and gray bar.
OV_DEFAULTS_KEY(DrawsColorBar);
OV_DEFAULTS_KEY(ColorBarColor1);
OV_DEFAULTS_KEY(ColorBarColor2);
OV_DEFAULTS_KEY(ColorBarColor3);
OV_DEFAULTS_KEY(ColorBarColor4);
OV_DEFAULTS_KEY(ColorBarColor5);
OV_DEFAULTS_KEY(ColorBarColor6);
OV_DEFAULTS_KEY(ColorBarColor7);
OV_DEFAULTS_KEY(ColorBarColor8);
OV_DEFAULTS_KEY(ColorBarColor9);
OV_DEFAULTS_KEY(ColorBarColor10);
OV_DEFAULTS_KEY(ColorBarColor11);
OV_DEFAULTS_KEY(ColorBarColor12);
OV_DEFAULTS_KEY(DrawsGrayBar);
OV_DEFAULTS_KEY(GrayBarColor1);
OV_DEFAULTS_KEY(GrayBarColor2);
OV_DEFAULTS_KEY(GrayBarColor3);
OV_DEFAULTS_KEY(GrayBarColor4);
OV_DEFAULTS_KEY(GrayBarColor5);
OV_DEFAULTS_KEY(GrayBarColor6);
OV_DEFAULTS_KEY(GrayBarColor7);
OV_DEFAULTS_KEY(GrayBarColor8);
OV_DEFAULTS_KEY(GrayBarColor9);
OV_DEFAULTS_KEY(GrayBarColor10);
OV_DEFAULTS_KEY(GrayBarColor11);

// Tint bars.
OV_DEFAULTS_KEY(TintBarSquareSize);
OV_DEFAULTS_KEY(TintBarMarkGap);
OV_DEFAULTS_KEY(TintBarPageGap);

// Trim marks.
OV_DEFAULTS_KEY(DrawsTrimMarks);
OV_DEFAULTS_KEY(TrimMarksManual);
OV_DEFAULTS_KEY(TrimMarkHorizontalLength);
OV_DEFAULTS_KEY(TrimMarkVerticalLength);
OV_DEFAULTS_KEY(TrimMarkHorizontalGap);
OV_DEFAULTS_KEY(TrimMarkVerticalGap);
OV_DEFAULTS_KEY(TrimMarkHorizontalInset);
OV_DEFAULTS_KEY(TrimMarkVerticalInset);
OV_DEFAULTS_KEY(DrawsCenterTrimMarks);
OV_DEFAULTS_KEY(ForcesInnerTrimMarks);
OV_DEFAULTS_KEY(BasesMarksOnSlotBounds);

// Bleed marks.
OV_DEFAULTS_KEY(DrawsBleedMarks);
OV_DEFAULTS_KEY(BleedMarksManual);
OV_DEFAULTS_KEY(BleedMarkHorizontalLength);
OV_DEFAULTS_KEY(BleedMarkVerticalLength);
OV_DEFAULTS_KEY(BleedMarkHorizontalGap);
OV_DEFAULTS_KEY(BleedMarkVerticalGap);
OV_DEFAULTS_KEY(BleedMarkHorizontalInset);
OV_DEFAULTS_KEY(BleedMarkVerticalInset);
OV_DEFAULTS_KEY(DrawsCenterBleedMarks);
OV_DEFAULTS_KEY(ForcesInnerBleedMarks);

// Registration marks; the twelve positions run clockwise from the top left.
OV_DEFAULTS_KEY(DrawsRegistrationMarks);
OV_DEFAULTS_KEY(RegistrationMarkInnerCircleDiameter);
OV_DEFAULTS_KEY(RegistrationMarkOuterCircleDiameter);
OV_DEFAULTS_KEY(RegistrationMarkCrosshairLength);
OV_DEFAULTS_KEY(registrationMarkPageGap);
OV_DEFAULTS_KEY(registrationMarkCropMarkGap);
OV_DEFAULTS_KEY(TopLeftRegistrationMark);
OV_DEFAULTS_KEY(TopCenterRegistrationMark);
OV_DEFAULTS_KEY(TopRightRegistrationMark);
OV_DEFAULTS_KEY(RightTopRegistrationMark);
OV_DEFAULTS_KEY(RightCenterRegistrationMark);
OV_DEFAULTS_KEY(RightBottomRegistrationMark);
OV_DEFAULTS_KEY(BottomRightRegistrationMark);
OV_DEFAULTS_KEY(BottomCenterRegistrationMark);
OV_DEFAULTS_KEY(BottomLeftRegistrationMark);
OV_DEFAULTS_KEY(LeftBottomRegistrationMark);
OV_DEFAULTS_KEY(LeftCenterRegistrationMark);
OV_DEFAULTS_KEY(LeftTopRegistrationMark);
OV_DEFAULTS_KEY(RegistrationMarkFillInnerCircle);

// Page labels.
OV_DEFAULTS_KEY(pageLabelMode);
OV_DEFAULTS_KEY(PageLabelEvenPagesJustification);
OV_DEFAULTS_KEY(PageLabelOddPagesJustification);
OV_DEFAULTS_KEY(PageLabelHorizontalMargin);
OV_DEFAULTS_KEY(PageLabelVerticalMargin);
OV_DEFAULTS_KEY(PageLabelOpacity);
OV_DEFAULTS_KEY(PageLabelFontName);
OV_DEFAULTS_KEY(PageLabelFontSize);

// Printer offsets, in points, for the front and the back of a sheet.
OV_DEFAULTS_KEY(FrontHorizPrintOffset);
OV_DEFAULTS_KEY(FrontVertPrintOffset);
OV_DEFAULTS_KEY(BackHorizPrintOffset);
OV_DEFAULTS_KEY(BackVertPrintOffset);

// Text boxes.
OV_DEFAULTS_KEY(DefaultTextBoxFontName);
OV_DEFAULTS_KEY(DefaultTextBoxFontSize);
OV_DEFAULTS_KEY(DefaultTextBoxStrokeStyle);
OV_DEFAULTS_KEY(DefaultTextBoxBorderColor);
OV_DEFAULTS_KEY(DefaultTextBoxBorderWidth);

// Other.
OV_DEFAULTS_KEY(WarnAboutPaperSizeMismatch);
OV_DEFAULTS_KEY(FullScreenKioskMode);

// Grid.
OV_DEFAULTS_KEY(ShowGrid);
OV_DEFAULTS_KEY(GridOnTop);
OV_DEFAULTS_KEY(SnapToGrid);
OV_DEFAULTS_KEY(GridOffset);
OV_DEFAULTS_KEY(GridSize);
OV_DEFAULTS_KEY(GridStepsHorizontal);
OV_DEFAULTS_KEY(GridStepsVertical);
OV_DEFAULTS_KEY(GridStepColor);
OV_DEFAULTS_KEY(GridSizeColor);

// Keys without a factory value: absent until first written.
// Any value means the application has run before.
OV_DEFAULTS_KEY(FirstRun);
OV_DEFAULTS_KEY(HasAgreedToEULA);
// Whether to ask about automatic update checks again at the next launch.
OV_DEFAULTS_KEY(ShowAskAutoUpdateDialog);
// The answer about update checks kept by earlier versions.
OV_DEFAULTS_KEY(SUCheckAtStartup);
// The user's answer about automatic update checks.
OV_DEFAULTS_KEY(SUEnableAutomaticChecks);

#undef OV_DEFAULTS_KEY

} // namespace OVDefaultsKeys
