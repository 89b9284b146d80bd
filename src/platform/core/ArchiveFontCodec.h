#pragma once

#include <QFont>

class KeyedArchiver;
class KeyedUnarchiver;

// Fonts by "NSName" (the family) and "NSSize" (the point size), as the
// platform archives them, with "weight" (1 to 1000) and "italic" besides. A
// font sized in pixels keeps "pixelSize" in place of "NSSize".
void encodeFont(const QFont &font, KeyedArchiver &coder);
QFont decodeFont(KeyedUnarchiver &coder);
