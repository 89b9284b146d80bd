#pragma once

#include "app/PlatformFacilities.h"

// Linux desktops share no media browser between applications, and software
// comes and updates through the distribution's packages.
class LinuxPlatformFacilities final : public PlatformFacilities
{
public:
    bool isAvailable(PlatformFacility) const override { return false; }
};
