/*
 * Converts between a size and one number for its side; the height is dropped on the way, so 30 ×
 * 20 comes back as 30 × 30.
 */
#include "OVValueToSizeTransformer.h"

#include "OVNumberValues.h"

#include <QSize>
#include <QSizeF>

QMetaType OVValueToSizeTransformer::transformedValueType() const
{
    return QMetaType::fromType<QSizeF>();
}

QVariant OVValueToSizeTransformer::transformedValue(const QVariant &value) const
{
    const int type = value.metaType().id();
    // QVariant would turn an unrelated type into an invalid size of width -1, so the type is
    // tested first.
    if (type != QMetaType::QSizeF && type != QMetaType::QSize)
        return QVariant();
    return float(value.toSizeF().width());
}

QVariant OVValueToSizeTransformer::reverseTransformedValue(const QVariant &value) const
{
    if (!value.isValid())
        return QVariant();
    const float side = float(OVFloatValueOf(value).value_or(0.0));
    return QSizeF(side, side);
}
