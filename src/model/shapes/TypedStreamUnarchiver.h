#pragma once

#include <QByteArray>
#include <QVariant>

// Reads the platform's older, non-keyed archive format ("typedstream"), as
// far as older documents use it: strings, numbers, arrays, dictionaries and
// rectangle, point and size values. Strings come back as QString, numbers as
// qlonglong or double, arrays as QVariantList, dictionaries as QVariantMap,
// the geometry values as QRectF, QPointF and QSizeF.
//
// Anything else, and damaged or truncated data, raises ArchiveError.
class TypedStreamUnarchiver
{
public:
    // The archive's first object.
    static QVariant unarchiveObjectWithData(const QByteArray &data);
};
