#include "PDFPageLabels.h"

#include "private/PDFObjects.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNumberTreeObjectHelper.hh>

#include <algorithm>

namespace {

QString roman(int number)
{
    static const std::pair<int, const char *> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                          {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                          {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                          {1, "i"}};
    QString result;
    for (const auto &[value, text] : digits) {
        while (number >= value) {
            result += QLatin1String(text);
            number -= value;
        }
    }
    return result;
}

QString letters(int number)
{
    // 1 → a, 26 → z, 27 → aa, 53 → aaa: the letter repeated.
    const int zeroBased = number - 1;
    return QString(zeroBased / 26 + 1, QChar(u'a' + zeroBased % 26));
}

} // namespace

PDFPageLabels::PDFPageLabels(QList<Range> ranges) : m_ranges(std::move(ranges))
{
    std::stable_sort(m_ranges.begin(), m_ranges.end(),
                     [](const Range &a, const Range &b) { return a.firstIndex < b.firstIndex; });
}

PDFPageLabels PDFPageLabels::read(QPDF &pdf)
{
    QPDFObjectHandle tree = pdf.getRoot().getKey("/PageLabels");
    if (!tree.isDictionary())
        return {};
    QList<Range> ranges;
    try {
        QPDFNumberTreeObjectHelper helper(tree, pdf);
        for (const auto &entry : helper) {
            const long long index = entry.first;
            QPDFObjectHandle value = entry.second;
            if (!value.isDictionary() || index < 0)
                continue;
            Range range;
            range.firstIndex = int(std::min<long long>(index, 1 << 30));
            QPDFObjectHandle style = value.getKey("/S");
            if (style.isName() && style.getName().size() == 2)
                range.style = QChar(style.getName()[1]);
            range.prefix = PDFObjects::text(value.getKey("/P"));
            QPDFObjectHandle start = value.getKey("/St");
            if (start.isInteger() && start.getIntValue() >= 1)
                range.start = int(std::min<long long>(start.getIntValue(), 1 << 30));
            ranges.append(range);
        }
    } catch (const std::exception &) {
        // A damaged tree gives the labels read so far.
    }
    return PDFPageLabels(ranges);
}

void PDFPageLabels::write(QPDF &pdf, int pageCount) const
{
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle nums = QPDFObjectHandle::newArray();
    for (const Range &range : m_ranges) {
        if (range.firstIndex >= pageCount)
            continue;
        QPDFObjectHandle label = QPDFObjectHandle::newDictionary();
        if (!range.style.isNull())
            label.replaceKey("/S", QPDFObjectHandle::newName(std::string("/") + char(range.style.unicode())));
        if (!range.prefix.isNull())
            label.replaceKey("/P", PDFObjects::textString(range.prefix));
        if (range.start != 1)
            label.replaceKey("/St", QPDFObjectHandle::newInteger(range.start));
        nums.appendItem(QPDFObjectHandle::newInteger(range.firstIndex));
        nums.appendItem(label);
    }
    if (nums.getArrayNItems() == 0) {
        root.removeKey("/PageLabels");
        return;
    }
    QPDFObjectHandle tree = QPDFObjectHandle::newDictionary();
    tree.replaceKey("/Nums", nums);
    root.replaceKey("/PageLabels", pdf.makeIndirectObject(tree));
}

QString PDFPageLabels::labelAtIndex(int index) const
{
    if (m_ranges.isEmpty())
        return {};
    const Range *range = nullptr;
    for (const Range &candidate : m_ranges) {
        if (candidate.firstIndex > index)
            break;
        range = &candidate;
    }
    if (!range)
        return QString::number(index + 1);
    // A range with neither prefix nor style labels its pages with nothing,
    // which is a label all the same.
    const QString label = range->prefix + formatNumber(range->start + index - range->firstIndex, range->style);
    return label.isNull() ? QStringLiteral("") : label;
}

QString PDFPageLabels::formatNumber(int number, QChar style)
{
    // Roman numerals and letters grow without bound with the number (a
    // label start of two billion would be millions of characters); past
    // where they are still read as numbers, decimal digits stand in.
    const bool numeral = QStringLiteral("RrAa").contains(style);
    const bool readable = number >= 1 && number <= (style.toLower() == u'r' ? 3999 : 26 * 10);
    if (numeral && !readable)
        return QString::number(number);
    switch (style.unicode()) {
    case u'D':
        return QString::number(number);
    case u'R':
        return roman(number).toUpper();
    case u'r':
        return roman(number);
    case u'A':
        return letters(number).toUpper();
    case u'a':
        return letters(number);
    default:
        return {};
    }
}
