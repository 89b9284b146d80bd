#include "imposition/OVStepRepeatLayout.h"

#include "imposition/OVImpositionTemplate.h"

#include <cmath>

namespace OVStepRepeatLayout {

namespace {

// Fills sheet sides cell by cell, carrying the position from rule to rule.
class Placer
{
public:
    Placer(const OVImpositionTemplate &imposition, const Sheet &sheet, unsigned pageCount,
           const std::function<QSizeF(unsigned)> &pageSize)
        : m_template(imposition), m_settings(imposition.settings), m_sheet(sheet), m_pageSize(pageSize),
          m_maximumSides(MaximumSidesPerPage * std::max<qsizetype>(1, pageCount))
    {
    }

    QList<Side> sides;
    // Cells placed so far.
    qsizetype placed = 0;
    // Whether more was asked for than the layout holds.
    bool cutShort = false;

    // The next page starts a new side.
    void breakSheet() { m_open = false; }
    // Whether another cell may be placed; asked only when one is wanted.
    bool hasRoom()
    {
        if (m_full)
            return false;
        if (placed < MaximumCells)
            return true;
        cutShort = true;
        return false;
    }
    // The times a rule is followed, at most the most a rule may ask.
    unsigned amountOf(const OVStepRepeatRule &rule)
    {
        if (rule.distributionAmount <= OVStepRepeatRule::MaximumDistributionAmount)
            return rule.distributionAmount;
        cutShort = true;
        return OVStepRepeatRule::MaximumDistributionAmount;
    }

    // Places page, on a new side when the current one is full and
    // mayAddSide allows one; false when it does not, or when the layout
    // holds all the cells it may.
    bool place(unsigned page, const std::function<bool()> &mayAddSide, unsigned sideRows, unsigned sideColumns)
    {
        if (!hasRoom())
            return false;
        const QSizeF size = m_settings.slotSizeMode == 0 ? m_pageSize(page) : m_sheet.slotSize;
        const double w = size.width();
        const double h = size.height();
        if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)))
            return true;
        const QRectF &margins = m_sheet.margins;
        if (!m_open && !addSide(h, mayAddSide, sideRows, sideColumns))
            return false;
        // A page wider than the margins still opens its row: the next row is
        // no wider, and the one left behind would stay empty.
        const bool fits = m_column == 0
                          || ((m_sheet.columns == 0 || m_column < m_sheet.columns)
                              && m_column < OVImpositionTemplate::MaximumGridDimension
                              && m_x + w <= m_sheet.size.width() - margins.width());
        if (!fits) {
            ++m_row;
            const unsigned grouping = m_settings.rowGroupingBy;
            const bool rowBreak = grouping == 1 || (grouping > 0 && m_row >= 2 && m_row % grouping == 0);
            m_y -= (rowBreak ? m_settings.verticalInterGroupGutter : 0) + h;
            m_column = 0;
            m_x = margins.x();
            // Rows stop at the bottom margin, whether or not their number is set.
            const bool full = (m_sheet.rows != 0 && m_row >= m_sheet.rows)
                              || m_row >= OVImpositionTemplate::MaximumGridDimension || m_y < margins.y();
            if (full && !addSide(h, mayAddSide, sideRows, sideColumns))
                return false;
        }
        const bool flipped = m_row % 2 ? m_template.flag(OVImpositionFlag::flipsEvenRows)
                                       : m_template.flag(OVImpositionFlag::flipsOddRows);
        sides.last().cells.append(Cell{page, QRectF(m_x, m_y, w, h), m_row, m_column, flipped});
        ++placed;
        ++m_column;
        const unsigned grouping = m_settings.columnGroupingBy;
        const bool columnBreak = grouping == 1 || (grouping >= 2 && m_column >= 2 && m_column % grouping == 0);
        m_x += w + (columnBreak ? m_settings.horizontalInterGroupGutter : 0);
        return true;
    }

private:
    bool addSide(double firstRowHeight, const std::function<bool()> &mayAddSide, unsigned rows, unsigned columns)
    {
        if (!mayAddSide())
            return false;
        if (sides.size() >= m_maximumSides) {
            cutShort = true;
            m_full = true;
            return false;
        }
        sides.append(Side{{}, rows, columns});
        m_open = true;
        m_x = m_sheet.margins.x();
        m_y = m_sheet.size.height() - m_sheet.margins.height() - firstRowHeight;
        m_row = 0;
        m_column = 0;
        return true;
    }

    const OVImpositionTemplate &m_template;
    const OVImpositionSettings &m_settings;
    Sheet m_sheet;
    std::function<QSizeF(unsigned)> m_pageSize;
    const qsizetype m_maximumSides;
    // No more sides may be made: every later cell is refused.
    bool m_full = false;
    bool m_open = false;
    double m_x = 0;
    double m_y = 0;
    unsigned m_row = 0;
    unsigned m_column = 0;
};

// The rule's pages the given number of times: ranges in a row, or each
// group of consecutive pages through the document.
void repeatPages(Placer &placer, const OVStepRepeatRule &rule, const Sheet &sheet, unsigned pageCount)
{
    const auto always = [] { return true; };
    const auto place = [&](qint64 page) {
        if (page >= 0 && page < qint64(pageCount))
            placer.place(unsigned(page), always, sheet.rows, sheet.columns);
    };
    const unsigned amount = placer.amountOf(rule);
    if (rule.ruleType == OVStepRepeatRule::PageRanges) {
        for (unsigned pass = 0; pass < amount && placer.hasRoom(); ++pass) {
            const qsizetype before = placer.placed;
            for (const OVPageRange &range : rule.pageRanges) {
                const qint64 last = std::min(range.location - 1 + range.length, qint64(pageCount) - 1);
                for (qint64 page = std::max<qint64>(0, range.location - 1); page <= last; ++page)
                    place(page);
            }
            // Every pass places the same pages.
            if (placer.placed == before)
                return;
        }
        return;
    }
    if (rule.ruleType != OVStepRepeatRule::PageGroups)
        return;
    // Group k of every range in turn, each as often as the rule says.
    for (qint64 group = 0;; ++group) {
        bool groupLeft = false;
        for (const OVPageRange &range : rule.pageRanges) {
            const qint64 groupSize = std::min(range.location, qint64(pageCount));
            if (groupSize <= 0 || group * groupSize >= qint64(pageCount))
                continue;
            groupLeft = true;
            for (unsigned repeat = 0; repeat < amount && placer.hasRoom(); ++repeat) {
                for (qint64 page = group * groupSize; page < (group + 1) * groupSize; ++page)
                    place(page);
            }
        }
        if (!groupLeft)
            return;
    }
}

// The rule's ranges again and again until the number of sheet sides it asks
// for is filled, the current side first.
void fillSheets(Placer &placer, const OVStepRepeatRule &rule, const OVImpositionTemplate &imposition,
                unsigned pageCount)
{
    unsigned newSides = 0;
    const unsigned amount = placer.amountOf(rule);
    const auto mayAddSide = [&] { return ++newSides <= amount; };
    for (;;) {
        const qsizetype before = placer.placed;
        for (const OVPageRange &range : rule.pageRanges) {
            const qint64 last = std::min(range.location - 1 + range.length, qint64(pageCount) - 1);
            for (qint64 page = std::max<qint64>(0, range.location - 1); page <= last; ++page) {
                if (!placer.place(unsigned(page), mayAddSide, imposition.rows(), imposition.columns()))
                    return;
            }
        }
        // Ranges that name no page, or pages of no size, would repeat for ever.
        if (placer.placed == before)
            return;
    }
}

} // namespace

QList<Side> layout(const OVImpositionTemplate &imposition, const Sheet &sheet, unsigned pageCount,
                   const std::function<QSizeF(unsigned page)> &pageSize, bool *cutShort)
{
    Placer placer(imposition, sheet, pageCount, pageSize);
    for (const OVStepRepeatRule &rule : imposition.stepAndRepeatRules) {
        if (!rule.isValid())
            continue;
        if (imposition.flag(OVImpositionFlag::sheetBreakForEachRule))
            placer.breakSheet();
        const qsizetype before = placer.placed;
        if (rule.distributionType == OVStepRepeatRule::RepeatTimes)
            repeatPages(placer, rule, sheet, pageCount);
        else
            fillSheets(placer, rule, imposition, pageCount);
        // A rule that placed nothing ends the side it was given.
        if (placer.placed == before)
            placer.breakSheet();
    }
    if (imposition.flag(OVImpositionFlag::centersContentsWithinSheetMargins)) {
        const QRectF &m = sheet.margins;
        for (Side &side : placer.sides) {
            QRectF used;
            for (const Cell &cell : side.cells)
                used = used.united(cell.bounds);
            const double dx = ((sheet.size.width() - (m.x() + m.width())) - used.width()) * 0.5;
            const double dy = ((sheet.size.height() - (m.y() + m.height())) - used.height()) * 0.5;
            for (Cell &cell : side.cells)
                cell.bounds.translate(dx, -dy);
        }
    }
    if (cutShort)
        *cutShort = placer.cutShort;
    return placer.sides;
}

} // namespace OVStepRepeatLayout
