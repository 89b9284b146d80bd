#pragma once

#include <QByteArray>

namespace PDFObjects {

// Every number the kit writes into PDF syntax (content streams, dictionaries)
// goes through this: the shortest decimal that reads back as the value,
// "." whatever the locale, never an exponent.
QByteArray numberText(double value);

} // namespace PDFObjects
