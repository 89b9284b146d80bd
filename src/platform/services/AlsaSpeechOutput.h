#pragma once

#include "SpeechOutput.h"

#include <QString>

#include <memory>

typedef struct _snd_pcm snd_pcm_t;

// Plays speech on ALSA's default device.
class AlsaSpeechOutput : public SpeechOutput
{
public:
    // The default device opened for playback at rate; null, with the reason
    // in *errorMessage, when there is none to play on.
    static std::unique_ptr<AlsaSpeechOutput> open(int rate, QString *errorMessage = nullptr);
    ~AlsaSpeechOutput() override;

    bool write(const short *samples, std::size_t count) override;
    bool close(bool complete) override;

private:
    explicit AlsaSpeechOutput(snd_pcm_t *pcm) : m_pcm(pcm) {}

    snd_pcm_t *m_pcm;
};
