/*
 * Plays 16-bit mono samples through libasound, whose functions are looked up at run time. open
 * prepares the device, write feeds it in blocking mode, and close either plays out or discards
 * what is queued. The later methods use the function table without a null check, because an object
 * exists only after open has obtained it.
 */
#include "AlsaSpeechOutput.h"

#include "platform/services/SharedLibrary.h"

#include <alsa/asoundlib.h>

namespace {

// libasound's functions, opened when speech first plays.
struct Alsa {
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_nonblock) nonblock = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
    decltype(&snd_strerror) strerror = nullptr;

    // The lookup stops at the first missing name, so the table is usable only when this returns
    // true.
    bool resolve(SharedLibrary &library)
    {
        return library.resolve(open, "snd_pcm_open") && library.resolve(nonblock, "snd_pcm_nonblock")
               && library.resolve(setParams, "snd_pcm_set_params") && library.resolve(writei, "snd_pcm_writei")
               && library.resolve(recover, "snd_pcm_recover") && library.resolve(drain, "snd_pcm_drain")
               && library.resolve(drop, "snd_pcm_drop") && library.resolve(close, "snd_pcm_close")
               && library.resolve(strerror, "snd_strerror");
    }
};

// Null, with why in *errorMessage, when the library is missing.
const Alsa *alsa(QString *errorMessage)
{
    return SharedLibrary::functions<Alsa>("libasound.so.2", errorMessage);
}

} // namespace

std::unique_ptr<AlsaSpeechOutput> AlsaSpeechOutput::open(int rate, QString *errorMessage)
{
    const Alsa *sound = alsa(errorMessage);
    if (!sound)
        return nullptr;
    snd_pcm_t *pcm = nullptr;
    // Not blocking while opening: a busy device answers at once.
    int status = sound->open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    // Back to blocking mode, so that write waits for room in the buffer instead of failing when it
    // is full.
    if (status == 0)
        status = sound->nonblock(pcm, 0);
    // One channel, with ALSA allowed to resample if the device lacks the rate, and a latency of
    // 500000 microseconds: at 24000 samples a second, about 12000 samples.
    if (status == 0)
        status = sound->setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, unsigned(rate), 1,
                                    500000);
    if (status < 0) {
        // pcm is still null when the opening itself failed; after a later failure the device must
        // be released here.
        if (pcm)
            sound->close(pcm);
        if (errorMessage)
            *errorMessage = QString::fromLocal8Bit(sound->strerror(status));
        return nullptr;
    }
    return std::unique_ptr<AlsaSpeechOutput>(new AlsaSpeechOutput(pcm));
}

AlsaSpeechOutput::~AlsaSpeechOutput()
{
    if (m_pcm)
        alsa(nullptr)->close(m_pcm);
}

bool AlsaSpeechOutput::write(const short *samples, std::size_t count)
{
    while (count > 0) {
        snd_pcm_sframes_t written = alsa(nullptr)->writei(m_pcm, samples, count);
        // Recovering from an underrun or an interrupted call answers 0, so the loop offers the
        // same samples again. Other errors stay negative and end the write.
        if (written < 0)
            written = alsa(nullptr)->recover(m_pcm, int(written), 1);
        if (written < 0)
            return false;
        // With one channel a frame is one sample: if 600 of 1000 are taken, 400 remain for the
        // next round.
        samples += written;
        count -= std::size_t(written);
    }
    return true;
}

// Draining waits until the queued samples have played; dropping discards them at once. The handle
// is gone afterwards, so neither write nor close may follow.
bool AlsaSpeechOutput::close(bool complete)
{
    const Alsa *sound = alsa(nullptr);
    if (complete)
        sound->drain(m_pcm);
    else
        sound->drop(m_pcm);
    sound->close(m_pcm);
    // Keeps the destructor from closing the device a second time.
    m_pcm = nullptr;
    return complete;
}
