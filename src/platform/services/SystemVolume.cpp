/*
 * Gives access to one shared sound-server volume and moves a volume by a step.
 */
#include "platform/services/SystemVolume.h"

#include "platform/services/PulseAudioVolume.h"

#include <algorithm>

SystemVolume &SystemVolume::soundServer()
{
    static PulseAudioVolume server;
    return server;
}

bool changeSystemVolumeBy(SystemVolume &volume, double delta)
{
    const std::optional<double> before = volume.volume();
    if (!before)
        return false;
    // From 0.95 a delta of 0.1 stops at 1.0, a change; from 1.0 it asks for 1.0 again.
    volume.setVolume(std::clamp(*before + delta, 0.0, 1.0));
    const std::optional<double> after = volume.volume();
    return after && *after != *before;
}
