#pragma once

#include <QLocale>
#include <QVariantMap>

class UserDefaults;

// The factory value of every setting (the keys of OVDefaultsKeys), which the
// user defaults answer until the user sets one.
namespace FactoryDefaults {

// The factory values for a user who measures in the given system: inches
// where the system is the US one, millimetres otherwise.
QVariantMap values(QLocale::MeasurementSystem system);

// Registers the factory values for the measurement system of the user's
// locale.
void registerWith(UserDefaults &defaults);

} // namespace FactoryDefaults
