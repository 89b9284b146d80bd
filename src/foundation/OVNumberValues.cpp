/*
 * Turns loosely typed values into doubles or integers. The two text readers scan a numeric prefix
 * by hand and ignore whatever follows it. The two variant readers pass strings and byte arrays to
 * them, convert numeric variants directly, and give nullopt for the rest. Out-of-range integers
 * are clamped, not wrapped.
 */
#include "OVNumberValues.h"

#include "platform/core/VariantNumbers.h"

#include <QMetaType>

#include <limits>

namespace {

qsizetype skipWhitespace(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isText(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

} // namespace

double OVLeadingDoubleValue(QStringView text)
{
    qsizetype i = skipWhitespace(text);
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && isAsciiDigit(text.at(i)))
        ++i, ++digits;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isAsciiDigit(text.at(i)))
            ++i, ++digits;
    }
    // A lone sign or "." holds no digit and counts as no number, while "-.5" passes.
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        // Looks ahead with j, so the exponent is taken only when it has digits: "2e+" reads as 2,
        // "2e3" as 2000.
        qsizetype j = i + 1;
        if (j < text.size() && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (j < text.size() && isAsciiDigit(text.at(j))) {
            while (j < text.size() && isAsciiDigit(text.at(j)))
                ++j;
            i = j;
        }
    }
    // Qt reads "." whatever LC_NUMERIC says, and answers infinity or 0 out
    // of range.
    return text.mid(start, i - start).toString().toDouble();
}

qint64 OVLeadingIntegerValue(QStringView text)
{
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    constexpr qint64 smallest = std::numeric_limits<qint32>::min();
    qsizetype i = skipWhitespace(text);
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 magnitude = 0;
    while (i < text.size() && isAsciiDigit(text.at(i))) {
        // Capping at each digit keeps the product far from overflow however long the text is. The
        // cap is one above largest so that "-2147483648" comes out exact.
        magnitude = std::min<qint64>(magnitude * 10 + text.at(i).digitValue(), largest + 1);
        ++i;
    }
    return negative ? std::max(-magnitude, smallest) : std::min(magnitude, largest);
}

std::optional<double> OVFloatValueOf(const QVariant &value)
{
    if (isNumericVariant(value))
        return value.toDouble();
    if (isText(value))
        return OVLeadingDoubleValue(value.toString());
    return std::nullopt;
}

std::optional<qint64> OVIntegerValueOf(const QVariant &value)
{
    if (isText(value))
        return OVLeadingIntegerValue(value.toString());
    if (!isNumericVariant(value))
        return std::nullopt;
    const int id = value.metaType().id();
    // Clamped while still unsigned, because a value above the qint64 maximum would turn negative
    // when converted.
    if (id == QMetaType::ULongLong || id == QMetaType::ULong)
        return qint64(std::min<quint64>(value.toULongLong(), std::numeric_limits<qint64>::max()));
    // Integers stay out of the double path, which cannot hold each one beyond 2^53 exactly.
    if (id != QMetaType::Double && id != QMetaType::Float)
        return value.toLongLong();
    return saturatingInt64(value.toDouble());
}
