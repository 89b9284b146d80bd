/*
 * Stores a QPainterPath as two parallel byte strings, one type byte and one x, y pair per element,
 * plus the fill rule, and rebuilds it from them. encodePath copies the elements one for one in a
 * single pass. decodePath first checks that both strings describe the same number of elements,
 * which the unchecked reads in pointAt and coordinateAt rely on, then replays the elements as
 * moveTo, lineTo and cubicTo calls. Whatever does not fit ends in throwDamaged, so no half-read
 * path is returned.
 */
#include "platform/core/ArchivePathCodec.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

enum WindingRule { NonZero = 0, EvenOdd = 1 };

constexpr qsizetype coordinateBytes = 2 * sizeof(double);

[[noreturn]] void throwDamaged()
{
    throw ArchiveError(QStringLiteral("The archive is damaged: a drawn path cannot be read."));
}

void appendCoordinate(QByteArray &data, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = qToBigEndian(bits);
    data.append(reinterpret_cast<const char *>(&bits), sizeof bits);
}

double coordinateAt(const QByteArray &data, qsizetype offset)
{
    const quint64 bits = qFromBigEndian<quint64>(data.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // An infinity or a NaN is a valid bit pattern, so only this test keeps it out of the path.
    if (!std::isfinite(value))
        throwDamaged();
    return value;
}

QPointF pointAt(const QByteArray &coordinates, qsizetype element)
{
    const qsizetype offset = element * coordinateBytes;
    return {coordinateAt(coordinates, offset), coordinateAt(coordinates, offset + sizeof(double))};
}

} // namespace

void encodePath(const QPainterPath &path, KeyedArchiver &coder)
{
    QByteArray types;
    QByteArray coordinates;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        types.append(char(element.type));
        appendCoordinate(coordinates, element.x);
        appendCoordinate(coordinates, element.y);
    }
    coder.encodeBytesForKey(types, QStringLiteral("elementTypes"));
    coder.encodeBytesForKey(coordinates, QStringLiteral("coordinates"));
    coder.encodeIntForKey(path.fillRule() == Qt::OddEvenFill ? EvenOdd : NonZero, QStringLiteral("windingRule"));
}

QPainterPath decodePath(KeyedUnarchiver &coder)
{
    const QByteArray types = coder.decodeDataForKey(QStringLiteral("elementTypes"));
    const QByteArray coordinates = coder.decodeDataForKey(QStringLiteral("coordinates"));
    if (coordinates.size() != types.size() * coordinateBytes)
        throwDamaged();

    QPainterPath path;
    for (qsizetype i = 0; i < types.size(); ++i) {
        switch (types[i]) {
        case QPainterPath::MoveToElement:
            path.moveTo(pointAt(coordinates, i));
            break;
        case QPainterPath::LineToElement:
            path.lineTo(pointAt(coordinates, i));
            break;
        case QPainterPath::CurveToElement:
            // A curve takes three elements: its first control point, then the second and the end
            // point as curve data. The size is tested first, so a curve cut off at the end is not
            // read past; curve data without a curve before it falls to the default case.
            if (i + 2 >= types.size() || types[i + 1] != QPainterPath::CurveToDataElement
                || types[i + 2] != QPainterPath::CurveToDataElement)
                throwDamaged();
            path.cubicTo(pointAt(coordinates, i), pointAt(coordinates, i + 1), pointAt(coordinates, i + 2));
            // Together with the loop's own step this moves on by three: a curve at 1 is followed
            // by element 4.
            i += 2;
            break;
        default:
            throwDamaged();
        }
    }
    switch (coder.decodeIntForKey(QStringLiteral("windingRule"))) {
    case NonZero:
        path.setFillRule(Qt::WindingFill);
        break;
    case EvenOdd:
        path.setFillRule(Qt::OddEvenFill);
        break;
    default:
        throwDamaged();
    }
    return path;
}
