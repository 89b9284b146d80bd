#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class DocumentWatermarkEdits;
class PDFOrvelDocument;

// What the document settings sheet shows: one value per control, read from a
// document and written back by cascadeChanges. Pop-ups hold their selected
// item (-1 for none), boxes their state. Lengths are in points; sheet margins
// are kept as the settings keep them (x left, y bottom, width right, height
// top).
struct DocumentSettingsForm
{
    // Set by any edit of a control; keyword edits alone do not set it.
    bool edited = false;

    // Info.
    QString title;
    QString author;
    QString subject;
    QStringList keywords;

    // Page sizing.
    int pageSizingMode = 0;
    bool scaleContents = false;
    bool scaleProportionately = false;
    int mediaBoxAlignment = -1;
    QSizeF fixedPageSize;
    QString paperName;

    // Imposition.
    int sheetOrientation = 0;
    int sheetSizeFixed = 0;
    QSizeF sheetSize;
    QRectF sheetMarginsOdd;
    QRectF sheetMarginsEven;
    // The creep is entered as the thickness of a number of sheets.
    unsigned creepSheets = 1;
    double creepThickness = 0;
    float pageBorderWidth = 0;
    QColor pageBorderColor;
    float slotBorderWidth = 0;
    QColor slotBorderColor;
    int slotPageAlignment = 0;
    int slotPageFit = 0;
    QPointF manualSlotFitScale;
    float finishingMarksLineWidth = 0;

    // Paper and marks.
    QList<QColor> colorBarColors;
    QList<QColor> grayBarColors;
    QColor paperColor;
    QColor bleedMarkColor;
    QColor trimMarkColor;
    QColor registrationMarkColor;
    float tintBarSquareSize = 0;
    float tintBarMarkGap = 0;
    float tintBarPageGap = 0;
    unsigned drawnRegistrationMarks = 0;
    bool fillsRegistrationMarksInnerCircle = false;
    float registrationMarkInnerCircleDiameter = 0;
    float registrationMarkOuterCircleDiameter = 0;
    float registrationMarkCrosshairLength = 0;
    float registrationMarkPageGap = 0;
    float registrationMarkTrimMarkGap = 0;
    float trimMarkHorizontalLength = 0;
    float trimMarkVerticalLength = 0;
    float trimMarkHorizontalGap = 0;
    float trimMarkVerticalGap = 0;
    float trimMarkHorizontalInset = 0;
    float trimMarkVerticalInset = 0;
    bool drawsCenterTrimMarks = false;
    bool forcesInnerTrimMarks = false;
    bool trimMarksManual = false;
    float bleedMarkHorizontalLength = 0;
    float bleedMarkVerticalLength = 0;
    float bleedMarkHorizontalGap = 0;
    float bleedMarkVerticalGap = 0;
    float bleedMarkHorizontalInset = 0;
    float bleedMarkVerticalInset = 0;
    bool drawsCenterBleedMarks = false;
    bool forcesInnerBleedMarks = false;
    bool bleedMarksManual = false;
    int basesMarksOnSlotBounds = 0;

    // Page labels.
    int pageLabelMode = 0;
    int pageLabelEvenPageJustification = 0;
    int pageLabelOddPageJustification = 0;
    float pageLabelHorizontalMargin = 0;
    float pageLabelVerticalMargin = 0;
    float pageLabelOpacity = 1;
    QString pageLabelFontName;
    float pageLabelFontSize = 12;

    // Security.
    QString masterPassword;
    QString userPassword;
    bool requiresUserPassword = false;
    bool disallowsPrinting = false;
    bool disallowsCopying = false;

    // The controls as they show document: the creep as 1 sheet of the
    // per-sheet creep, the label font as Helvetica at 12 points when none is
    // set, the alignment as the page sizing controls show it.
    static DocumentSettingsForm fromDocument(const PDFOrvelDocument &document);

    // The alignment the pop-up selects: none without sizing, and item 1 (the
    // centre) for an alignment past the three proportional ones.
    static int shownAlignment(int mode, bool scales, bool proportionately, int alignment);
    // The creep of one sheet when sheets sheets are thickness points thick.
    static double creepPerSheet(unsigned sheets, double thickness);

    // Whether the keywords differ from the document's.
    bool keywordsDiffer(const PDFOrvelDocument &document) const;

    bool operator==(const DocumentSettingsForm &) const = default;
};

// Writes every value of form that differs from document through the
// document's undoable setters, in one undo step named "Changes to document
// settings", rebuilding the imposition around it while one is active, and
// last hands watermarks (when given) their undoable replacement. Nothing is
// written when the form was not edited and its keywords are the document's.
// True when a step was made.
bool cascadeChanges(const DocumentSettingsForm &form, PDFOrvelDocument &document,
                    DocumentWatermarkEdits *watermarks = nullptr);
