#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class KeyedArchiver;
class KeyedUnarchiver;

// The platform's plain value classes.

// "NSDate": "NS.time", seconds since 1 January 2001 UTC.
void encodeDate(const QDateTime &date, KeyedArchiver &coder);
QDateTime decodeDate(KeyedUnarchiver &coder);

// "NSValue" holding a point, size or rectangle: "NS.special" (1 point, 2 size,
// 3 rectangle) and the string form under "NS.pointval", "NS.sizeval" or
// "NS.rectval".
void encodeGeometryValue(const QVariant &value, KeyedArchiver &coder);
QVariant decodeGeometryValue(KeyedUnarchiver &coder);

// Strings and data the platform writes as objects ("NSMutableString" with
// "NS.string", "NSMutableData" with "NS.data"); ours are written inline.
QString decodeStringObject(KeyedUnarchiver &coder);
QByteArray decodeDataObject(KeyedUnarchiver &coder);
