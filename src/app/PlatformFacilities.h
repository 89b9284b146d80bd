#pragma once

#include "app/PlatformFacility.h"

// Which facilities the desktop the application runs on offers.
class PlatformFacilities
{
public:
    virtual ~PlatformFacilities() = default;
    virtual bool isAvailable(PlatformFacility facility) const = 0;
};
