/*
 * Turns a script's text or array into a colour, scaling array components to the range 0 to 1 and
 * ignoring elements past the third.
 */
#include "platform/scripting/ScriptColor.h"

std::optional<QColor> colorFromScript(const QJSValue &value)
{
    if (value.isString()) {
        const QColor color = QColor::fromString(value.toString());
        return color.isValid() ? std::optional(color) : std::nullopt;
    }
    if (!value.isArray() || value.property(QStringLiteral("length")).toInt() < 3)
        return std::nullopt;
    QColor color;
    // 70000 / 65535 is about 1.07 and is clamped to 1.
    color.setRgbF(float(std::clamp(value.property(0).toNumber() / 65535, 0.0, 1.0)),
                  float(std::clamp(value.property(1).toNumber() / 65535, 0.0, 1.0)),
                  float(std::clamp(value.property(2).toNumber() / 65535, 0.0, 1.0)));
    return color;
}
