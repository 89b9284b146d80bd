/*
 * Speaks text with espeak-ng on a thread of its own. startSpeaking and startSpeakingToFile check
 * that no speech is under way and that the library loads, open an output and hand it to start,
 * which queues one job to m_onEngineThread. During that job espeak-ng passes its samples to
 * receiveSamples; afterwards the job closes the output and queues ended back to the synthesizer's
 * thread. The engine's fields belong to the speech thread, apart from the atomic stopping, which
 * the other side sets.
 */
#include "SpeechSynthesizer.h"

#include "AlsaSpeechOutput.h"
#include "SoundFileSpeechOutput.h"
#include "platform/services/SharedLibrary.h"

#include <QThread>

#include <espeak-ng/speak_lib.h>

#include <atomic>

// The engine's state, read by espeak-ng's callback on the engine's thread.
struct SpeechEngine {
    // Set at the first attempt, even a failed one, so setup is not repeated; available tells how
    // it went.
    bool initialised = false;
    bool available = false;
    std::atomic<bool> stopping{false};
    SpeechOutput *output = nullptr;
    bool outputFailed = false;
};

namespace {

// Lets receiveSamples, which is handed no pointer of ours, find the engine. It is set before each
// synth call.
SpeechEngine *runningEngine = nullptr;

// espeak-ng's functions, opened when speech is first asked for.
struct Espeak {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_Synth) synth = nullptr;

    bool resolve(SharedLibrary &library)
    {
        return library.resolve(initialize, "espeak_Initialize")
               && library.resolve(setSynthCallback, "espeak_SetSynthCallback")
               && library.resolve(setVoiceByName, "espeak_SetVoiceByName") && library.resolve(synth, "espeak_Synth");
    }
};

// Null, with why in *errorMessage, when the library is missing.
const Espeak *espeak(QString *errorMessage)
{
    return SharedLibrary::functions<Espeak>("libespeak-ng.so.1", errorMessage);
}

// Returning 1 makes espeak-ng abandon the text, 0 lets it go on. samples can be null, and then
// there is nothing to write.
int receiveSamples(short *samples, int count, espeak_EVENT *)
{
    SpeechEngine &engine = *runningEngine;
    if (engine.stopping.load())
        return 1;
    if (samples && count > 0 && !engine.output->write(samples, std::size_t(count))) {
        engine.outputFailed = true;
        return 1;
    }
    return 0;
}

} // namespace

SpeechSynthesizer &SpeechSynthesizer::shared()
{
    // Allocated and not deleted, so leaving the process does not run the destructor and wait for
    // the thread.
    static SpeechSynthesizer *synthesizer = new SpeechSynthesizer;
    return *synthesizer;
}

SpeechSynthesizer::SpeechSynthesizer()
    : m_engine(std::make_unique<SpeechEngine>()), m_thread(new QThread), m_onEngineThread(new QObject)
{
    m_thread->setObjectName(QStringLiteral("speech"));
    m_onEngineThread->moveToThread(m_thread);
    m_thread->start();
}

SpeechSynthesizer::~SpeechSynthesizer()
{
    // The flag makes a running synth call return early. quit then ends the event loop, and the
    // objects are deleted only once the thread has stopped.
    stopSpeaking();
    m_thread->quit();
    m_thread->wait();
    delete m_onEngineThread;
    delete m_thread;
}

bool SpeechSynthesizer::startSpeaking(const QString &text, QString *errorMessage)
{
    if (m_speaking) {
        if (errorMessage)
            *errorMessage = tr("Speech is already under way.");
        return false;
    }
    // Loads the library before an output is opened, and lets the job in start use espeak(nullptr)
    // without a null check.
    if (!espeak(errorMessage))
        return false;
    QString reason;
    std::unique_ptr<AlsaSpeechOutput> output = AlsaSpeechOutput::open(sampleRate, &reason);
    if (!output) {
        if (errorMessage)
            *errorMessage = tr("Speech cannot be played: no sound device is available (%1).").arg(reason);
        return false;
    }
    return start(text, std::move(output), false);
}

bool SpeechSynthesizer::startSpeakingToFile(const QString &text, const QString &path, QString *errorMessage)
{
    if (m_speaking) {
        if (errorMessage)
            *errorMessage = tr("Speech is already under way.");
        return false;
    }
    if (!espeak(errorMessage))
        return false;
    std::unique_ptr<SoundFileSpeechOutput> output = SoundFileSpeechOutput::create(path, sampleRate, errorMessage);
    if (!output)
        return false;
    return start(text, std::move(output), true);
}

bool SpeechSynthesizer::start(const QString &text, std::unique_ptr<SpeechOutput> output, bool toFile)
{
    m_speaking = true;
    m_toFile = toFile;
    // Reset before the job is queued, so a stop that comes while the job still waits is not lost.
    m_engine->stopping.store(false);
    const QByteArray utf8 = text.toUtf8();
    SpeechEngine *engine = m_engine.get();
    QMetaObject::invokeMethod(
        m_onEngineThread,
        [this, engine, utf8, output = std::shared_ptr<SpeechOutput>(std::move(output))] {
            const Espeak &library = *espeak(nullptr);
            if (!engine->initialised) {
                engine->initialised = true;
                // In synchronous mode synth returns only after receiveSamples has had the last
                // samples. The result is the sample rate, or negative on failure.
                engine->available = library.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0) > 0;
                if (engine->available) {
                    library.setSynthCallback(receiveSamples);
                    library.setVoiceByName("en");
                }
            }
            bool finished = false;
            if (engine->available) {
                engine->output = output.get();
                engine->outputFailed = false;
                runningEngine = engine;
                // The size includes the terminating zero: a text of 2 bytes is passed as 3.
                const espeak_ERROR status = library.synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0,
                                                         POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
                finished = status == EE_OK && !engine->stopping.load() && !engine->outputFailed;
                engine->output = nullptr;
            }
            // Closing can still fail, as when a sound file cannot be renamed, so its answer
            // replaces finished.
            finished = output->close(finished);
            QMetaObject::invokeMethod(this, [this, finished] { ended(finished); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

void SpeechSynthesizer::ended(bool finished)
{
    // Cleared before the signal, so that a slot can start the next speech at once.
    m_speaking = false;
    m_toFile = false;
    emit didFinishSpeaking(finished);
}

void SpeechSynthesizer::stopSpeaking()
{
    if (m_speaking)
        m_engine->stopping.store(true);
}

#include "moc_SpeechSynthesizer.cpp"
