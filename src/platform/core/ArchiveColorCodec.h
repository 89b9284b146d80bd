#pragma once

#include <QColor>

class KeyedArchiver;
class KeyedUnarchiver;

// Colours as the platform archives them: "NSColorSpace" (2 device RGB, 5
// device CMYK) and the components as inline text ended by a NUL, "NSRGB"
// ("r g b a") or "NSCMYK" ("c m y k a"), each number in its shortest form
// that reads back to the same float. HSV and HSL colours are written as RGB. Reading also takes the
// platform's calibrated RGB (1), white (3, 4, "NSWhite" "w a") and named
// colours (6, through their "NSColor" fallback).
void encodeColor(const QColor &color, KeyedArchiver &coder);
QColor decodeColor(KeyedUnarchiver &coder);
