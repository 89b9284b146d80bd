/*
 * Builds the map of fallback settings and hands it to the user defaults; values depends on its
 * argument alone, and the system's locale is read in registerWith.
 */
#include "FactoryDefaults.h"

#include "foundation/OVUnits.h"
#include "platform/core/UserDefaults.h"

namespace FactoryDefaults {

QVariantMap values(QLocale::MeasurementSystem measurementSystem)
{
    // Both imperial systems give inches, every other one millimetres.
    const bool inches = measurementSystem == QLocale::ImperialUSSystem ||
                        measurementSystem == QLocale::ImperialUKSystem;
    return {
        {QStringLiteral("Units"), int(inches ? OVInchesUnit : OVMillimetersUnit)},
        {QStringLiteral("NewEmptyDoc"), true},
        {QStringLiteral("OpenMostRecentDocument"), true},
        {QStringLiteral("DefaultTextBoxBorderWidth"), 0.5f},
    };
}

void registerWith(UserDefaults &defaults)
{
    defaults.registerDefaults(values(QLocale::system().measurementSystem()));
}

} // namespace FactoryDefaults
