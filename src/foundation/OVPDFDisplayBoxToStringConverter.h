#pragma once

#include "ValueTransformer.h"

// Names a page box number (0 media, 1 crop, 2 bleed, 3 trim, 4 art); one way only.
class OVPDFDisplayBoxToStringConverter : public ValueTransformer
{
public:
    // The localized name of the box, or a null string for any other number.
    static QString nameForDisplayBox(qint64 box);

    QMetaType transformedValueType() const override;
    bool allowsReverseTransformation() const override { return false; }
    // No value gives no value; a value without an integer raises
    // InternalInconsistencyException.
    QVariant transformedValue(const QVariant &value) const override;
};
