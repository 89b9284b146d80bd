/*
 * Computes which pages carry a watermark and where it lands on them, as functions without shared
 * state. area() yields the rectangle in which the other functions size and place the watermark:
 * drawnSize() and position() for a single one, anchorTile() and tileCounts() for a grid. The sides
 * are worked out from the numeric values of OVWatermarkAlignment, so renumbering that enum would
 * move watermarks.
 */
#include "OVWatermarkPlacement.h"

#include <algorithm>
#include <cmath>

namespace OVWatermarkPlacement {

namespace {

// Start is the left or bottom edge and End the right or top one, the direction in which
// coordinates grow.
enum class Side { Start, Middle, End };

// Left, centre or right of the alignment.
Side horizontalSide(OVWatermarkAlignment alignment)
{
    // The values run column by column: 1 to 3 are left, 4 to 6 centre, 7 to 9 right. None (0)
    // would count as left, so callers deal with it first.
    const int value = int(alignment);
    return value <= 3 ? Side::Start : value <= 6 ? Side::Middle : Side::End;
}

// Bottom, centre or top of the alignment (y grows upwards).
Side verticalSide(OVWatermarkAlignment alignment)
{
    // Within a column the order is top, centre, bottom: CenterRight is 8, and (8 - 1) % 3 = 1
    // gives the middle.
    switch ((int(alignment) - 1) % 3) {
    case 0:
        return Side::End;
    case 1:
        return Side::Middle;
    default:
        return Side::Start;
    }
}

// The offset is negative when extent exceeds room: 140 in 100 gives -20 in the middle, overhanging
// both edges equally, and -40 at the end.
double offsetOnSide(Side side, double room, double extent)
{
    switch (side) {
    case Side::Start:
        return 0;
    case Side::Middle:
        return room / 2.0 - extent / 2.0;
    case Side::End:
        return room - extent;
    }
    return 0;
}

// The leading integers of text: the first run of digits and the next one.
std::pair<int, int> rangeNumbers(const QString &range)
{
    // Numbers that are not found stay 0, which rangeCoversPage() takes as absent.
    int numbers[2] = {0, 0};
    int found = 0;
    qsizetype i = 0;
    while (found < 2 && i < range.size()) {
        if (!range.at(i).isDigit()) {
            ++i;
            continue;
        }
        qint64 value = 0;
        // Capping at the largest int after each digit keeps a long run of digits from overflowing.
        for (; i < range.size() && range.at(i).isDigit(); ++i)
            value = std::min<qint64>(value * 10 + range.at(i).digitValue(), std::numeric_limits<int>::max());
        numbers[found++] = int(value);
    }
    return {numbers[0], numbers[1]};
}

} // namespace

bool rangeCoversPage(const QString &range, int pageNumber)
{
    const auto [first, second] = rangeNumbers(range);
    // "5" covers page 5 alone, and text without digits covers nothing. "7-3" covers 3 to 7, as the
    // bounds are sorted below.
    if (second == 0)
        return first != 0 && first == pageNumber;
    return pageNumber >= std::min(first, second) && pageNumber <= std::max(first, second);
}

bool pageIsSelected(OVWatermarkPageDistribution distribution, OVWatermarkPageExclusion exclusion,
                    const QStringList &ranges, int pageIndex, int pageCount)
{
    // Ranges count pages from 1, so index 4 is looked up as page 5. An empty list selects nothing.
    if (distribution == OVWatermarkPageDistribution::FromList)
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const QString &range) { return rangeCoversPage(range, pageIndex + 1); });
    if (pageIndex < 0 || pageIndex >= pageCount)
        return false;
    const bool first = pageIndex == 0;
    const bool last = pageIndex == pageCount - 1;
    // The page of a one-page document is both first and last, so any exclusion but None leaves it
    // out. Exclusion is tested before the distribution and wins over it.
    if ((first && (exclusion == OVWatermarkPageExclusion::First || exclusion == OVWatermarkPageExclusion::FirstAndLast))
        || (last && (exclusion == OVWatermarkPageExclusion::Last || exclusion == OVWatermarkPageExclusion::FirstAndLast)))
        return false;
    switch (distribution) {
    case OVWatermarkPageDistribution::AllPages:
        return true;
    case OVWatermarkPageDistribution::EvenPages:
        // Indexes start at 0, so the odd index 1 is page 2, an even page.
        return pageIndex % 2 == 1;
    case OVWatermarkPageDistribution::OddPages:
        return pageIndex % 2 == 0;
    case OVWatermarkPageDistribution::FirstPage:
        return first;
    case OVWatermarkPageDistribution::LastPage:
        return last;
    case OVWatermarkPageDistribution::FromList:
        break;
    }
    return false;
}

QRectF area(const QSizeF &page, OVWatermarkAlignment alignment, const OVWatermarkGutters &gutters)
{
    // Each setter below moves one edge and leaves the opposite one in place. On a page of 600 by
    // 800, TopLeft with a left gutter of 20 and a top gutter of 30 gives x from 20 to 600 and y
    // from 0 to 770.
    QRectF result(QPointF(0, 0), page);
    if (alignment == OVWatermarkAlignment::None)
        return result;
    // A gutter is taken from the sides the watermark can touch; the area
    // always stays within the page.
    if (horizontalSide(alignment) != Side::End)
        result.setLeft(result.left() + gutters.left);
    if (horizontalSide(alignment) != Side::Start)
        result.setRight(result.right() - gutters.right);
    // y grows upwards: the rectangle's top() is the page's bottom edge.
    if (verticalSide(alignment) != Side::End)
        result.setTop(result.top() + gutters.bottom);
    if (verticalSide(alignment) != Side::Start)
        result.setBottom(result.bottom() - gutters.top);
    return result;
}

QRectF clip(const QSizeF &page, const OVWatermarkGutters &gutters)
{
    // The bottom gutter is the rectangle's y because y grows upwards.
    return QRectF(gutters.left, gutters.bottom, page.width() - gutters.left - gutters.right,
                  page.height() - gutters.bottom - gutters.top);
}

std::optional<QSizeF> drawnSize(OVWatermarkSizingMode mode, const QSizeF &natural, const QRectF &area)
{
    // Keeps the divisions below from a zero divisor; written as a negation, the test also turns
    // NaN away.
    if (!(natural.width() > 0 && natural.height() > 0))
        return std::nullopt;
    // For a natural size of 200 by 100 in an area of 400 by 300, sx is 2 and sy is 3. Fit gives
    // 400 by 300, FitProportionally and FitWidth 400 by 200, and FitHeight 600 by 300, wider than
    // the area.
    const double sx = area.width() / natural.width();
    const double sy = area.height() / natural.height();
    switch (mode) {
    case OVWatermarkSizingMode::Original:
    case OVWatermarkSizingMode::ManualTiled:
    case OVWatermarkSizingMode::Manual:
        return natural;
    case OVWatermarkSizingMode::Fit:
        return QSizeF(natural.width() * sx, natural.height() * sy);
    case OVWatermarkSizingMode::FitProportionally:
        return natural * std::min(sx, sy);
    case OVWatermarkSizingMode::FitWidth:
        return natural * sx;
    case OVWatermarkSizingMode::FitHeight:
        return natural * sy;
    }
    return natural;
}

QPointF position(OVWatermarkAlignment alignment, const QRectF &area, const QSizeF &size)
{
    if (alignment == OVWatermarkAlignment::None)
        return QPointF(0, 0);
    return QPointF(area.x() + offsetOnSide(horizontalSide(alignment), area.width(), size.width()),
                   area.y() + offsetOnSide(verticalSide(alignment), area.height(), size.height()));
}

// The tile needs a positive width and height, since std::fmod() by zero yields NaN; tileCounts()
// returns nothing for such a tile.
QPointF anchorTile(OVWatermarkAlignment alignment, const QRectF &area, const QSizeF &tile)
{
    if (alignment == OVWatermarkAlignment::None)
        return QPointF(0, 0);
    // What whole tiles leave over of the area in each direction.
    const double leftoverWidth = std::fmod(area.width(), tile.width());
    const double leftoverHeight = std::fmod(area.height(), tile.height());
    // With an area 250 wide and tiles of 100, 50 is left over. Centred, the first tile starts at
    // 25 - 50 = -25, and three tiles reach 275, overhanging both edges by 25. Aligned right, it
    // starts at -50 and the third tile ends exactly at 250.
    return QPointF(area.x() + offsetOnSide(horizontalSide(alignment), leftoverWidth, tile.width()),
                   area.y() + offsetOnSide(verticalSide(alignment), leftoverHeight, tile.height()));
}

std::optional<TileCounts> tileCounts(const QRectF &area, const QSizeF &tile, bool wholeGridTurns)
{
    // Gutters wider than the page can make the area negative, which also yields no grid.
    if (!(tile.width() > 0 && tile.height() > 0) || area.width() < 0 || area.height() < 0)
        return std::nullopt;
    const int factor = wholeGridTurns ? 2 : 1;
    const double columns = std::floor(area.width() / tile.width()) * factor;
    const double rows = std::floor(area.height() / tile.height()) * factor;
    TileCounts counts;
    // The limit is applied while the counts are still doubles, so the conversion to int cannot
    // overflow. Rows get what the columns leave: 100 columns allow 100 rows, and 10000 columns
    // allow a single row.
    counts.columns = int(std::min<double>(columns, maximumTiles - 1));
    counts.rows = int(std::min<double>(rows, maximumTiles / (counts.columns + 1) - 1));
    return counts;
}

} // namespace OVWatermarkPlacement
