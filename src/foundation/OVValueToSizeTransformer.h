#pragma once

#include "ValueTransformer.h"

// Edits a square size through one number: a size gives its width; a number
// gives the size {number, number}.
class OVValueToSizeTransformer : public ValueTransformer
{
public:
    QMetaType transformedValueType() const override;
    // A QSizeF or QSize gives its width (a float); anything else no value.
    QVariant transformedValue(const QVariant &value) const override;
    // A number (or a string holding one) gives the QSizeF {v, v}; any other
    // value the empty size; no value gives no value.
    QVariant reverseTransformedValue(const QVariant &value) const override;
};
