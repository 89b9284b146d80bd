#pragma once

#include <optional>

// The volume of the desktop's default sound output, from 0 (muted) to 1.
class SystemVolume {
public:
    virtual ~SystemVolume() = default;

    // Nothing when no sound server answers.
    virtual std::optional<double> volume() = 0;
    // Sets the volume; 0 also mutes the output, anything else unmutes it.
    virtual bool setVolume(double volume) = 0;

    // The desktop's sound server (PulseAudio, or PipeWire's Pulse server).
    static SystemVolume &soundServer();
};

// Reads the volume, changes it by delta within 0…1 and reads it again: true
// when it differs from before. Without a sound server nothing changes.
bool changeSystemVolumeBy(SystemVolume &volume, double delta);
