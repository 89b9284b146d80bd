#pragma once

#include "OVWatermarkEnums.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

// Where a watermark lands on a page, apart from painting it. Everything is in
// the frame of the rectangle being drawn: its lower-left corner is (0, 0) and
// y grows upwards.
namespace OVWatermarkPlacement {

// Whether range (one page number, or two separated by anything that is not a
// digit, in either order) covers pageNumber (from 1).
bool rangeCoversPage(const QString &range, int pageNumber);

// Whether the page at pageIndex (from 0) of pageCount carries the watermark.
// A page list ignores the exclusion.
bool pageIsSelected(OVWatermarkPageDistribution distribution, OVWatermarkPageExclusion exclusion,
                    const QStringList &ranges, int pageIndex, int pageCount);

// The part of a rectangle of size page the watermark is placed in: the page
// inset by the gutters on the sides the alignment leans on.
QRectF area(const QSizeF &page, OVWatermarkAlignment alignment, const OVWatermarkGutters &gutters);

// The clip: the page inset by all four gutters.
QRectF clip(const QSizeF &page, const OVWatermarkGutters &gutters);

// The drawn size of a watermark of size natural in area; nothing when the
// watermark has no extent to place.
std::optional<QSizeF> drawnSize(OVWatermarkSizingMode mode, const QSizeF &natural, const QRectF &area);

// The lower-left corner of a drawn rectangle of size in area.
QPointF position(OVWatermarkAlignment alignment, const QRectF &area, const QSizeF &size);

// The tile the grid starts from: whole tiles meet the area's edges on the
// sides the alignment leans on, and split the leftover evenly when centred.
QPointF anchorTile(OVWatermarkAlignment alignment, const QRectF &area, const QSizeF &tile);

// How many tiles are laid beyond the anchor tile in each direction (the grid
// has rows + 1 rows and columns + 1 columns).
struct TileCounts
{
    int rows = 0;
    int columns = 0;
    bool operator==(const TileCounts &) const = default;
};

// The most tiles one watermark draws on a page.
inline constexpr int maximumTiles = 10000;

// The counts for tile over area; doubled when the whole grid turns, so that it
// still covers the area. Nothing for a tile without extent; never more than
// maximumTiles tiles.
std::optional<TileCounts> tileCounts(const QRectF &area, const QSizeF &tile, bool wholeGridTurns);

} // namespace OVWatermarkPlacement
