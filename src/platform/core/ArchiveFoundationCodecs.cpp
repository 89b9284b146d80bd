/*
 * Converts dates, geometry values, strings and data between Qt types and the keys of archived
 * objects. Dates and geometry go both ways, while strings and data are only read here. Values out
 * of range or of an unknown kind raise an ArchiveError.
 */
#include "platform/core/ArchiveFoundationCodecs.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <cmath>

namespace {

// Seconds from the Unix epoch to the platform's reference date, 1 January 2001.
constexpr qint64 referenceDateOffset = 978307200;
// Dates further than this from the reference date are taken as damage.
constexpr double maximumSeconds = 1e12;

enum GeometryKind { Point = 1, Size = 2, Rect = 3 };

} // namespace

void encodeDate(const QDateTime &date, KeyedArchiver &coder)
{
    // The subtraction is done in whole milliseconds and only then turned into seconds: 1 January
    // 2001, 00:00:01.500 UTC, gives 1.5.
    const double seconds = double(date.toMSecsSinceEpoch() - referenceDateOffset * 1000) / 1000.0;
    coder.encodeDoubleForKey(seconds, QStringLiteral("NS.time"));
}

QDateTime decodeDate(KeyedUnarchiver &coder)
{
    const double seconds = coder.decodeDoubleForKey(QStringLiteral("NS.time"));
    // The negated comparison also refuses NaN. The limit keeps the milliseconds below near 1e15,
    // well inside a qint64. The result is in UTC, whatever zone the date had when written.
    if (!(std::fabs(seconds) <= maximumSeconds))
        throw ArchiveError(QStringLiteral("The archive is damaged: a date is out of range."));
    const qint64 msecs = std::llround(seconds * 1000.0) + referenceDateOffset * 1000;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

void encodeGeometryValue(const QVariant &value, KeyedArchiver &coder)
{
    // Whole-number types are widened and share a form with their floating ones, so QPoint(3, 4) is
    // written as QPointF(3, 4). The default case takes QRectF and QRect, so a caller must pass
    // only geometry types.
    switch (value.metaType().id()) {
    case QMetaType::QPointF:
    case QMetaType::QPoint:
        coder.encodeIntForKey(Point, QStringLiteral("NS.special"));
        coder.encodePointForKey(value.toPointF(), QStringLiteral("NS.pointval"));
        break;
    case QMetaType::QSizeF:
    case QMetaType::QSize:
        coder.encodeIntForKey(Size, QStringLiteral("NS.special"));
        coder.encodeSizeForKey(value.toSizeF(), QStringLiteral("NS.sizeval"));
        break;
    default:
        coder.encodeIntForKey(Rect, QStringLiteral("NS.special"));
        coder.encodeRectForKey(value.toRectF(), QStringLiteral("NS.rectval"));
        break;
    }
}

QVariant decodeGeometryValue(KeyedUnarchiver &coder)
{
    switch (coder.decodeIntForKey(QStringLiteral("NS.special"))) {
    case Point:
        return coder.decodePointForKey(QStringLiteral("NS.pointval"));
    case Size:
        return coder.decodeSizeForKey(QStringLiteral("NS.sizeval"));
    case Rect:
        return coder.decodeRectForKey(QStringLiteral("NS.rectval"));
    }
    throw ArchiveError(QStringLiteral("The archive is damaged: a value is of a kind that cannot be read."));
}

QString decodeStringObject(KeyedUnarchiver &coder)
{
    return coder.decodeStringForKey(QStringLiteral("NS.string"));
}

QByteArray decodeDataObject(KeyedUnarchiver &coder)
{
    return coder.decodeDataForKey(QStringLiteral("NS.data"));
}
