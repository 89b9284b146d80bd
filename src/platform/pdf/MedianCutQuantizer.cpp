/*
 * Maps each pixel of an image to an index into a palette made for that image. quantized() first
 * lets exactPalette() collect the distinct opaque colours; when they do not fit,
 * medianCutPalette() gathers the pixels into cells and splits boxes of cells until the palette is
 * full or no box can be split. A transparent entry, if needed, is added last, and indexOf() relies
 * on that place. The helpers read scan lines as QRgb, so they need the 32-bit format quantized()
 * converts to.
 */
#include "MedianCutQuantizer.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Colours are gathered in cells of 6 bits per channel, keeping the sum of
// the exact colours of each cell so that a palette entry is their true mean.
constexpr int cellBits = 6;
constexpr int cellCount = 1 << (3 * cellBits);

int cellOf(QRgb color)
{
    constexpr int shift = 8 - cellBits;
    // Red takes the top 6 bits and blue the lowest: pure red (255, 0, 0) gives 63 << 12 = 258048.
    return (qRed(color) >> shift) << (2 * cellBits) | (qGreen(color) >> shift) << cellBits | (qBlue(color) >> shift);
}

QRgb centreOfCell(int key)
{
    // Each channel gets its cell's start plus half the cell's width of 4: channel value 63 gives
    // 252 + 2 = 254, value 0 gives 2.
    constexpr int shift = 8 - cellBits, mask = (1 << cellBits) - 1, half = 1 << (shift - 1);
    return qRgb(((key >> (2 * cellBits)) & mask) << shift | half, ((key >> cellBits) & mask) << shift | half,
                (key & mask) << shift | half);
}

bool isTransparent(QRgb color)
{
    return qAlpha(color) < 128;
}

struct Cell {
    int key = 0;
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> sums{};

    // c is 0 for red, 1 for green and 2 for blue, the order used in sums.
    int channel(int c) const { return (key >> ((2 - c) * cellBits)) & ((1 << cellBits) - 1); }
    // Divides by count, so it is only for a cell that holds pixels.
    QRgb mean() const
    {
        // Rounded, so that a box of paper white stays 255.
        auto channelMean = [this](size_t c) { return int((sums[c] + count / 2) / count); };
        return qRgb(channelMean(0), channelMean(1), channelMean(2));
    }
};

// A box of the colour space: cells [begin, end) of the cell list.
struct Box {
    size_t begin = 0;
    size_t end = 0;
    std::uint64_t count = 0;
    int longest = 0; // channel with the widest range
    int extent = 0;  // that range, in cells
};

Box boxOf(const std::vector<Cell> &cells, size_t begin, size_t end)
{
    Box box{begin, end};
    // The start values lie beyond the channel range of 0 to 63, so the first cell sets both ends.
    std::array<int, 3> low{cellCount, cellCount, cellCount}, high{-1, -1, -1};
    for (size_t i = begin; i < end; ++i) {
        box.count += cells[i].count;
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], cells[i].channel(c));
            high[c] = std::max(high[c], cells[i].channel(c));
        }
    }
    for (int c = 0; c < 3; ++c) {
        // On a tie the earlier channel stays. A box of one cell keeps extent 0, which
        // medianCutPalette() takes as not to be split.
        if (high[c] - low[c] > box.extent) {
            box.extent = high[c] - low[c];
            box.longest = c;
        }
    }
    return box;
}

// Splits box at the median pixel along its longest side; the two halves are
// never empty.
std::pair<Box, Box> split(std::vector<Cell> &cells, const Box &box)
{
    const auto first = cells.begin() + std::ptrdiff_t(box.begin);
    const auto last = cells.begin() + std::ptrdiff_t(box.end);
    // Reorders only the cells of this box, so the ranges of the other boxes stay valid.
    std::sort(first, last, [c = box.longest](const Cell &a, const Cell &b) { return a.channel(c) < b.channel(c); });
    std::uint64_t seen = 0;
    size_t middle = box.begin + 1;
    // Stops before the last cell, so the upper half keeps at least one; the box must hold two or
    // more. Pixel counts of 5, 1 and 1 give seen = 5, and 10 >= 7 cuts after the first cell.
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        seen += cells[i].count;
        middle = i + 1;
        if (seen * 2 >= box.count)
            break;
    }
    return {boxOf(cells, box.begin, middle), boxOf(cells, middle, box.end)};
}

std::vector<Cell> gatherCells(const QImage &image)
{
    // One slot for each possible key makes counting a plain index; only the slots in use are
    // returned, in key order.
    std::vector<Cell> byKey(cellCount);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isTransparent(line[x]))
                continue;
            Cell &cell = byKey[size_t(cellOf(line[x]))];
            ++cell.count;
            cell.sums[0] += quint64(qRed(line[x]));
            cell.sums[1] += quint64(qGreen(line[x]));
            cell.sums[2] += quint64(qBlue(line[x]));
        }
    }
    std::vector<Cell> cells;
    for (int key = 0; key < cellCount; ++key) {
        if (byKey[size_t(key)].count) {
            byKey[size_t(key)].key = key;
            cells.push_back(byKey[size_t(key)]);
        }
    }
    return cells;
}

// The median-cut palette of the opaque pixels, at most colors entries.
QList<QRgb> medianCutPalette(const QImage &image, int colors)
{
    std::vector<Cell> cells = gatherCells(image);
    if (cells.empty())
        return {};
    std::vector<Box> boxes{boxOf(cells, 0, cells.size())};
    while (int(boxes.size()) < colors) {
        // The box whose pixels lie farthest apart in all goes first.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box &a, const Box &b) {
            // 1000 pixels over 3 cells score 3000 and go before 100 pixels over 20 cells, which
            // score 2000.
            return a.count * std::uint64_t(a.extent) < b.count * std::uint64_t(b.extent);
        });
        // Each count is at least 1, so extent 0 here means that every box is a single cell; the
        // palette then stays shorter than colors.
        if (widest->extent == 0)
            break;
        const auto [low, high] = split(cells, *widest);
        *widest = low;
        // May reallocate boxes and so invalidate widest; low must be stored before it.
        boxes.push_back(high);
    }
    QList<QRgb> palette;
    for (const Box &box : boxes) {
        Cell total;
        total.count = box.count;
        for (size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c)
                total.sums[size_t(c)] += cells[i].sums[size_t(c)];
        palette.append(total.mean());
    }
    return palette;
}

// The distinct opaque colours, in order, when there are at most colors of
// them.
std::optional<QList<QRgb>> exactPalette(const QImage &image, int colors)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isTransparent(line[x]))
                continue;
            // Alpha is forced to 255, so colours that differ only in alpha count as one.
            seen.insert(line[x] | 0xff000000u);
            if (seen.size() > colors)
                return std::nullopt;
        }
    }
    QList<QRgb> palette = seen.values();
    // A QSet has no fixed order; sorting gives the same palette for the same image on each run.
    std::sort(palette.begin(), palette.end());
    return palette;
}

int nearest(const QList<QRgb> &palette, QRgb color)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        if (qAlpha(palette[i]) == 0)
            continue;
        const int dr = qRed(palette[i]) - qRed(color), dg = qGreen(palette[i]) - qGreen(color),
                  db = qBlue(palette[i]) - qBlue(color);
        // Weighted by how strongly the eye tells each channel apart.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool hasTransparentPixels(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), isTransparent))
            return true;
    }
    return false;
}

} // namespace

QImage MedianCutQuantizer::quantized(const QImage &source)
{
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const bool transparent = hasTransparentPixels(image);
    // One of the 256 places is held back for the transparent entry.
    const int colors = maximumColors - (transparent ? 1 : 0);
    const std::optional<QList<QRgb>> exact = exactPalette(image, colors);
    QList<QRgb> palette = exact ? *exact : medianCutPalette(image, colors);
    if (transparent)
        palette.append(qRgba(0, 0, 0, 0));

    QHash<QRgb, int> exactIndex;
    if (exact)
        for (int i = 0; i < exact->size(); ++i)
            exactIndex.insert(exact->at(i), i);
    // Pixels of one cell take the entry nearest to the cell's centre.
    std::vector<std::int16_t> cellIndex(exact ? 0 : cellCount, -1);
    auto indexOf = [&](QRgb color) -> int {
        if (isTransparent(color))
            return int(palette.size()) - 1;
        // The colour is present, as exactPalette() stored each opaque colour with the same alpha
        // bits.
        if (exact)
            return exactIndex.value(color | 0xff000000u);
        const int cell = cellOf(color);
        std::int16_t &index = cellIndex[size_t(cell)];
        // -1 marks a cell not looked up yet, so nearest() runs at most once for a cell, not once
        // for each pixel.
        if (index < 0)
            index = std::int16_t(nearest(palette, centreOfCell(cell)));
        return index;
    };

    QImage result(image.size(), QImage::Format_Indexed8);
    if (result.isNull())
        return {};
    result.setColorTable(palette);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *out = result.scanLine(y);
        // The palette holds at most 256 entries, so an index fits in a uchar.
        for (int x = 0; x < image.width(); ++x)
            out[x] = uchar(indexOf(line[x]));
    }
    return result;
}
