#pragma once

#include "ValueTransformer.h"

// Shows an index whose "none" is OVNotFound: OVNotFound becomes
// notFoundValue, any other integer v becomes v - otherValueDelta; the reverse
// undoes it. Values without an integer (and no value) give no value.
class OVIntegerValueToNotFoundTransformer : public ValueTransformer
{
public:
    explicit OVIntegerValueToNotFoundTransformer(qint32 notFoundValue, qint32 otherValueDelta = 0);

    qint32 notFoundValue() const { return m_notFoundValue; }
    void setNotFoundValue(qint32 value) { m_notFoundValue = value; }
    qint32 otherValueDelta() const { return m_otherValueDelta; }
    void setOtherValueDelta(qint32 delta) { m_otherValueDelta = delta; }

    QMetaType transformedValueType() const override;
    QVariant transformedValue(const QVariant &value) const override;
    QVariant reverseTransformedValue(const QVariant &value) const override;

private:
    qint32 m_notFoundValue;
    qint32 m_otherValueDelta;
};
