#pragma once

#include <QLocale>
#include <QVariantMap>

class UserDefaults;

// The factory value of every setting, registered behind the user's own
// values at start-up.
namespace FactoryDefaults {

// The factory values; the unit and the grid follow the measurement system.
QVariantMap values(QLocale::MeasurementSystem measurementSystem);
// Registers the values for the system's measurement system.
void registerWith(UserDefaults &defaults);

} // namespace FactoryDefaults
