#include "OVPDFPage_TextSearch.h"

#include "foundation/NSString_OVRegexAdditions.h"
#include "foundation/OVNotFound.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextSearch.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <vector>

namespace {

constexpr PDFTextRange notFound{OVNotFound, 0};

std::optional<PDFTextRange> find(const QString &text, const QString &needle, int start, int end, bool caseSensitive)
{
    return PDFTextSearch(needle, caseSensitive ? PDFFindOptions() : PDFFindCaseInsensitive).findIn(text, start, end);
}

// A part of a text with every run of white space in it as one blank, and for
// each unit of it the units of the text it stands for.
struct CollapsedText
{
    QString text;
    std::vector<int> start;
    std::vector<int> end;

    void keep(const QString &original, int from, int to)
    {
        for (int i = from; i < to; ++i)
            append(original[i], i, i + 1);
    }
    void append(QChar unit, int from, int to)
    {
        text += unit;
        start.push_back(from);
        end.push_back(to);
    }
    PDFTextRange originalRange(const PDFTextRange &range) const
    {
        const int first = start[size_t(range.location)];
        return {first, end[size_t(range.end() - 1)] - first};
    }
};

CollapsedText collapsedWhiteSpace(const QString &text, int start, int end)
{
    CollapsedText collapsed;
    int done = start;
    enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
        text, QStringLiteral("\\s+"), 0, OVRegexRange{start, end - start}, nullptr, 0,
        [&](qsizetype, const QStringList &, const QList<OVRegexRange> &ranges, bool &) {
            const OVRegexRange run = ranges.first();
            collapsed.keep(text, done, int(run.location));
            collapsed.append(u' ', int(run.location), int(run.end()));
            done = int(run.end());
        });
    collapsed.keep(text, done, end);
    return collapsed;
}

} // namespace

PDFTextRange rangeOfStringInTextInRangeCaseSensitivePermissive(const QString &text, const QString &needle,
                                                               PDFTextRange range, bool caseSensitive,
                                                               bool permissive)
{
    int start = 0, end = int(text.size());
    if (range.location != OVNotFound) {
        start = std::clamp(range.location, 0, end);
        end = int(std::clamp<qint64>(qint64(range.location) + range.length, start, end));
    }
    if (const auto found = find(text, needle, start, end, caseSensitive))
        return *found;
    if (!permissive)
        return notFound;

    QString withoutBlanks = needle;
    withoutBlanks.remove(u' ');
    if (const auto found = find(text, withoutBlanks, start, end, false))
        return *found;

    const CollapsedText collapsed = collapsedWhiteSpace(text, start, end);
    if (const auto found = find(collapsed.text, needle, 0, int(collapsed.text.size()), false))
        return collapsed.originalRange(*found);
    return notFound;
}

PDFTextRange rangeOfStringInRangeCaseSensitivePermissive(const PDFPage &page, const QString &needle,
                                                         PDFTextRange range, bool caseSensitive, bool permissive)
{
    return rangeOfStringInTextInRangeCaseSensitivePermissive(page.string(), needle, range, caseSensitive,
                                                             permissive);
}

QPointF basePointForRangeSlop(const PDFPage &page, PDFTextRange range, float slop)
{
    const std::shared_ptr<PDFSelection> selection =
        range.location == OVNotFound ? nullptr : page.selectionForRange(range.location, range.length);
    if (!selection)
        return {FLT_MAX, page.boundsForBox(PDFDisplayBox::Media).height()};
    const QRectF bounds = selection->boundsForPage(&page);
    return {bounds.x() - slop, bounds.y() + bounds.height() + slop};
}
