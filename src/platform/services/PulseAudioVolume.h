#pragma once

#include "platform/services/SystemVolume.h"

// The default sink's volume on a PulseAudio server, PipeWire's included.
// Each call connects, asks and disconnects: volume steps are seconds apart,
// and a server that went away in between is simply not found.
class PulseAudioVolume final : public SystemVolume {
public:
    std::optional<double> volume() override;
    bool setVolume(double volume) override;
};
