/*
 * Flattens text for display by replacing whitespace through a regular expression.
 */
#include "OVWhitespaceTransformer.h"

#include "NSMutableString_OVRegexAdditions.h"

QMetaType OVWhitespaceTransformer::transformedValueType() const
{
    return QMetaType::fromType<QString>();
}

QVariant OVWhitespaceTransformer::transformedValue(const QVariant &value) const
{
    if (value.metaType() != QMetaType::fromType<QString>())
        return value;
    QString text = value.toString();
    // The pattern matches a single character, so "\r\n" becomes two replacements; the edit is made
    // on a copy.
    replaceOccurrencesOfRegexWithString(text, QStringLiteral("\\s"), m_replacementString);
    return text;
}
