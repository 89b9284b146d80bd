/*
 * Picks the parent for each new outline item from a running state: the current parent, the item
 * placed last and what was seen of earlier lines. Lines must therefore come in reading order, and
 * each item must be inserted in the tree and reported through placed before the next parent is
 * asked for.
 */
#include "automation/OVOutlineLevels.h"

#include "automation/OVAreaTextLines.h"
#include "automation/OVOutlineGenerationLine.h"
#include "platform/pdf/PDFOutline.h"

#include <cfloat>

namespace {

// Lines whose margins differ by no more than this stand on one level.
constexpr double kMarginTolerance = 4.0;

} // namespace

OVOutlineLevels::OVOutlineLevels(int indentationStyle, std::shared_ptr<PDFOutline> root)
    : m_style(indentationStyle), m_root(root), m_parent(root), m_previousMargin(FLT_MAX)
{
    m_parents.insert(0, root);
}

std::shared_ptr<PDFOutline> OVOutlineLevels::parentFor(const OVOutlineGenerationLine &line,
                                                       const QList<QRectF> &areas)
{
    if (m_style == int(OVOutlineIndentationStyle::Numbering))
        return parentByNumbering(line);
    if (m_style != int(OVOutlineIndentationStyle::LeftMargin))
        return m_root;
    const int change = marginChange(line, areas);
    // Climbs one parent per level and stops at an item that has none, so too many steps up end at
    // the top.
    for (int up = change; up < 0 && m_parent->parent(); ++up)
        m_parent = m_parent->parent()->shared_from_this();
    if (change > 0 && m_previous)
        m_parent = m_previous;
    return m_parent;
}

// Margins 50, 70, 90, 50 give the changes 0, 1, 1, -2: 70 and 90 are pushed, then both popped as
// they exceed 50. The first margin is never pushed.
int OVOutlineLevels::marginChange(const OVOutlineGenerationLine &line, const QList<QRectF> &areas)
{
    const double margin = OVAreaTextLines::leftMargin(line.bounds(), areas);
    const bool outdent = line.specialTerm() && line.specialTerm()->outdent;
    int change = 0;
    // The line after an outdent goes one level down whatever its margin.
    if (margin > m_previousMargin + kMarginTolerance || m_indentNext) {
        m_margins.push_back(margin);
        change = 1;
    } else if (outdent) {
        if (!m_margins.empty())
            m_margins.pop_back();
        change = -1;
    } else if (m_previousMargin != FLT_MAX && margin < m_previousMargin - kMarginTolerance) {
        while (!m_margins.empty() && m_margins.back() > margin) {
            m_margins.pop_back();
            --change;
        }
    }
    m_indentNext = outdent;
    m_previousMargin = margin;
    return change;
}

std::shared_ptr<PDFOutline> OVOutlineLevels::parentByNumbering(const OVOutlineGenerationLine &line)
{
    const int level = line.textNumberingLevel();
    if (level > m_previousNumbering && m_previous) {
        // The levels skipped on the way down ("1" straight to "1.1.1") nest
        // under the same item: a later "1.2" is its child too.
        m_parents.erase(m_parents.upperBound(m_previousNumbering), m_parents.end());
        m_parent = m_previous;
        for (int skipped = m_previousNumbering + 1; skipped <= level; ++skipped)
            m_parents.insert(skipped, m_previous);
    } else if (level < m_previousNumbering) {
        // A level never reached takes the parent of the nearest level above it.
        auto nearest = m_parents.upperBound(level);
        // Key 0 holds the root and stays in the map, so a level of 0 or more has an entry to step
        // back to.
        m_parent = (--nearest).value();
    }
    m_previousNumbering = level;
    return m_parent;
}
