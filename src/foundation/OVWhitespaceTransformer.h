#pragma once

#include "ValueTransformer.h"

// Shows text on one line: every whitespace character, line breaks and tabs
// included, becomes the replacement, one for one, so runs keep their length.
// Going back gives the text unchanged.
class OVWhitespaceTransformer : public ValueTransformer
{
public:
    explicit OVWhitespaceTransformer(QString replacementString) : m_replacementString(std::move(replacementString)) {}

    QMetaType transformedValueType() const override;
    // A value that is no text is answered as it came.
    QVariant transformedValue(const QVariant &value) const override;
    QVariant reverseTransformedValue(const QVariant &value) const override { return value; }

private:
    QString m_replacementString;
};
