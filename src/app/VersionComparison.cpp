/*
 * Compares versions without turning the numbers into integers, so no length can overflow. Each
 * component is split into digits and trailing text, and the first component that differs decides.
 */
#include "app/VersionComparison.h"

#include <QList>

#include <algorithm>

namespace {

struct Component {
    QStringView digits; // without leading zeros
    QStringView rest;
};

Component component(QStringView text)
{
    qsizetype end = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps only 0 to 9.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    qsizetype start = 0;
    // "007b" gives digits "7" and rest "b"; "0" gives no digits at all, just like a missing
    // component.
    while (start < end && text[start] == QLatin1Char('0'))
        ++start;
    return {text.mid(start, end - start), text.mid(end)};
}

std::strong_ordering compareComponents(const Component &left, const Component &right)
{
    // Without leading zeros the longer number is the larger, so 10 beats 9; at equal length,
    // comparing text orders them as numbers.
    if (left.digits.size() != right.digits.size())
        return left.digits.size() <=> right.digits.size();
    if (const int order = left.digits.compare(right.digits); order != 0)
        return order <=> 0;
    return left.rest.compare(right.rest) <=> 0;
}

} // namespace

std::strong_ordering compareVersions(QStringView left, QStringView right)
{
    const QList<QStringView> lefts = left.trimmed().split(QLatin1Char('.'));
    const QList<QStringView> rights = right.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(lefts.size(), rights.size()); ++i) {
        // The shorter version is padded with empty components, so "1.2" against "1.2.1" is decided
        // by nothing against 1.
        const QStringView l = i < lefts.size() ? lefts[i] : QStringView();
        const QStringView r = i < rights.size() ? rights[i] : QStringView();
        if (const auto order = compareComponents(component(l), component(r)); order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}
