#include "PDFPageLabels.h"

#include "PDFObjects.h"
#include "PDFSource.h"

#include <QCoreApplication>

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

// The value of a lower-case Roman numeral read digit by digit; 0 when text
// holds anything else. Whether it is written the usual way is for the
// caller to check.
int romanValue(const QString &text)
{
    static const std::pair<QChar, int> digits[] = {{u'i', 1},   {u'v', 5},   {u'x', 10},  {u'l', 50},
                                                   {u'c', 100}, {u'd', 500}, {u'm', 1000}};
    const auto valueOf = [](QChar digit) {
        for (const auto &[letter, value] : digits) {
            if (letter == digit)
                return value;
        }
        return 0;
    };
    if (text.isEmpty() || text.size() > 16)
        return 0;
    int total = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const int value = valueOf(text[at]);
        if (value == 0)
            return 0;
        const int next = at + 1 < text.size() ? valueOf(text[at + 1]) : 0;
        total += next > value ? -value : value;
    }
    return total;
}

// The range from index on whose first label is label: a number in one of
// the styles after a prefix where the label reads so, else the label itself.
PDFPageLabels::Range rangeStartingWith(const QString &label, int index)
{
    qsizetype digits = label.size();
    while (digits > 0 && label[digits - 1].isDigit() && label[digits - 1].unicode() < 128)
        --digits;
    bool readable = false;
    const int number = label.mid(digits).toInt(&readable);
    if (readable && number >= 1 && QString::number(number) == label.mid(digits))
        return {index, QChar(u'D'), digits > 0 ? label.left(digits) : QString(), number};
    // Roman numerals before letters: "i" starts front matter far more often
    // than a ninth appendix.
    const QString lower = label.toLower();
    const QChar romanStyle = label == lower ? QChar(u'r') : QChar(u'R');
    if (const int value = romanValue(lower); value > 0 && PDFPageLabels::formatNumber(value, romanStyle) == label)
        return {index, romanStyle, QString(), value};
    const QChar letterStyle = label == lower ? QChar(u'a') : QChar(u'A');
    if (!label.isEmpty() && lower[0] >= u'a' && lower[0] <= u'z') {
        const int value = int(label.size() - 1) * 26 + (lower[0].unicode() - u'a') + 1;
        if (PDFPageLabels::formatNumber(value, letterStyle) == label)
            return {index, letterStyle, QString(), value};
    }
    return {index, QChar(), label, 1};
}

} // namespace

PDFPageLabels::PDFPageLabels(QList<Range> ranges) : m_ranges(std::move(ranges))
{
    std::stable_sort(m_ranges.begin(), m_ranges.end(),
                     [](const Range &a, const Range &b) { return a.firstIndex < b.firstIndex; });
}

PDFPageLabels PDFPageLabels::read(const PDFSource &source)
{
    QPDF &pdf = source.qpdf();
    QPDFObjectHandle tree = pdf.getRoot().getKey("/PageLabels");
    if (!tree.isDictionary())
        return {};
    QList<Range> ranges;
    // qpdf skips what it cannot read of a damaged tree and warns; what it
    // cannot skip it throws.
    const size_t warnings = pdf.numWarnings();
    bool damaged = false;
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
        damaged = true;
    }
    if (damaged || pdf.numWarnings() > warnings)
        source.noteRepair(QCoreApplication::translate(
            "PDFPageLabels", "Its page labels were damaged; the pages show the labels that could be read."));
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

PDFPageLabels PDFPageLabels::forLabels(const QStringList &labels)
{
    bool numbered = true;
    for (qsizetype index = 0; numbered && index < labels.size(); ++index)
        numbered = labels[index] == QString::number(index + 1);
    if (numbered)
        return {};
    QList<Range> ranges;
    for (int index = 0; index < int(labels.size()); ++index) {
        if (ranges.isEmpty() || labelInRange(ranges.last(), index) != labels[index])
            ranges.append(rangeStartingWith(labels[index], index));
    }
    return PDFPageLabels(ranges);
}

QString PDFPageLabels::labelInRange(const Range &range, int index)
{
    return range.prefix + formatNumber(range.start + index - range.firstIndex, range.style);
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
    const QString label = labelInRange(*range, index);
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
