/*
 * Looks up a box number in a fixed table of names and translates the entry found. The static
 * shortcut runs through a temporary converter, so both ways in share one range check.
 */
#include "OVPDFDisplayBoxToStringConverter.h"

#include "InternalInconsistencyException.h"
#include "OVNumberValues.h"

#include <QCoreApplication>

#include <array>

QString OVPDFDisplayBoxToStringConverter::nameForDisplayBox(qint64 box)
{
    return OVPDFDisplayBoxToStringConverter().transformedValue(box).toString();
}

QMetaType OVPDFDisplayBoxToStringConverter::transformedValueType() const
{
    return QMetaType::fromType<QString>();
}

QVariant OVPDFDisplayBoxToStringConverter::transformedValue(const QVariant &value) const
{
    // The position in the table is the box number, so the order must stay.
    static constexpr std::array<const char *, 5> names = {
        QT_TRANSLATE_NOOP("Localizable", "Media Box"), QT_TRANSLATE_NOOP("Localizable", "Crop Box"),
        QT_TRANSLATE_NOOP("Localizable", "Bleed Box"), QT_TRANSLATE_NOOP("Localizable", "Trim Box"),
        QT_TRANSLATE_NOOP("Localizable", "Art Box")};
    if (!value.isValid())
        return QVariant();
    // Text does not throw: "3" gives Trim Box, and "abc" reads as 0, giving Media Box.
    const std::optional<qint64> box = OVIntegerValueOf(value);
    if (!box)
        throw InternalInconsistencyException(
            QStringLiteral("Value (%1) does not respond to -integerValue.").arg(QLatin1String(value.typeName())));
    if (*box < 0 || *box >= qint64(names.size()))
        return QVariant();
    return QCoreApplication::translate("Localizable", names[*box]);
}
