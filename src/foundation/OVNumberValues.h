#pragma once

#include <QStringView>
#include <QVariant>

#include <optional>

// Numbers read the way the model's loosely typed values are read: a string
// answers its leading number (0 when it has none), numbers and booleans answer
// themselves, and other values have no number at all. Bindings, scripts and
// archives hand the model such values, so every reader treats them alike.

// The leading decimal number of text after leading whitespace, with "." as the
// decimal separator whatever the locale, and an optional exponent; 0 when the
// text does not begin with a number.
double OVLeadingDoubleValue(QStringView text);

// The leading integer of text after leading whitespace (optional sign, then
// digits), clamped to the 32-bit range; 0 when the text does not begin with one.
qint64 OVLeadingIntegerValue(QStringView text);

// The value as a floating-point number, or nothing when it holds no number
// (a date, a list, an empty variant).
std::optional<double> OVFloatValueOf(const QVariant &value);

// The value as an integer (fractions truncated toward zero), or nothing when
// it holds no number.
std::optional<qint64> OVIntegerValueOf(const QVariant &value);
