#pragma once

#include <QVariant>

// Whether a variant holds a number of one of C++'s arithmetic types (booleans
// included, as the platform's number objects include them), as opposed to
// text or other values that may only read as one.
bool isNumericVariant(const QVariant &value);
