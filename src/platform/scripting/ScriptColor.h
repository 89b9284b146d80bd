#pragma once

#include <QColor>
#include <QJSValue>

#include <optional>

// Colours as scripts give them: a colour name or "#rrggbb" text, or an
// array [red, green, blue] of 16-bit components (0 to 65535). Anything else
// is no colour.
std::optional<QColor> colorFromScript(const QJSValue &value);
