/*
 * Overwrites four attributes in place, whatever they held; only the line width is read from the
 * defaults, the others are constants.
 */
#include "LastUsedDrawingSeeds.h"

#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "platform/core/UserDefaults.h"

void seedLastUsedDrawingAttributes(OVLastUsedDrawingAttributes &attributes, const UserDefaults &defaults)
{
    attributes.lastLineWidth = defaults.floatForKey(QStringLiteral("DefaultTextBoxBorderWidth"));
    attributes.lastStrokeStyle = 1;
    attributes.lastOpacity = 1.0f;
    attributes.lastNumberOfPolygonSides = 3;
}
