/*
 * Translates the titles on each call, so they follow the language installed at that time.
 */
#include "SheetOrientationTitles.h"

#include <QCoreApplication>

QStringList sheetOrientationTitles()
{
    return {QCoreApplication::translate("SheetOrientation", "Portrait"),
            QCoreApplication::translate("SheetOrientation", "Landscape"),
            QCoreApplication::translate("SheetOrientation", "Automatic")};
}
