/*
 * Divides a number by n for display and multiplies it back, both directions taking their number
 * from floatValueOf.
 */
#include "OVDivideByNTransformer.h"

#include "InternalInconsistencyException.h"
#include "OVNumberValues.h"

QMetaType OVDivideByNTransformer::transformedValueType() const
{
    return QMetaType::fromType<float>();
}

QVariant OVDivideByNTransformer::transformedValue(const QVariant &value) const
{
    if (!value.isValid())
        return QVariant();
    // With n = 4, 10 becomes 2.5, and the reverse turns 2.5 into 10.
    return floatValueOf(value) / m_n;
}

QVariant OVDivideByNTransformer::reverseTransformedValue(const QVariant &value) const
{
    if (!value.isValid())
        return QVariant();
    return floatValueOf(value) * m_n;
}

float OVDivideByNTransformer::floatValueOf(const QVariant &value) const
{
    const std::optional<double> number = OVFloatValueOf(value);
    if (!number)
        throw InternalInconsistencyException(
            QStringLiteral("Value (%1) does not respond to -floatValue.").arg(QLatin1String(value.typeName())));
    // Narrowing to float keeps about seven digits: 16777217 becomes 16777216.
    return float(*number);
}
