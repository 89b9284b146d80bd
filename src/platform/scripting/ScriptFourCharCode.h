#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QJSValue;

// Scripts exchange enumerations as four-character codes: a string of four
// characters ("Embx"), or the 32-bit number whose bytes, most significant
// first, are those characters. Anything else is no code.
std::optional<quint32> fourCharCodeFromScript(const QJSValue &value);

// The string form scripts read.
QString scriptStringForFourCharCode(quint32 code);
