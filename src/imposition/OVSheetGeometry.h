#pragma once

#include "imposition/OVImpositionSettings.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

class OVImpositionTemplate;

// The numbers of a folded-signature imposition: sheet size and orientation,
// the slot grid with its gutters, which master page goes into which slot, and
// the creep of each slot. Pure functions of the template and the document's
// settings; lengths in points, rectangles from the bottom-left.
namespace OVSheetGeometry {

enum Orientation { Portrait = 0, Landscape = 1, Automatic = 2 };

// The longest side a PDF page can have (200 inches); readers refuse pages,
// and the numbers that place things on them, beyond it.
constexpr double largestPageSide = 14400;

// The first of the sizes that is not empty, else 595 × 842; no side longer
// than a page can be; turned to the orientation.
QSizeF sheetSize(const QList<QSizeF> &candidates, int orientation);

// The document's orientation, unless it is automatic: then landscape when
// the columns of pages are wider than the rows are high. The page's far
// corner (origin plus size) is measured, as a page drawn from its origin
// needs.
int orientation(int documentOrientation, const QRectF &firstPageBounds, unsigned rows, unsigned columns);

// A length a page can hold, either way; 0 where there is no number.
double heldLength(double length);
// Four insets (or a rectangle), each no longer than a page side can be.
QRectF heldMargins(const QRectF &margins);
// Both numbers of a size or a point held alike.
QSizeF heldSize(const QSizeF &size);
QPointF heldPoint(const QPointF &point);

// Width and height taken by the gutters between column and row groups.
QSizeF gutterSize(const OVImpositionSettings &settings, unsigned rows, unsigned columns);

// Every slot's size on a side with these margins (four insets).
// pageSize is the first master page's size, for the modes that follow it.
QSizeF slotSize(const OVImpositionSettings &settings, unsigned rows, unsigned columns, const QSizeF &sheet,
                const QRectF &margins, const QSizeF &pageSize);

// The slot at row (from the top) and column on the sheet: the grid, gutters
// included, centred in the margins.
QRectF slotBounds(const OVImpositionSettings &settings, unsigned rows, unsigned columns, unsigned row,
                  unsigned column, const QSizeF &sheet, const QRectF &margins, const QSizeF &slot);

// Signatures of a folded imposition of pageCount pages with slotsPerSide
// slots a side. storedSheetsPerSignature 0 puts every sheet in one signature.
struct Signatures
{
    unsigned sheetsPerSignature = 1;
    unsigned pagesPerSignature = 0;
    unsigned count = 1;
    unsigned sheetSides = 0;
};
Signatures signatures(unsigned pageCount, unsigned slotsPerSide, unsigned storedSheetsPerSignature);

// The 0-based master page in slot of sheet side sideIndex of signature
// signature; nothing for an empty slot or a page past the last.
std::optional<unsigned> pageIndex(const OVImpositionTemplate &imposition, const Signatures &signatures,
                                  unsigned signature, unsigned sideIndex, unsigned slot, unsigned pageCount);

// How far the slot's content moves for the paper's thickness: by half the
// circumference of the fold per sheet folded around it.
QSizeF creep(const OVImpositionTemplate &imposition, float documentCreepAmount, unsigned sheetIndexInSignature,
             unsigned row, unsigned column, bool backSide);

} // namespace OVSheetGeometry
