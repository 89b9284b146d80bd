#pragma once

#include "foundation/ValueTransformer.h"

// Enables the size fields for the manual sizing modes: true for modes 5 and 6.
class OVIsManuallySizedWatermarkTransformer : public ValueTransformer
{
public:
    QMetaType transformedValueType() const override;
    bool allowsReverseTransformation() const override { return false; }
    // No value gives no value; a value without a number raises
    // InternalInconsistencyException.
    QVariant transformedValue(const QVariant &value) const override;
};

// Enables the controls that tiling has no use for: false for mode 5 only.
class OVIsNotTilingWatermarkTransformer : public ValueTransformer
{
public:
    QMetaType transformedValueType() const override;
    bool allowsReverseTransformation() const override { return false; }
    QVariant transformedValue(const QVariant &value) const override;
};

// Registers both under the names the settings sheet's bindings use.
void OVRegisterWatermarkValueTransformers();
