/*
 * Computes where things go on an imposed sheet, in functions that keep no state and get all they
 * need as arguments. One chain runs from the sheet's size through gutterSize and slotSize to
 * slotBounds, which expects the slot size worked out for the same sheet, margins and grid. Another
 * runs from signatures to pageIndex, which picks the document page for a slot. creep gives a
 * slot's shift separately. Rows count from the top while y grows upwards, and the held functions
 * keep lengths finite and bounded.
 */
#include "imposition/OVSheetGeometry.h"

#include "imposition/OVImpositionTemplate.h"

#include <algorithm>
#include <cmath>

namespace OVSheetGeometry {

namespace {

constexpr double pi = 3.141592653589793;

// A grid of no rows or columns (which only step and repeat fills by itself)
// is laid out as one.
unsigned atLeastOne(unsigned count)
{
    return count == 0 ? 1 : count;
}

// Rounds up, so a last, incomplete group counts: 5 columns in groups of 2 make 3 groups. grouping
// must not be 0, which would divide by zero.
unsigned groupCount(unsigned count, unsigned grouping)
{
    return (count + grouping - 1) / grouping;
}

// Finite and not below 0: margins wider than the sheet leave no room rather
// than a negative one, and a page of no width no infinite scale.
double room(double value)
{
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

} // namespace

// The first candidate with both sides above 0 wins, and 595 by 842 stands in when there is none.
// Each side is capped by itself, so an oversized sheet can lose its proportions. The orientation
// then only swaps the sides; a square sheet, or an orientation that is neither portrait nor
// landscape, leaves them alone.
QSizeF sheetSize(const QList<QSizeF> &candidates, int orientation)
{
    QSizeF size(595, 842);
    for (const QSizeF &candidate : candidates) {
        if (candidate.width() > 0 && candidate.height() > 0) {
            size = QSizeF(std::min(candidate.width(), largestPageSide), std::min(candidate.height(), largestPageSide));
            break;
        }
    }
    const bool turn = (orientation == Portrait && size.width() > size.height())
                      || (orientation == Landscape && size.height() > size.width());
    return turn ? size.transposed() : size;
}

// Only Automatic is worked out, from the grid's total extent measured from the origin to the
// page's far edges. One row of two 595 by 842 pages is 1190 wide and 842 high, so landscape; a tie
// gives portrait.
int orientation(int documentOrientation, const QRectF &firstPageBounds, unsigned rows, unsigned columns)
{
    if (documentOrientation != Automatic)
        return documentOrientation;
    const double width = double(columns) * (firstPageBounds.x() + firstPageBounds.width());
    const double height = double(rows) * (firstPageBounds.y() + firstPageBounds.height());
    return width > height ? Landscape : Portrait;
}

// Infinity and NaN become 0, not the limit. Negative lengths stay, so a caller needing a size
// without a sign has to apply room as well.
double heldLength(double length)
{
    return std::isfinite(length) ? std::clamp(length, -largestPageSide, largestPageSide) : 0.0;
}

// Treats the four numbers as separate lengths, since margins use width and height for right and
// top.
QRectF heldMargins(const QRectF &margins)
{
    return QRectF(heldLength(margins.x()), heldLength(margins.y()), heldLength(margins.width()), heldLength(margins.height()));
}

QSizeF heldSize(const QSizeF &size)
{
    return QSizeF(heldLength(size.width()), heldLength(size.height()));
}

QPointF heldPoint(const QPointF &point)
{
    return QPointF(heldLength(point.x()), heldLength(point.y()));
}

// Gives the sum of all gutters in each direction, one fewer than there are groups. With a gutter
// of 10, 4 columns grouped by 2 need 10 and 5 columns need 20.
QSizeF gutterSize(const OVImpositionSettings &settings, unsigned rows, unsigned columns)
{
    const auto gutters = [](unsigned count, unsigned grouping, float gutter) {
        if (grouping == 0 || count == 0)
            return 0.0;
        return double(groupCount(count, grouping) - 1) * heldLength(gutter);
    };
    return QSizeF(gutters(columns, settings.columnGroupingBy, settings.horizontalInterGroupGutter),
                  gutters(rows, settings.rowGroupingBy, settings.verticalInterGroupGutter));
}

QSizeF slotSize(const OVImpositionSettings &settings, unsigned rows, unsigned columns, const QSizeF &sheet,
                const QRectF &margins, const QSizeF &pageSize)
{
    const double rowCount = atLeastOne(rows);
    const double columnCount = atLeastOne(columns);
    const QSizeF gutters = gutterSize(settings, rows, columns);
    // Takes off margins and gutters before dividing, so the slots and their gutters together fill
    // exactly the space between the margins.
    const double width = room(sheet.width() - (margins.x() + margins.width()) - gutters.width());
    const double height = room(sheet.height() - (margins.y() + margins.height()) - gutters.height());
    const QSizeF divided(width / columnCount, height / rowCount);
    switch (settings.slotSizeMode) {
    case 1:
        return QSizeF(room(heldLength(settings.fixedSlotSize.width())), room(heldLength(settings.fixedSlotSize.height())));
    case 2: {
        // The negated test also catches NaN, and it keeps the divisions below from a page side of
        // 0.
        if (!(pageSize.width() > 0 && pageSize.height() > 0))
            return divided;
        // The largest scale at which the whole grid of pages fits both ways. On a bare 600 by 800
        // sheet, two columns and one row of 300 by 500 pages allow 1 across and 1.6 down, so the
        // slots are 300 by 500.
        const double scale =
            std::min(width / (columnCount * pageSize.width()), height / (rowCount * pageSize.height()));
        return QSizeF(pageSize.width() * scale, pageSize.height() * scale);
    }
    case 3:
        // The page's own size is used without regard to the room available, so the grid may run
        // past the margins.
        return QSizeF(room(pageSize.width()), room(pageSize.height()));
    default:
        return divided;
    }
}

// The grid is centred between the margins, whatever the slot size. On a bare 600 by 800 sheet with
// 2 by 2 slots of 300 by 400, row 0 and column 0 give x 0 and y 400, the upper left.
QRectF slotBounds(const OVImpositionSettings &settings, unsigned rows, unsigned columns, unsigned row,
                  unsigned column, const QSizeF &sheet, const QRectF &margins, const QSizeF &slot)
{
    rows = atLeastOne(rows);
    columns = atLeastOne(columns);
    const double centreX = margins.x() + (sheet.width() - (margins.x() + margins.width())) / 2;
    const double centreY = margins.y() + (sheet.height() - (margins.y() + margins.height())) / 2;
    const QSizeF gutters = gutterSize(settings, rows, columns);
    // row must be below rows, as the unsigned subtraction would wrap round.
    const unsigned rowFromBottom = rows - row - 1;
    const unsigned columnGroup = settings.columnGroupingBy ? column / settings.columnGroupingBy : 0;
    // Row groups count from the bottom.
    const unsigned rowGroup = settings.rowGroupingBy ? rowFromBottom / settings.rowGroupingBy : 0;
    // Half the gutter total moves the grid back to the centre, then each group passed adds one
    // gutter. With 4 columns grouped by 2 and a gutter of 10, column 1 ends 5 before the centre
    // and column 2 starts 5 after it.
    const double x = centreX - (columns / 2.0 - column) * slot.width() - gutters.width() / 2
                     + columnGroup * heldLength(settings.horizontalInterGroupGutter);
    const double y = centreY - (rows / 2.0 - rowFromBottom) * slot.height() - gutters.height() / 2
                     + rowGroup * heldLength(settings.verticalInterGroupGutter);
    return QRectF(x, y, slot.width(), slot.height());
}

Signatures signatures(unsigned pageCount, unsigned slotsPerSide, unsigned storedSheetsPerSignature)
{
    Signatures result;
    const unsigned slotTotal = atLeastOne(slotsPerSide);
    // With a single slot each page takes a side of its own, in document order, and no signatures
    // are folded.
    if (slotTotal < 2) {
        result.pagesPerSignature = 2;
        result.sheetSides = pageCount;
        return result;
    }
    const unsigned pagesPerSheet = 2 * slotTotal;
    // A stored count of 0 means as many sheets as put the whole document in one signature. 10
    // pages on 2 slots per side need 3 sheets, giving 12 pages and 6 sides; a stored count of 2
    // gives two signatures of 8 pages and 8 sides.
    result.sheetsPerSignature = storedSheetsPerSignature ? storedSheetsPerSignature
                                                         : std::max(1u, groupCount(pageCount, pagesPerSheet));
    result.pagesPerSignature = pagesPerSheet * result.sheetsPerSignature;
    result.count = std::max(1u, groupCount(pageCount, result.pagesPerSignature));
    result.sheetSides = pageCount == 0 ? 0 : pageCount == 1 ? 1 : result.sheetsPerSignature * result.count * 2;
    return result;
}

std::optional<unsigned> pageIndex(const OVImpositionTemplate &imposition, const Signatures &signatures,
                                  unsigned signature, unsigned sideIndex, unsigned slot, unsigned pageCount)
{
    // Signed 64-bit numbers let the arithmetic below fall under 0 and be caught by the range check
    // at the end, where unsigned ones would wrap.
    const qint64 slotTotal = atLeastOne(imposition.rows()) * atLeastOne(imposition.columns());
    qint64 index = sideIndex;
    if (slotTotal > 1) {
        // The sheet's position within its own signature: two sides make a sheet, and the sheets of
        // earlier signatures are taken off.
        const qint64 sheet = sideIndex / 2 - qint64(signatures.sheetsPerSignature) * signature;
        const QList<int> &sequence =
            sideIndex % 2 ? imposition.pageSequenceBackSide() : imposition.pageSequenceFrontSide();
        const qint64 entry = slot < sequence.size() ? sequence[slot] : 0;
        if (entry <= 0)
            return std::nullopt;
        // With 2 slots and 8 pages per signature, entry 1 gives index 0 on the first sheet and 2
        // on the second, while entry 4 gives 7 and then 5: the halves close in on the middle.
        const qint64 pagesPerSignature = signatures.pagesPerSignature;
        // The first half of a signature counts from its start, the second
        // half from its end.
        index = entry <= slotTotal ? signature * pagesPerSignature + sheet * slotTotal + entry - 1
                               : (signature + 1) * pagesPerSignature - 1 - 2 * slotTotal - sheet * slotTotal + entry;
    }
    // A signature can hold more pages than the document has left; those places stay empty.
    if (index < 0 || index >= qint64(pageCount))
        return std::nullopt;
    return unsigned(index);
}

QSizeF creep(const OVImpositionTemplate &imposition, float documentCreepAmount, unsigned sheetIndexInSignature,
             unsigned row, unsigned column, bool backSide)
{
    const double thickness =
        imposition.settings.sheetThickness > 0 ? double(imposition.settings.sheetThickness) : double(documentCreepAmount);
    const unsigned columns = imposition.columns();
    const unsigned slotTotal = imposition.rows() * columns;
    if (slotTotal == 2) {
        // For two slots the shift grows with the sheet's index, so sheet 0 stays put. A thickness
        // of 0.1 at index 2 gives about 0.314, with opposite signs for the two slots.
        const float shift = float(thickness * pi * sheetIndexInSignature * 0.5);
        if (columns == 2)
            return QSizeF(column == 0 ? shift : -shift, 0.0);
        return QSizeF(0.0, row == 0 ? shift : -shift);
    }
    if (slotTotal < 3)
        return QSizeF(0, 0);
    const QList<OVIntegerPoint> &indexes =
        backSide ? imposition.slotCreepIndexesBackSide() : imposition.slotCreepIndexesFrontSide();
    const qsizetype slot = qsizetype(columns) * row + column;
    // A list shorter than the grid leaves its remaining slots unshifted.
    if (slot >= indexes.size())
        return QSizeF(0, 0);
    const OVIntegerPoint factor = indexes[slot];
    // Here the stored factor alone scales the shift; the sheet's index plays no part. The signs
    // then alternate by column and row: a factor of (1, 1) and a thickness of 0.2 give about
    // -0.314 both ways at row 0, column 1.
    const double dx = factor.x() * thickness * pi * 0.5;
    const double dy = factor.y() * thickness * pi * 0.5;
    // Stored as the single-precision numbers the sheet's geometry keeps.
    return QSizeF(float(column % 2 ? -dx : dx), float(row % 2 ? dy : -dy));
}

} // namespace OVSheetGeometry
