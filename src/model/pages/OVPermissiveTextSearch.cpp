/*
 * Searches a window of one text in up to three passes, each looser than the last. The passes share
 * lazily made folds of the window, kept in mutable members, so later needles skip that work. The
 * last pass runs on a copy with collapsed white space, whose index tables lead a match back to the
 * text's own positions.
 */
#include "model/pages/OVPermissiveTextSearch.h"

#include "foundation/NSString_OVRegexAdditions.h"
#include "foundation/OVNotFound.h"

#include <algorithm>

namespace {

constexpr PDFTextRange notFound{OVNotFound, 0};

PDFFindOptions optionsFor(bool caseSensitive)
{
    return caseSensitive ? PDFFindOptions() : PDFFindCaseInsensitive;
}

} // namespace

// The sum is made in 64 bits so that a huge length cannot overflow before it is cut. In a text of
// 10 units, location 8 with length 5 gives the window 8 to 10, and location 12 gives an empty
// window at 10.
OVPermissiveTextSearch::OVPermissiveTextSearch(QString text, PDFTextRange range) : m_text(std::move(text))
{
    m_end = int(m_text.size());
    if (range.location != OVNotFound) {
        m_start = std::clamp(range.location, 0, m_end);
        m_end = int(std::clamp<qint64>(qint64(range.location) + range.length, m_start, m_end));
    }
}

OVPermissiveTextSearch::OVPermissiveTextSearch(QString text)
    : OVPermissiveTextSearch(std::move(text), notFound)
{
}

PDFTextRange OVPermissiveTextSearch::rangeOfString(const QString &needle, bool caseSensitive, bool permissive) const
{
    if (const auto found = find(needle, caseSensitive))
        return *found;
    if (!permissive)
        return notFound;

    // Only the plain blank is removed, not tabs or line breaks. A needle of nothing but blanks
    // becomes empty here, and find answers an empty search with no match.
    QString withoutBlanks = needle;
    withoutBlanks.remove(u' ');
    if (const auto found = find(withoutBlanks, false))
        return *found;
    return findCollapsed(needle).value_or(notFound);
}

std::optional<PDFTextRange> OVPermissiveTextSearch::find(const QString &needle, bool caseSensitive) const
{
    const PDFTextSearch search(needle, optionsFor(caseSensitive));
    if (search.isEmpty())
        return std::nullopt;
    // The fold depends on the case option but not on the needle, so there is one cache per option
    // and any needle can use it.
    std::optional<PDFTextSearch::Folded> &folded = caseSensitive ? m_exact : m_caseless;
    if (!folded)
        folded = search.fold(m_text, m_start, m_end);
    return search.findIn(*folded);
}

// Positions found here count units of the collapsed text, so this pass needs a fold of its own,
// and its match must go through originalRange before it is returned.
std::optional<PDFTextRange> OVPermissiveTextSearch::findCollapsed(const QString &needle) const
{
    const PDFTextSearch search(needle, PDFFindCaseInsensitive);
    if (search.isEmpty())
        return std::nullopt;
    if (!m_collapsed)
        collapseWhiteSpace();
    if (!m_collapsedCaseless)
        m_collapsedCaseless = search.fold(m_collapsed->text, 0, int(m_collapsed->text.size()));
    const auto found = search.findIn(*m_collapsedCaseless);
    return found ? std::optional(m_collapsed->originalRange(*found)) : std::nullopt;
}

// Copies the text between white space runs unit by unit and each run as one blank. For a, blank,
// line break, blank, b the text becomes "a b" with starts 0, 1, 4 and ends 1, 4, 5.
void OVPermissiveTextSearch::collapseWhiteSpace() const
{
    CollapsedText &collapsed = m_collapsed.emplace();
    int done = m_start;
    enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
        m_text, QStringLiteral("\\s+"), 0, OVRegexRange{m_start, m_end - m_start}, nullptr, 0,
        [&](qsizetype, const QStringList &, const QList<OVRegexRange> &ranges, bool &) {
            const OVRegexRange run = ranges.first();
            collapsed.keep(m_text, done, int(run.location));
            collapsed.append(u' ', int(run.location), int(run.end()));
            done = int(run.end());
        });
    // The text after the last run, or the whole window when there is no run, is still to be
    // copied.
    collapsed.keep(m_text, done, m_end);
}

void OVPermissiveTextSearch::CollapsedText::keep(const QString &original, int from, int to)
{
    for (int i = from; i < to; ++i)
        append(original[i], i, i + 1);
}

// Text, start and end grow together, so one index fits all three.
void OVPermissiveTextSearch::CollapsedText::append(QChar unit, int from, int to)
{
    text += unit;
    start.push_back(from);
    end.push_back(to);
}

// Joins the start of the first matched unit to the end of the last: in the example at
// collapseWhiteSpace, location 1 with length 2 gives location 1 with length 4. The range must not
// be empty, as its last unit is looked up.
PDFTextRange OVPermissiveTextSearch::CollapsedText::originalRange(const PDFTextRange &range) const
{
    const int first = start[size_t(range.location)];
    return {first, end[size_t(range.end() - 1)] - first};
}
