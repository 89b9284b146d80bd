/*
 * Turns a typed start number, prefix and suffix into a run of page labels: the text is read once
 * as an integer, which then counts up from page to page in the chosen style.
 */
#include "document/OVPageRelabelling.h"

#include "foundation/NSString_Extensions.h"

#include <algorithm>
#include <cstdint>

namespace {

// The integer the text starts with, after blanks and an optional sign, held
// within 32 bits; 0 when it starts with none.
qint64 leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    int position = 0;
    const bool negative = position < trimmed.size() && trimmed[position] == QLatin1Char('-');
    if (position < trimmed.size() && (trimmed[position] == QLatin1Char('-') || trimmed[position] == QLatin1Char('+')))
        ++position;
    // Held one above INT32_MAX at every digit, so a long row of digits cannot overflow, yet
    // "-2147483648" still comes through whole before the sign is applied.
    qint64 value = 0;
    for (; position < trimmed.size() && trimmed[position] >= QLatin1Char('0') && trimmed[position] <= QLatin1Char('9');
         ++position)
        value = std::min<qint64>(value * 10 + (trimmed[position].unicode() - '0'), qint64(INT32_MAX) + 1);
    return std::clamp<qint64>(negative ? -value : value, INT32_MIN, INT32_MAX);
}

} // namespace

QStringList OVPageRelabelling::labels(int count) const
{
    qint64 number = leadingInteger(startNumber);
    QString numberText;
    QStringList result;
    for (int page = 0; page < count; ++page) {
        // The count itself runs in 64 bits, so it may pass the 32-bit limit; the labels beyond it
        // then repeat 2147483647.
        const qint32 value = qint32(std::clamp<qint64>(number, INT32_MIN, INT32_MAX));
        // Start "9" with prefix "A-" gives A-9, A-10, A-11 for three pages. Blanks alone are not
        // empty: they read as 0 and are numbered.
        if (startNumber.isEmpty()) {
            numberText.clear();
            ++number;
        } else if (numeralStyle == int(NumeralStyle::Decimal)) {
            numberText = QString::number(value);
            ++number;
        } else if (numeralStyle == int(NumeralStyle::LowerRoman)) {
            numberText = OV_romanNumeralForValue(value);
            ++number;
        } else if (numeralStyle == int(NumeralStyle::UpperRoman)) {
            numberText = OV_romanNumeralForValue(value).toUpper();
            ++number;
        }
        result.append(prefix + numberText + suffix);
    }
    return result;
}
