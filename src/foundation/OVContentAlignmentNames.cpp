/*
 * Builds lists of translated names for alignments and fitting modes. Each function gives its
 * English texts to one helper, which translates them on every call, so a list follows the
 * translators installed at that moment. Nothing but its position identifies a name, so the order
 * is part of the result.
 */
#include "OVContentAlignmentNames.h"

#include <QCoreApplication>

namespace {

QStringList localizedNames(std::initializer_list<const char *> names)
{
    QStringList result;
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup misses and the
    // English text comes back.
    for (const char *name : names)
        result << QCoreApplication::translate("Localizable", name);
    return result;
}

} // namespace

QStringList OVContentAlignmentNames()
{
    // After "No" come the left, middle and right columns, each from top to bottom: "Center" is at
    // 1 + 3 + 1 = 5.
    return localizedNames({
        QT_TRANSLATE_NOOP("Localizable", "No"),
        QT_TRANSLATE_NOOP("Localizable", "Top-Left"),
        QT_TRANSLATE_NOOP("Localizable", "Left"),
        QT_TRANSLATE_NOOP("Localizable", "Bottom-Left"),
        QT_TRANSLATE_NOOP("Localizable", "Top"),
        QT_TRANSLATE_NOOP("Localizable", "Center"),
        QT_TRANSLATE_NOOP("Localizable", "Bottom"),
        QT_TRANSLATE_NOOP("Localizable", "Top-Right"),
        QT_TRANSLATE_NOOP("Localizable", "Right"),
        QT_TRANSLATE_NOOP("Localizable", "Bottom-Right"),
    });
}

QStringList OVProportionalContentAlignmentNames()
{
    return localizedNames({
        QT_TRANSLATE_NOOP("Localizable", "Bottom/Left"),
        QT_TRANSLATE_NOOP("Localizable", "Center"),
        QT_TRANSLATE_NOOP("Localizable", "Top/Right"),
    });
}

QStringList OVSlotFitNames()
{
    return localizedNames({
        QT_TRANSLATE_NOOP("Localizable", "Original Size"),
        QT_TRANSLATE_NOOP("Localizable", "Scale Proportionally"),
        QT_TRANSLATE_NOOP("Localizable", "Scale to Fit"),
        QT_TRANSLATE_NOOP("Localizable", "Fit Width"),
        QT_TRANSLATE_NOOP("Localizable", "Fit Height"),
        QT_TRANSLATE_NOOP("Localizable", "Percentage"),
    });
}
