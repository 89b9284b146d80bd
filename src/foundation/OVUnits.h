#pragma once

#include <QString>
#include <QStringView>

// Lengths are held in PostScript points (1/72 inch) everywhere; these are the
// units the user can see them in, and the conversions between the two.

// 0 points, 1 centimetres, 2 millimetres, 3 inches, 4 picas; the value is
// also the index of the unit in the preferences' unit menu and is stored in
// the user defaults under OVUnitsDefaultsKey.
using OVUnitType = qint32;
enum : OVUnitType {
    OVPointsUnit = 0,
    OVCentimetersUnit = 1,
    OVMillimetersUnit = 2,
    OVInchesUnit = 3,
    OVPicasUnit = 4,
};

// The user defaults key holding the user's unit.
inline const QString OVUnitsDefaultsKey = QStringLiteral("Units");

// The user's unit, as the user defaults hold it under OVUnitsDefaultsKey.
OVUnitType OVUnitTypeFromDefaults();

// Posted on the default notification centre when the user picks another unit;
// length fields observe it and re-create their formatters in the new unit.
inline const QString OVDefaultUnitsChanged = QStringLiteral("OVDefaultUnitsChanged");

// Points per unit; 1.0 for a value that is not a unit.
double OVPointsPerUnit(OVUnitType unit);

// The localized short name ("pt", "cm", "mm", "in", "p"); "??" with a logged
// warning for a value that is not a unit.
QString OVShortUnitTypeString(OVUnitType unit);

// The localized long name ("Points", "Centimeters"…); "????" with a logged
// warning for a value that is not a unit.
QString OVUnitTypeString(OVUnitType unit);

// The unit a suffix stands for ("mm", "cm", "in", "pt", "p"); -1 for any other text.
OVUnitType OVUnitTypeForSuffix(QStringView suffix);

// The unit named in text such as "2.5 cm": the text with the non-letters at
// both ends trimmed, as a suffix; -1 when the text is empty or names no unit.
OVUnitType OVUnitTypeFromString(QStringView text);

// The length in points that text such as "2.5 cm" or "3p6" denotes: the
// leading number (with "." as the decimal separator) in the unit the text
// names, or in the shared formatter's unit when it names none (the user's
// unit when there is no shared formatter). Picas count
// the points after the "p" too, as the formatter does: "3p6" is 42 points.
float OVPointsFromString(QStringView text);
