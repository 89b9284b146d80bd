/*
 * Turns a laid-out sheet side and its settings into one flat list of mark elements. marksForSide
 * gathers the inputs in a Context; the steps ask it which mark kinds are on and which rectangle to
 * draw around, then append their lines. Corner marks of a kind go either around the slots or
 * around the side's own box, because addSlotMarks and addSheetBoxMarks test the same condition in
 * opposite ways. The slots must be placed beforehand, as their bounds, transforms and creep are
 * only read here.
 */
#include "imposition/OVSheetSideMarks.h"

#include "imposition/OVImposingDocumentDelegate.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVSheetMarks.h"
#include "model/pages/OVPrinterMarks.h"
#include "model/pages/OVPrinterMarksSettings.h"

namespace OVSheetSideMarks {

namespace {

// Holds references, so it must not outlive the call of marksForSide that builds it.
struct Context
{
    const OVPDFSheetSide &side;
    const OVImpositionTemplate &imposition;
    const OVPrinterMarksSettings &settings;
    PDFDisplayBox box;

    bool on(bool documentFlag, OVImpositionFlag templateFlag) const
    {
        // Either switch is enough, so the document's settings can't turn off a kind that the
        // template turns on.
        return documentFlag || imposition.flag(templateFlag);
    }
    bool slotBounds() const { return on(settings.basesMarksOnSlotBounds, OVImpositionFlag::basesMarksOnSlotBounds); }
    // Bleed or trim marks: whether they are drawn, and whether the sheet
    // draws them around its own box (set by hand on the template, the
    // document not marking each page's own) instead of each slot.
    bool drawsMarks(bool bleed) const
    {
        return bleed ? on(settings.drawsBleedMarks, OVImpositionFlag::drawsBleedMarks)
                     : on(settings.drawsTrimMarks, OVImpositionFlag::drawsTrimMarks);
    }
    bool sheetMarksItsBox(bool bleed) const
    {
        const bool manual = bleed ? settings.bleedMarksManual : settings.trimMarksManual;
        // A manual setting in the document wins over a template box type of 2 and sends the marks
        // back to the slots.
        return (bleed ? imposition.settings.bleedBoxType : imposition.settings.trimBoxType) == 2 && !manual;
    }

    // A box of the slot's page where the slot places it, before creep: the
    // marks stay where the sheet is cut.
    QRectF placed(const OVSheetSideSlot &slot, PDFDisplayBox pageBox) const
    {
        // pageTransform already includes creep, so it is taken back out: a creep of 2 by 0 shifts
        // the mapped box 2 points left. The page is used without a null check, so callers test
        // slot.page first.
        return slot.pageTransform.mapRect(slot.page->boundsForBox(pageBox))
            .translated(-slot.creep.width(), slot.creep.height());
    }
    QRectF reference(const OVSheetSideSlot &slot) const
    {
        // A slot without a page has no box to map, so its bounds serve even when marks follow the
        // pages.
        return slotBounds() || !slot.page ? slot.bounds : placed(slot, box);
    }
};

OVSheetMarks::SlotEdges edgesOf(const Context &c, const OVSheetSideSlot &slot, double gap, double length,
                                double verticalGap, double verticalLength)
{
    const OVImpositionSettings &layout = c.imposition.settings;
    // Each count is at least 1, because a grouping of 0 would make the remainders below divide by
    // zero.
    const unsigned columns = std::max(1u, c.side.columns()), rows = std::max(1u, c.side.rows());
    const unsigned columnGroup = std::max(1u, layout.columnGroupingBy), rowGroup = std::max(1u, layout.rowGroupingBy);
    OVSheetMarks::SlotEdges edges;
    edges.firstInRow = slot.column == 0;
    edges.lastInRow = slot.column + 1 == columns;
    edges.firstInColumn = slot.row == 0;
    edges.lastInColumn = slot.row + 1 == rows;
    edges.firstInColumnGroup = slot.column % columnGroup == 0;
    // The grid's edge also closes a group that isn't full: with 5 columns grouped by 2, column 4
    // has remainder 0, not 1, yet it ends the row and so its group. With a grouping of 1 every
    // slot both opens and closes a group.
    edges.lastInColumnGroup = slot.column % columnGroup == columnGroup - 1 || edges.lastInRow;
    edges.firstInRowGroup = slot.row % rowGroup == 0;
    edges.lastInRowGroup = slot.row % rowGroup == rowGroup - 1 || edges.lastInColumn;
    edges.columnGutterTakesMarks = OVSheetMarks::gutterTakesMarks(gap, verticalLength, layout.horizontalInterGroupGutter);
    edges.rowGutterTakesMarks = OVSheetMarks::gutterTakesMarks(verticalGap, length, layout.verticalInterGroupGutter);
    return edges;
}

// Each slot's corner marks of one kind, unless the sheet marks its own box.
void addSlotMarks(const Context &c, bool bleed, OVPrinterMarkElements &marks)
{
    if (!c.drawsMarks(bleed) || c.sheetMarksItsBox(bleed))
        return;
    const OVPrinterMarksSettings &s = c.settings;
    const bool manual = bleed ? s.bleedMarksManual : s.trimMarksManual;
    // Derived marks open every edge in slotMarks and can take the page's own box as reference
    // below, so pages of different sizes get marks at their own edges.
    const bool derived = c.imposition.flag(OVImpositionFlag::derivesMarksFromSourcePages) || manual;
    OVSheetMarks::SlotMarkMetrics metrics;
    if (bleed) {
        // The values go in by position, in the field order of SlotMarkMetrics; two swapped lengths
        // would still compile.
        metrics = {s.bleedMarkHorizontalInset, s.bleedMarkHorizontalLength, s.bleedMarkHorizontalGap,
                   s.bleedMarkVerticalInset,   s.bleedMarkVerticalLength,   s.bleedMarkVerticalGap,
                   s.finishingMarksLineWidth,  s.bleedMarkColor,
                   c.on(s.drawsCenterBleedMarks, OVImpositionFlag::drawsCenterBleedMarks),
                   c.on(s.forcesInnerBleedMarks, OVImpositionFlag::forcesInnerBleedMarks), derived};
    } else {
        metrics = {s.trimMarkHorizontalInset, s.trimMarkHorizontalLength, s.trimMarkHorizontalGap,
                   s.trimMarkVerticalInset,   s.trimMarkVerticalLength,   s.trimMarkVerticalGap,
                   s.finishingMarksLineWidth, s.trimMarkColor,
                   c.on(s.drawsCenterTrimMarks, OVImpositionFlag::drawsCenterTrimMarks),
                   c.on(s.forcesInnerTrimMarks, OVImpositionFlag::forcesInnerTrimMarks), derived};
    }
    const PDFDisplayBox pageBox = bleed ? PDFDisplayBox::Bleed : PDFDisplayBox::Trim;
    for (const OVSheetSideSlot &slot : c.side.sheetSlots()) {
        // Slot bounds take precedence, even for derived marks. Otherwise derived marks follow the
        // page's bleed or trim box, and the rest follow the box pages are shown in.
        const QRectF reference = !c.slotBounds() && metrics.derived && slot.page ? c.placed(slot, pageBox)
                                                                                 : c.reference(slot);
        const OVSheetMarks::SlotEdges edges = edgesOf(c, slot, metrics.horizontalGap, metrics.horizontalLength,
                                                      metrics.verticalGap, metrics.verticalLength);
        const OVPrinterMarkElements lines = OVSheetMarks::slotMarks(reference, edges, metrics);
        marks.insert(marks.end(), lines.begin(), lines.end());
    }
}

// A frame around every slot: the template's when it frames slots, else the
// document's slot borders.
void addSlotFrames(const OVPDFSheetSide &side, const OVImpositionTemplate &imposition,
                   const OVImpositionSheetSettings &settings, OVPrinterMarkElements &marks)
{
    const bool templateFrames = imposition.flag(OVImpositionFlag::framesSlots);
    if (!templateFrames && !settings.drawsSlotBorders)
        return;
    // The template's frame replaces the document's border whole, colour and width together, and is
    // black when the template names no colour.
    const QColor color = templateFrames ? imposition.slotFrameColor.value_or(QColor(Qt::black))
                                        : settings.slotBorderColor;
    const double width = templateFrames ? imposition.settings.slotFrameThickness : settings.slotBorderWidth;
    for (const OVSheetSideSlot &slot : side.sheetSlots()) {
        const QRectF r = slot.bounds;
        // Slots that touch get two lines on their shared edge, one from each.
        for (const QLineF &edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                   QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
            marks.push_back(OVPrinterMarkLine{edge, color, width});
    }
}

// The corner marks of the side's own bleed or trim box.
void addSheetBoxMarks(const Context &c, bool bleed, OVPrinterMarkElements &marks)
{
    if (!c.drawsMarks(bleed) || !c.sheetMarksItsBox(bleed))
        return;
    const OVPrinterMarksSettings &s = c.settings;
    // These lines surround the whole side's box, so slot groups, gutters and the inner-mark flags
    // play no part.
    const OVPrinterMarkElements lines =
        bleed ? OVPrinterMarks::finishingMarksForBounds(
                    c.side.boundsForBox(PDFDisplayBox::Bleed), s.bleedMarkHorizontalGap, s.bleedMarkHorizontalLength,
                    s.bleedMarkVerticalLength, s.bleedMarkColor,
                    c.on(s.drawsCenterBleedMarks, OVImpositionFlag::drawsCenterBleedMarks), s.finishingMarksLineWidth)
              : OVPrinterMarks::finishingMarksForBounds(
                    c.side.boundsForBox(PDFDisplayBox::Trim), s.trimMarkHorizontalGap, s.trimMarkHorizontalLength,
                    s.trimMarkVerticalLength, s.trimMarkColor,
                    c.on(s.drawsCenterTrimMarks, OVImpositionFlag::drawsCenterTrimMarks), s.finishingMarksLineWidth);
    marks.insert(marks.end(), lines.begin(), lines.end());
}

} // namespace

OVPrinterMarkElements marksForSide(const OVPDFSheetSide &side, const OVImpositionTemplate &imposition,
                                   const OVImpositionSheetSettings &sheetSettings, PDFDisplayBox box)
{
    OVPrinterMarkElements marks;
    // Besides having nothing to mark, an empty list would break first() and last() below.
    if (side.sheetSlots().isEmpty())
        return marks;
    addSlotFrames(side, imposition, sheetSettings, marks);
    const OVPrinterMarksSettings &settings = sheetSettings.marks;
    const Context c{side, imposition, settings, box};
    addSlotMarks(c, true, marks);
    addSlotMarks(c, false, marks);
    const OVPrinterMarksSettings &s = settings;
    // This rectangle anchors the registration marks, both bars and the plate letters. The
    // registration marks also use the last slot, so the list has to run from the top left slot to
    // the bottom right one.
    const QRectF first = c.reference(side.sheetSlots().first());
    const bool registration = c.on(s.drawsRegistrationMarks, OVImpositionFlag::drawsRegistrationMarks);
    if (registration) {
        const OVSheetMarks::RegistrationMetrics metrics{s.registrationMarkPageGap, s.registrationMarkCrosshairLength,
                                                        s.registrationMarkTrimMarkGap, s.trimMarkHorizontalInset,
                                                        s.trimMarkVerticalInset};
        const QSizeF size = side.boundsForBox(box).size();
        for (const QPointF &centre : OVSheetMarks::registrationMarkCentres(
                 s.drawnRegistrationMarks, first, c.reference(side.sheetSlots().last()), size, metrics)) {
            const OVPrinterMarkElements mark = OVPrinterMarks::registrationMarkCenteredOnPoint(centre, s);
            marks.insert(marks.end(), mark.begin(), mark.end());
        }
    }
    const bool trim = c.on(s.drawsTrimMarks, OVImpositionFlag::drawsTrimMarks);
    // Keeps the bars clear of a registration mark at the corner. With a crosshair of 20, a trim
    // mark gap of 4 and no insets, that mark is centred 14 in and ends 24 in, which is the
    // clearance. It applies whenever registration marks are on, even if the corner's own bit is
    // not set.
    const double registrationClearance =
        registration ? s.registrationMarkCrosshairLength + s.registrationMarkTrimMarkGap : 0;
    const double x0 = first.x(), top = first.y() + first.height(), square = s.tintBarSquareSize;
    const bool colorBar = c.on(s.drawsColorsBar, OVImpositionFlag::drawsColorBar);
    if (colorBar) {
        const double gap = s.tintBarMarkGap + (trim ? s.trimMarkHorizontalInset : 0) + registrationClearance;
        const OVPrinterMarkElements bar = OVPrinterMarks::colorBarInRect(
            QRectF(x0 + gap, top + s.tintBarPageGap, 12 * square, square), s.colorBarColors);
        marks.insert(marks.end(), bar.begin(), bar.end());
    }
    if (c.on(s.drawsGraysBar, OVImpositionFlag::drawsGrayBar)) {
        const double gap = s.tintBarMarkGap + (trim ? s.trimMarkVerticalInset : 0) + registrationClearance;
        // The bar hangs down the left side, and the rectangle starts from its lower end: with top
        // at 700, a gap of 30 and squares of 10 it runs from 560 up to 670.
        const OVPrinterMarkElements bar = OVPrinterMarks::grayBarInRect(
            QRectF(x0 - s.tintBarPageGap - square, top - gap - 11 * square, square, 11 * square), s.grayBarColors);
        marks.insert(marks.end(), bar.begin(), bar.end());
    }
    if (imposition.flag(OVImpositionFlag::drawsCMYKPlateIdentifier)) {
        const double clearance =
            colorBar ? s.trimMarkHorizontalInset + s.trimMarkHorizontalLength + s.trimMarkHorizontalGap : 0;
        // Measured back from the first slot's right edge, not the block's; 64 is the frame's
        // width. plateIdentifiers starts the frame 3.5 left of this point, so with the edge at 300
        // and no colour bar it spans 222.5 to 286.5.
        const OVPrinterMarkElements plates =
            OVSheetMarks::plateIdentifiers(QPointF(first.x() + first.width() - 64 - 10 - clearance, top));
        marks.insert(marks.end(), plates.begin(), plates.end());
    }
    addSheetBoxMarks(c, true, marks);
    addSheetBoxMarks(c, false, marks);
    return marks;
}

} // namespace OVSheetSideMarks
