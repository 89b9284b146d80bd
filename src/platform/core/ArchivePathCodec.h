#pragma once

#include <QPainterPath>

class KeyedArchiver;
class KeyedUnarchiver;

// Vector paths by their elements: "elementTypes" (data, one byte per element:
// 0 move, 1 line, 2 curve, 3 curve data, as QPainterPath numbers them),
// "coordinates" (data, x and y of each element as big-endian doubles) and
// "windingRule" (0 non-zero, 1 even-odd, as the platform numbers them).
void encodePath(const QPainterPath &path, KeyedArchiver &coder);
QPainterPath decodePath(KeyedUnarchiver &coder);
