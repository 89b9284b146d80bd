#include "app/FactoryDefaults.h"

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/UserDefaults.h"

namespace {

QVariant color(float red, float green, float blue, float alpha = 1.0f)
{
    return UserDefaults::dataFromColor(QColor::fromRgbF(red, green, blue, alpha));
}

QVariant gray(float white, float alpha = 1.0f)
{
    return color(white, white, white, alpha);
}

// The platform's named grays.
constexpr float Black = 0.0f;
constexpr float LightGray = 2.0f / 3.0f;
constexpr float Gray = 0.5f;
constexpr float White = 1.0f;

// One inch in inches, one centimetre otherwise.
constexpr double InchGrid = 72.0;
constexpr double MetricGrid = 28.346;

} // namespace

QVariantMap FactoryDefaults::values(QLocale::MeasurementSystem system)
{
    using namespace OVDefaultsKeys;
    const bool inches = system == QLocale::ImperialUSSystem;
    const double grid = inches ? InchGrid : MetricGrid;
    const QString empty = QStringLiteral("");
    const QString zeroSize = stringFromSize(QSizeF(0, 0));
    const QString zeroRect = stringFromRect(QRectF(0, 0, 0, 0));

    return {
        {InterpolationMode, 3},
        {Units, int(inches ? OVInchesUnit : OVMillimetersUnit)},
        {SourceNameSource, 0},
        {UnrotateObjectsWhenAdded, true},
        {LayoutViewBackgroundColor, gray(Gray)},
        {PDFThumbnailViewBackgroundColor, gray(Gray)},
        {GreekingThreshold, 3},
        {DefaultSlideShowDelay, 3},
        {AutoPreviewGeneratedPDFs, 0},
        {DefaultImageCompressionType, 1},
        {NewEmptyDoc, true},
        {OpenMostRecentDocument, true},
        {BookMode, false},
        {ContinuousView, true},
        {SheetDisplayMode, false},
        {ShowsSheetBreaks, true},
        {zoomMode, true},
        {linkMode, true},
        {PDFDocumentTitle, empty},
        {PDFDocumentAuthor, empty},
        {PDFDocumentSubject, empty},
        {PDFDocumentKeywords, empty},
        {TimeStampAnnotationChanges, true},
        {UserNameStampAnnotationChanges, false},

        {PageSizingMode, 0},
        {DisplayBox, 1},
        {PageSizingFixedSize, zeroSize},
        {PageSizingFixedSizePaperName, empty},
        {PageSizingContentScaling, false},
        {PageSizingContentScalingProportionate, false},
        {VisualiseDisplayBoxes, false},
        {MirrorPages, false},
        {PageSizingContentAlignment, 0},
        {ImpositionMode, 0},
        {SheetOrientation, 2},
        {NewDocDimensions, 0},
        {NewDocSize, zeroSize},
        {SheetMarginsOdd, zeroRect},
        {SheetMarginsEven, zeroRect},

        {DrawsPageBorders, false},
        {PageBorderWidth, 0.0f},
        {PageBorderColor, gray(Black)},
        {DrawsSlotBorders, false},
        {SlotBorderWidth, 0.0f},
        {SlotBorderColor, gray(Black)},
        {SlotPageFit, 1},
        {SlotPageFitHorizontalPercent, 1.0f},
        {SlotPageFitVerticalPercent, 1.0f},
        {SlotPageAlignment, 5},
        {CreepAmount, 0.0f},
        {FinishingMarksLineWidth, 1.0f},
        {PaperColor, gray(White)},
        {CropMarkColor, gray(Black)},
        {BleedMarkColor, gray(Black)},
        {RegistrationMarkColor, gray(Black)},

        {DrawsColorBar, false},
        {ColorBarColor1, color(1, 1, 0)},
        {ColorBarColor2, color(1, 0, 0)},
        {ColorBarColor3, color(0, 1, 0)},
        {ColorBarColor4, color(0, 0, 1)},
        {ColorBarColor5, color(0, 1, 1)},
        {ColorBarColor6, color(1, 0, 1)},
        {ColorBarColor7, color(0, 0, 0)},
        {ColorBarColor8, color(0.5f, 0, 0.5f)},
        {ColorBarColor9, color(1, 0.5f, 0)},
        {ColorBarColor10, color(0.6f, 0.4f, 0.2f)},
        {ColorBarColor11, color(0.5f, 0.5f, 0.5f)},
        {ColorBarColor12, color(0.6f, 1, 0.8f)},
        {DrawsGrayBar, false},
        {GrayBarColor1, gray(0.0f)},
        {GrayBarColor2, gray(0.1f)},
        {GrayBarColor3, gray(0.2f)},
        {GrayBarColor4, gray(0.3f)},
        {GrayBarColor5, gray(0.4f)},
        {GrayBarColor6, gray(0.5f)},
        {GrayBarColor7, gray(0.6f)},
        {GrayBarColor8, gray(0.7f)},
        {GrayBarColor9, gray(0.8f)},
        {GrayBarColor10, gray(0.9f)},
        {GrayBarColor11, gray(1.0f)},
        {TintBarSquareSize, 10.0f},
        {TintBarMarkGap, 5.0f},
        {TintBarPageGap, 7.5f},

        {DrawsTrimMarks, false},
        {TrimMarksManual, false},
        {TrimMarkHorizontalLength, 15.0f},
        {TrimMarkVerticalLength, 15.0f},
        {TrimMarkHorizontalGap, 5.0f},
        {TrimMarkVerticalGap, 5.0f},
        {TrimMarkHorizontalInset, 0.0f},
        {TrimMarkVerticalInset, 0.0f},
        {DrawsCenterTrimMarks, false},
        {ForcesInnerTrimMarks, false},
        {BasesMarksOnSlotBounds, false},

        {DrawsBleedMarks, false},
        {BleedMarksManual, false},
        {BleedMarkHorizontalLength, 15.0f},
        {BleedMarkVerticalLength, 15.0f},
        {BleedMarkHorizontalGap, 0.0f},
        {BleedMarkVerticalGap, 0.0f},
        {BleedMarkHorizontalInset, 0.0f},
        {BleedMarkVerticalInset, 0.0f},
        {DrawsCenterBleedMarks, false},
        {ForcesInnerBleedMarks, false},

        {DrawsRegistrationMarks, false},
        {RegistrationMarkInnerCircleDiameter, 5.0f},
        {RegistrationMarkOuterCircleDiameter, 10.0f},
        {RegistrationMarkCrosshairLength, 15.0f},
        {registrationMarkPageGap, 5.0f},
        {registrationMarkCropMarkGap, 5.0f},
        {TopLeftRegistrationMark, true},
        {TopCenterRegistrationMark, false},
        {TopRightRegistrationMark, true},
        {RightTopRegistrationMark, true},
        {RightCenterRegistrationMark, false},
        {RightBottomRegistrationMark, true},
        {BottomRightRegistrationMark, true},
        {BottomCenterRegistrationMark, false},
        {BottomLeftRegistrationMark, true},
        {LeftBottomRegistrationMark, true},
        {LeftCenterRegistrationMark, false},
        {LeftTopRegistrationMark, true},
        {RegistrationMarkFillInnerCircle, true},

        {pageLabelMode, false},
        {PageLabelEvenPagesJustification, 0},
        {PageLabelOddPagesJustification, 1},
        {PageLabelHorizontalMargin, 0.0f},
        {PageLabelVerticalMargin, 0.0f},
        {PageLabelOpacity, 1.0f},
        {PageLabelFontName, empty},
        // A string, not a number: no size until the user chooses one.
        {PageLabelFontSize, empty},

        {FrontHorizPrintOffset, 0},
        {FrontVertPrintOffset, 0},
        {BackHorizPrintOffset, 0},
        {BackVertPrintOffset, 0},

        {DefaultTextBoxFontName, QStringLiteral("Helvetica")},
        {DefaultTextBoxFontSize, 12},
        {DefaultTextBoxStrokeStyle, 0},
        {DefaultTextBoxBorderColor, gray(Black)},
        {DefaultTextBoxBorderWidth, 0.5f},

        {WarnAboutPaperSizeMismatch, false},
        {FullScreenKioskMode, false},

        {ShowGrid, false},
        {GridOnTop, false},
        {SnapToGrid, false},
        {GridOffset, stringFromPoint(QPointF(0, 0))},
        {GridSize, stringFromSize(QSizeF(grid, grid))},
        {GridStepsHorizontal, inches ? 4 : 2},
        {GridStepsVertical, inches ? 4 : 2},
        {GridStepColor, gray(LightGray, 0.5f)},
        {GridSizeColor, gray(Gray, 0.76f)},
    };
}

void FactoryDefaults::registerWith(UserDefaults &defaults)
{
    defaults.registerDefaults(values(QLocale().measurementSystem()));
}
