#pragma once

#include "ValueTransformer.h"

// Shows a number divided by n, and multiplies it back.
class OVDivideByNTransformer : public ValueTransformer
{
public:
    explicit OVDivideByNTransformer(int n) : m_n(float(n)) {}
    explicit OVDivideByNTransformer(float n) : m_n(n) {}

    float n() const { return m_n; }

    QMetaType transformedValueType() const override;
    // Both ways: no value gives no value; a value without a number raises
    // InternalInconsistencyException; the result is a float.
    QVariant transformedValue(const QVariant &value) const override;
    QVariant reverseTransformedValue(const QVariant &value) const override;

private:
    float floatValueOf(const QVariant &value) const;

    float m_n;
};
