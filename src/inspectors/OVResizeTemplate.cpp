/*
 * Converts size templates to and from the records that store them, the size travelling as text
 * through stringFromSize() and sizeFromString().
 */
#include "inspectors/OVResizeTemplate.h"

#include "platform/core/GeometryStrings.h"

#include <QCoreApplication>

OVResizeTemplate OVResizeTemplate::make()
{
    return {QCoreApplication::translate("Localizable", "New Template"), QSizeF(0, 0)};
}

QVariantMap OVResizeTemplate::dictionaryRepresentation() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("size"), stringFromSize(size)}};
}

OVResizeTemplate OVResizeTemplate::fromDictionary(const QVariantMap &record)
{
    const QString size = record.value(QStringLiteral("size")).toString();
    // A record without a name gives an empty name.
    return {record.value(QStringLiteral("name")).toString(), size.isEmpty() ? QSizeF(0, 0) : sizeFromString(size)};
}
