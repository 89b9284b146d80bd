#pragma once

#include <QVariant>

// Whether a variant holds a number of one of C++'s arithmetic types (booleans
// included, as the platform's number objects include them), as opposed to
// text or other values that may only read as one.
bool isNumericVariant(const QVariant &value);

// A double as a 64-bit integer, truncated towards zero: NaN reads as 0 and
// values beyond the integer's range as its nearest limit, never as the
// undefined result of a plain conversion.
qint64 saturatingInt64(double number);
