/*
 * Maps between a stored index and the number shown for it, with one shown number reserved for
 * "none". Both directions test for "none" before applying the delta.
 */
#include "OVIntegerValueToNotFoundTransformer.h"

#include "OVNotFound.h"
#include "OVNumberValues.h"

OVIntegerValueToNotFoundTransformer::OVIntegerValueToNotFoundTransformer(qint32 notFoundValue, qint32 otherValueDelta)
    : m_notFoundValue(notFoundValue), m_otherValueDelta(otherValueDelta)
{
}

QMetaType OVIntegerValueToNotFoundTransformer::transformedValueType() const
{
    return QMetaType::fromType<qint64>();
}

QVariant OVIntegerValueToNotFoundTransformer::transformedValue(const QVariant &value) const
{
    const std::optional<qint64> integer = OVIntegerValueOf(value);
    if (!integer)
        return QVariant();
    if (*integer == OVNotFound)
        return qint64(m_notFoundValue);
    // With notFoundValue 0 and delta -1, index 0 shows as 1 and OVNotFound as 0; the reverse turns
    // 1 back into 0.
    return *integer - m_otherValueDelta;
}

QVariant OVIntegerValueToNotFoundTransformer::reverseTransformedValue(const QVariant &value) const
{
    const std::optional<qint64> integer = OVIntegerValueOf(value);
    if (!integer)
        return QVariant();
    if (*integer == m_notFoundValue)
        return qint64(OVNotFound);
    return *integer + m_otherValueDelta;
}
