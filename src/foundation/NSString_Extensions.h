#pragma once

#include <QString>
#include <QStringList>

// Additions to strings used throughout the application.

// Natural ("file name") order: by Unicode collation, ignoring case, width and
// composition, with punctuation and diacritics significant and runs of digits
// compared by their numeric value, so "Page 9" sorts before "Page 10" and
// "page 2" equals "Page 2". Negative, zero or positive, as a comparison result.
int OVCompareStringsWithDigitsAsNumber(const QString &string, const QString &other);
inline int OV_compareWithDigitsAsNumber(const QString &string, const QString &other)
{
    return OVCompareStringsWithDigitsAsNumber(string, other);
}

// A new unique identifier in its usual text form.
QString OV_UUIDString();

// The values above it are written in decimal digits rather than as roman
// numerals, which have no form for them beyond a growing run of "m".
inline constexpr qint32 OVLargestRomanNumeralValue = 9999;

// The lower-case roman numeral of value (4 "iv", 1994 "mcmxciv", 4000
// "mmmm"); the empty string below 1; decimal digits above
// OVLargestRomanNumeralValue.
QString OV_romanNumeralForValue(qint32 value);

// The string reduced to ISO Latin 1 for PDF and FDF string literals: Latin 1
// characters stay as they are; any other character becomes its base letter
// when it has one in Latin 1 (an "ő" becomes "o") and "?" otherwise. Every
// character of the result is in Latin 1, so toLatin1() gives its bytes exactly.
QString OV_lossyISOLatin1String(const QString &string);

// The string with a backslash before every "(", ")" and "\", as PDF string
// literals need them.
QString OV_stringByEscapingParentheses(const QString &string);

// Whether string equals one of strings.
bool isOneOf(const QString &string, const QStringList &strings);
