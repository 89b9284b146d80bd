/*
 * Tells numeric variants from others by their exact type, and turns doubles into 64-bit integers
 * with every input defined.
 */
#include "VariantNumbers.h"

#include <cmath>
#include <limits>

bool isNumericVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

qint64 saturatingInt64(double number)
{
    // NaN compares false with both limits and would otherwise reach the conversion.
    if (std::isnan(number))
        return 0;
    constexpr double limit = 9.2233720368547748e18; // 2^63, the first double beyond qint64
    if (number >= limit)
        return std::numeric_limits<qint64>::max();
    // Strictly less, since -2^63 is itself a valid qint64 and converts exactly.
    if (number < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(number));
}
