#pragma once

#include "imposition/OVStepRepeatRule.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>

class OVImpositionTemplate;

// Lays chosen master pages out again and again, row by row from the top-left
// corner of the margins, as labels and business cards are printed. What is
// repeated, and how often, the template's rules say. A pure function of the
// template and the page sizes.
namespace OVStepRepeatLayout {

struct Cell
{
    unsigned page = 0; // 0-based master page
    QRectF bounds;
    unsigned row = 0;
    unsigned column = 0;
    bool flipped = false;
};

struct Side
{
    QList<Cell> cells;
    unsigned rows = 0;
    unsigned columns = 0;
};

struct Sheet
{
    QSizeF size;
    QRectF margins; // four insets: left, bottom, right, top
    // Cells a row and rows a side; 0 is as many as fit.
    unsigned rows = 0;
    unsigned columns = 0;
    // The size of every cell, unless the template sizes cells by their pages.
    QSizeF slotSize;
};

// The most cells a layout places, whatever its rules ask: the largest amount
// a rule repeats a single page. Rules asking for more end there, so that a
// template from elsewhere cannot make sheets without end.
constexpr qsizetype MaximumCells = qsizetype(OVStepRepeatRule::MaximumDistributionAmount);
// The most sheet sides a layout makes for each page of the document (and for
// a document of no page): more than a template repeating its pages to fill a
// few sheets asks, few enough that one repeating a page without end still
// makes a small file, quickly.
constexpr qsizetype MaximumSidesPerPage = 100;

// Sizes are the pages' own in the display box of the master. Rules that
// cannot be followed (a sheet fill of page groups, unknown codes) are passed
// over; pages of no size are left out, as they would fill a row for ever.
// A rule repeats or fills at most MaximumDistributionAmount times, and the
// layout ends at MaximumCells cells or MaximumSidesPerPage sides a page;
// cutShort, when given, tells whether the rules asked for more than was laid
// out.
QList<Side> layout(const OVImpositionTemplate &imposition, const Sheet &sheet, unsigned pageCount,
                   const std::function<QSizeF(unsigned page)> &pageSize, bool *cutShort = nullptr);

} // namespace OVStepRepeatLayout
