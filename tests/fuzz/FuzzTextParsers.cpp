// The parsers of text the user types or files carry: lengths with units,
// the length formatter, and geometry strings.

#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVUnits.h"
#include "platform/core/GeometryStrings.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    OVUnitTypeFromString(text);
    OVPointsFromString(text);
    rectFromString(text);
    sizeFromString(text);
    pointFromString(text);
    // Every unit: picas read differently from the rest.
    for (OVUnitType unit = OVPointsUnit; unit <= OVPicasUnit; ++unit) {
        OVMetricsFormatter formatter(unit, 3, QStringLiteral("--"), 0, 1000);
        QVariant value;
        QString error;
        formatter.getObjectValueForStringErrorDescription(&value, text, &error);
        formatter.stringForObjectValue(value);
        QString edited = text;
        int position = int(edited.size());
        formatter.validate(edited, position);
    }
    return 0;
}
