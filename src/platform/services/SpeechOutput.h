#pragma once

#include <cstddef>

// Where synthesized speech goes: the sound device or a sound file. Samples
// are signed 16-bit mono at the synthesizer's rate. Used on the speech
// engine's thread only.
class SpeechOutput
{
public:
    virtual ~SpeechOutput() = default;

    // False when the samples could not be taken: the speech stops.
    virtual bool write(const short *samples, std::size_t count) = 0;
    // The speech ended: whole when complete, else stopped or failed.
    // Answers whether the output was completed.
    virtual bool close(bool complete) = 0;
};
