/*
 * Turns unit numbers into names and sizes, and text into lengths in points, all from one table
 * indexed by the unit's value. Parsing goes in two steps: the letters in the text pick the unit,
 * then the leading number is multiplied by that unit's size. Text that names no unit falls back to
 * the shared formatter's unit, so the same text can give different lengths as that setting
 * changes.
 */
#include "OVUnits.h"

#include "OVMetricsFormatter.h"
#include "OVNumberValues.h"
#include "platform/core/UserDefaults.h"

#include <QCoreApplication>
#include <QtDebug>

#include <array>

namespace {

struct UnitDescription {
    double pointsPerUnit;
    const char *shortName;
    const char *longName;
};

// The row order must match the OVUnitType values, because a unit is used directly as the index.
// The metric factors come from 72 points per inch: 72 / 2.54 is about 28.3465 for a centimetre,
// and a tenth of that for a millimetre.
constexpr std::array<UnitDescription, 5> units = {{
    {1.0, QT_TRANSLATE_NOOP("UnitTypes", "pt"), QT_TRANSLATE_NOOP("UnitTypes", "Points")},
    {28.3464565, QT_TRANSLATE_NOOP("UnitTypes", "cm"), QT_TRANSLATE_NOOP("UnitTypes", "Centimeters")},
    {2.83464565, QT_TRANSLATE_NOOP("UnitTypes", "mm"), QT_TRANSLATE_NOOP("UnitTypes", "Millimeters")},
    {72.0, QT_TRANSLATE_NOOP("UnitTypes", "in"), QT_TRANSLATE_NOOP("UnitTypes", "Inches")},
    {12.0, QT_TRANSLATE_NOOP("UnitTypes", "p"), QT_TRANSLATE_NOOP("UnitTypes", "Picas")},
}};

bool isUnit(OVUnitType unit)
{
    return unit >= 0 && unit < OVUnitType(units.size());
}

QString unitTypesString(const char *key)
{
    return QCoreApplication::translate("UnitTypes", key);
}

bool isLetter(QChar c)
{
    return c.isLetter();
}

} // namespace

OVUnitType OVUnitTypeFromDefaults()
{
    // The stored integer is passed on as it is; the table lookups below check the range
    // themselves.
    return OVUnitType(UserDefaults::standard().integerForKey(OVUnitsDefaultsKey));
}

double OVPointsPerUnit(OVUnitType unit)
{
    return isUnit(unit) ? units[unit].pointsPerUnit : 1.0;
}

QString OVShortUnitTypeString(OVUnitType unit)
{
    if (!isUnit(unit)) {
        qWarning("Invalid unit type passed into OVShortUnitTypeString().");
        return QStringLiteral("??");
    }
    return unitTypesString(units[unit].shortName);
}

QString OVUnitTypeString(OVUnitType unit)
{
    if (!isUnit(unit)) {
        qWarning("Invalid unit type passed into OVUnitTypeString().");
        return QStringLiteral("????");
    }
    return unitTypesString(units[unit].longName);
}

OVUnitType OVUnitTypeForSuffix(QStringView suffix)
{
    for (OVUnitType unit : {OVMillimetersUnit, OVCentimetersUnit, OVInchesUnit, OVPointsUnit, OVPicasUnit}) {
        // The whole suffix is compared, case included, with the untranslated short name, so "p"
        // cannot match "pt" and the order of the list does not matter.
        if (suffix == QLatin1String(units[unit].shortName))
            return unit;
    }
    return -1;
}

OVUnitType OVUnitTypeFromString(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Trimming works from both ends inwards: "2.5 cm" leaves "cm" and "3p6" leaves "p". Characters
    // between the outermost letters stay, so "3p6pt" leaves "p6pt", which names no unit.
    while (first < last && !isLetter(text.at(first)))
        ++first;
    while (last > first && !isLetter(text.at(last - 1)))
        --last;
    if (first == last)
        return -1;
    return OVUnitTypeForSuffix(text.mid(first, last - first));
}

float OVPointsFromString(QStringView text)
{
    OVUnitType unit = OVUnitTypeFromString(text);
    if (unit == -1)
        unit = OVMetricsFormatter::sharedUnitType();
    const float number = float(OVLeadingDoubleValue(text));
    float points = number * float(OVPointsPerUnit(unit));
    // Only a "p" in the text has points after it: an unsuffixed number in
    // the shared unit has none.
    const qsizetype p = unit == OVPicasUnit ? text.indexOf(QLatin1Char('p')) : -1;
    // For "3p6" the number has given 3 × 12 = 36 and the text after the "p" adds 6, making 42.
    if (p >= 0)
        points += float(OVLeadingDoubleValue(text.mid(p + 1)));
    return points;
}
