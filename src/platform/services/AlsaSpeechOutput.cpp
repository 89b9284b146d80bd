#include "AlsaSpeechOutput.h"

#include <alsa/asoundlib.h>

std::unique_ptr<AlsaSpeechOutput> AlsaSpeechOutput::open(int rate, QString *errorMessage)
{
    snd_pcm_t *pcm = nullptr;
    // Not blocking while opening: a busy device answers at once.
    int status = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (status == 0)
        status = snd_pcm_nonblock(pcm, 0);
    if (status == 0)
        status = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, unsigned(rate), 1,
                                    500000);
    if (status < 0) {
        if (pcm)
            snd_pcm_close(pcm);
        if (errorMessage)
            *errorMessage = QString::fromLocal8Bit(snd_strerror(status));
        return nullptr;
    }
    return std::unique_ptr<AlsaSpeechOutput>(new AlsaSpeechOutput(pcm));
}

AlsaSpeechOutput::~AlsaSpeechOutput()
{
    if (m_pcm)
        snd_pcm_close(m_pcm);
}

bool AlsaSpeechOutput::write(const short *samples, std::size_t count)
{
    while (count > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, samples, count);
        if (written < 0)
            written = snd_pcm_recover(m_pcm, int(written), 1);
        if (written < 0)
            return false;
        samples += written;
        count -= std::size_t(written);
    }
    return true;
}

bool AlsaSpeechOutput::close(bool complete)
{
    if (complete)
        snd_pcm_drain(m_pcm);
    else
        snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
    return complete;
}
