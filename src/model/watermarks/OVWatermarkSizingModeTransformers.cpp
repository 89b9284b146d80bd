/*
 * Derives two yes/no answers from a watermark's sizing mode, so that bindings can switch controls
 * by it. Both transformers read the mode through sizingModeOf and become available by name once
 * the registering function has run.
 */
#include "OVWatermarkSizingModeTransformers.h"

#include "OVWatermarkEnums.h"
#include "foundation/InternalInconsistencyException.h"
#include "foundation/OVNumberValues.h"

namespace {

// The sizing mode a bound value holds; raises for a value without a number.
int sizingModeOf(const QVariant &value)
{
    // The test comes before the integer is read, because that result is dereferenced without a
    // check of its own.
    if (!OVFloatValueOf(value))
        throw InternalInconsistencyException(
            QStringLiteral("Value (%1) does not respond to -floatValue.").arg(QLatin1String(value.typeName())));
    return int(*OVIntegerValueOf(value));
}

} // namespace

QMetaType OVIsManuallySizedWatermarkTransformer::transformedValueType() const
{
    return QMetaType::fromType<bool>();
}

QVariant OVIsManuallySizedWatermarkTransformer::transformedValue(const QVariant &value) const
{
    // An invalid variant is passed on as no value, so it never reaches sizingModeOf, which raises
    // for what it cannot read as a number.
    if (!value.isValid())
        return QVariant();
    const int mode = sizingModeOf(value);
    return mode == int(OVWatermarkSizingMode::ManualTiled) || mode == int(OVWatermarkSizingMode::Manual);
}

QMetaType OVIsNotTilingWatermarkTransformer::transformedValueType() const
{
    return QMetaType::fromType<bool>();
}

QVariant OVIsNotTilingWatermarkTransformer::transformedValue(const QVariant &value) const
{
    if (!value.isValid())
        return QVariant();
    // Manual (6) is true here and in the other transformer; ManualTiled (5) is false here and true
    // there.
    return sizingModeOf(value) != int(OVWatermarkSizingMode::ManualTiled);
}

void OVRegisterWatermarkValueTransformers()
{
    // The names are the lookup keys, so a change here has to be made in the bindings too.
    ValueTransformer::setValueTransformerForName(std::make_shared<OVIsManuallySizedWatermarkTransformer>(),
                                                 QStringLiteral("IsManuallySizedWatermarkTransformer"));
    ValueTransformer::setValueTransformerForName(std::make_shared<OVIsNotTilingWatermarkTransformer>(),
                                                 QStringLiteral("IsNotTilingWatermarkTransformer"));
}
