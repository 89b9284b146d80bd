#pragma once

#include "imposition/OVImpositionSettings.h"

// The crop, bleed, trim and art boxes of a template, in this order: how each
// is found and its margins when set by hand.
inline constexpr int OVImpositionSettings::*OVImpositionBoxTypes[] = {
    &OVImpositionSettings::cropBoxType, &OVImpositionSettings::bleedBoxType, &OVImpositionSettings::trimBoxType,
    &OVImpositionSettings::artBoxType};
inline constexpr QRectF OVImpositionSettings::*OVImpositionBoxBounds[] = {
    &OVImpositionSettings::cropBoxBounds, &OVImpositionSettings::bleedBoxBounds, &OVImpositionSettings::trimBoxBounds,
    &OVImpositionSettings::artBoxBounds};
inline constexpr int OVImpositionManualBox = 2;
