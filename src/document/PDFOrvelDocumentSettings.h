#pragma once

#include "document/OVDocumentFlags.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

struct OVGridSettings;
struct OVPageBorderSettings;
struct OVPageLabelSettings;
struct OVPrinterMarksSettings;

// A document's own settings for its sheets, printer's marks, page labels,
// grid and exported PDF, copied from the user defaults when the document is
// made and archived with it. Lengths are in points.
struct PDFOrvelDocumentSettings
{
    // Page sizing.
    int pageSizingMode = 0; // 0 none, 1 sheet size, 2 fixed size
    int mediaBoxAlignment = 0; // 1-9 from the top left by columns; 0 as 5, the centre
    QSizeF fixedPageSize;
    QString fixedPageSizePaperName;
    bool pageSizingScaleContents = false;
    bool pageSizingContentScalingProportionate = false;

    // Sheets.
    QSizeF sheetSize;
    QRectF sheetMarginsOdd;
    QRectF sheetMarginsEven;
    unsigned sheetsPerSignature = 1;

    // Colours.
    QColor paperColor = Qt::white;
    QColor bleedMarkColor = Qt::black;
    QColor trimMarkColor = Qt::black;
    QColor registrationMarkColor = Qt::black;

    // Bars.
    QList<QColor> colorBarColors;
    QList<QColor> grayBarColors;

    // Borders.
    float pageBorderWidth = 0;
    QColor pageBorderColor = Qt::black;
    float slotBorderWidth = 0;
    QColor slotBorderColor = Qt::black;

    // Slots.
    int slotPageFit = 0;
    int slotPageAlignment = 0;
    QPointF manualSlotFitScale = QPointF(1, 1);
    float creepAmount = 0;

    // Mark metrics.
    float tintBarSquareSize = 0;
    float tintBarMarkGap = 0;
    float tintBarPageGap = 0;
    float finishingMarksLineWidth = 1;
    float bleedMarkHorizontalLength = 0;
    float bleedMarkVerticalLength = 0;
    float bleedMarkHorizontalGap = 0;
    float bleedMarkVerticalGap = 0;
    float bleedMarkHorizontalInset = 0;
    float bleedMarkVerticalInset = 0;
    float trimMarkHorizontalLength = 0;
    float trimMarkVerticalLength = 0;
    float trimMarkHorizontalGap = 0;
    float trimMarkVerticalGap = 0;
    float trimMarkHorizontalInset = 0;
    float trimMarkVerticalInset = 0;
    float registrationMarkInnerCircleDiameter = 0;
    float registrationMarkOuterCircleDiameter = 0;
    float registrationMarkCrosshairLength = 0;
    float registrationMarkPageGap = 0;
    float registrationMarkTrimMarkGap = 0;
    unsigned drawnRegistrationMarks = 0; // OVRegistrationMarkPosition bits

    // Page labels.
    unsigned pageLabelEvenPagesJustification = 0; // 0 left, 1 right, 2 centred
    unsigned pageLabelOddPagesJustification = 1;
    float pageLabelHorizontalMargin = 0;
    float pageLabelVerticalMargin = 0;
    float pageLabelOpacity = 1;
    QString pageLabelFontName;
    float pageLabelFontSize = 12;

    // Security of exported PDF.
    QString masterPassword;
    QString userPassword;
    bool disallowsPrinting = false;
    bool disallowsCopying = false;

    // Grid.
    bool showGrid = false;
    bool gridOnTop = false;
    bool snapToGrid = false;
    QColor gridStepColor;
    QColor gridSizeColor;
    QPointF gridOffset;
    QSizeF gridSize;
    unsigned gridStepsHorizontal = 1;
    unsigned gridStepsVertical = 1;

    OVPersistentDocumentFlags flags;

    // What the pages' drawing reads of these settings.
    OVGridSettings grid() const;
    OVPageBorderSettings pageBorder() const;
    OVPageLabelSettings pageLabel() const;
    OVPrinterMarksSettings printerMarks() const;
};
