/*
 * Turns rectangles, sizes and points into brace-and-comma text and reads them back. Writing nests
 * pair() calls; reading lets readNumbers() scan for a fixed count of numbers with numberLength()
 * and skip whatever lies between them, so the braces carry no meaning on the way back.
 */
#include "platform/core/GeometryStrings.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

QString number(qreal value)
{
    // The 'g' format may switch to an exponent, as 1e21 gives "1e+21", so numberLength() has to
    // accept that form.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString pair(qreal first, qreal second)
{
    return QLatin1Char('{') + number(first) + QLatin1String(", ") + number(second) + QLatin1Char('}');
}

bool isDigit(QChar c)
{
    // QChar::isDigit() would also accept the digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// The length of the decimal number that starts at text[start]
// ([+-]digits[.digits][e[+-]digits]), or 0 when none starts there.
qsizetype numberLength(QStringView text, qsizetype start)
{
    qsizetype i = start;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype integerEnd = skipDigits(text, i);
    qsizetype end = integerEnd;
    bool hasDigits = integerEnd > i;
    // Digits on either side of the stop are enough, so "5." and ".5" both count, while a lone "."
    // or "-" gives 0.
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        const qsizetype fractionEnd = skipDigits(text, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits)
        return 0;
    // The exponent counts only when digits follow it: in "3em" the length stays 1.
    if (end < text.size() && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == QLatin1Char('+') || text[exponent] == QLatin1Char('-')))
            ++exponent;
        const qsizetype exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    return end - start;
}

template<std::size_t N>
std::array<qreal, N> readNumbers(QStringView text)
{
    std::array<qreal, N> numbers{};
    std::size_t count = 0;
    qsizetype i = 0;
    while (count < N && i < text.size()) {
        const qsizetype length = numberLength(text, i);
        if (length == 0) {
            // No number starts here, so the scan moves on by one character.
            ++i;
            continue;
        }
        bool ok = false;
        const double value = text.mid(i, length).toDouble(&ok);
        // A number out of range still takes its slot, so "{1e999, 5}" reads as 0 and 5, not as 5
        // and 0.
        numbers[count++] = ok && std::isfinite(value) ? value : 0.0;
        i += length;
    }
    return numbers;
}

} // namespace

QString stringFromRect(const QRectF &rect)
{
    return QLatin1Char('{') + pair(rect.x(), rect.y()) + QLatin1String(", ")
        + pair(rect.width(), rect.height()) + QLatin1Char('}');
}

QString stringFromSize(const QSizeF &size)
{
    return pair(size.width(), size.height());
}

QString stringFromPoint(const QPointF &point)
{
    return pair(point.x(), point.y());
}

QRectF rectFromString(QStringView text)
{
    const auto n = readNumbers<4>(text);
    return QRectF(n[0], n[1], n[2], n[3]);
}

QSizeF sizeFromString(QStringView text)
{
    const auto n = readNumbers<2>(text);
    return QSizeF(n[0], n[1]);
}

QPointF pointFromString(QStringView text)
{
    const auto n = readNumbers<2>(text);
    return QPointF(n[0], n[1]);
}
