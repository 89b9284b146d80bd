#pragma once

#include "model/pages/OVPrinterMarksSettings.h"

namespace {

// A registration mark large enough for pixel probes: a filled inner circle
// 20 across, an outer one 40 across, a crosshair 50 long, lines 2 wide.
inline OVPrinterMarksSettings largeRegistrationMarkSettings()
{
    OVPrinterMarksSettings settings;
    settings.registrationMarkCrosshairLength = 50;
    settings.registrationMarkInnerCircleDiameter = 20;
    settings.registrationMarkOuterCircleDiameter = 40;
    settings.finishingMarksLineWidth = 2;
    settings.fillsRegistrationMarksInnerCircle = true;
    return settings;
}

} // namespace
