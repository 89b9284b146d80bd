#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QThread;
class SpeechOutput;
struct SpeechEngine;

// Speaks text with espeak-ng, aloud on the default sound device or into a
// sound file. The engine is one per process: it is set up once, on a thread
// of its own, at 22 050 samples a second, mono. It speaks one text at a
// time, so reading aloud and rendering to a file exclude each other.
//
// Lives on the main thread; its signals come there.
class SpeechSynthesizer : public QObject
{
    Q_OBJECT
public:
    static constexpr int sampleRate = 22050;

    // The process's synthesizer.
    static SpeechSynthesizer &shared();
    ~SpeechSynthesizer() override;

    // Starts reading text aloud. False, with the reason in *errorMessage,
    // when no sound device can play it or speech is under way.
    bool startSpeaking(const QString &text, QString *errorMessage = nullptr);
    // Starts rendering text into the sound file at path: WAV when it ends in
    // ".wav", AIFF otherwise. The file appears once it is complete. False,
    // with the reason in *errorMessage, when it cannot be made or speech is
    // under way.
    bool startSpeakingToFile(const QString &text, const QString &path, QString *errorMessage = nullptr);
    // Ends the speech under way; it reports its end as not finished.
    void stopSpeaking();
    bool isSpeaking() const { return m_speaking; }
    bool isRenderingToFile() const { return m_speaking && m_toFile; }

signals:
    // The speech started last ended: finished when it was spoken (or its
    // file written) whole, not when it was stopped or failed.
    void didFinishSpeaking(bool finished);

private:
    SpeechSynthesizer();
    bool start(const QString &text, std::unique_ptr<SpeechOutput> output, bool toFile);
    void ended(bool finished);

    std::unique_ptr<SpeechEngine> m_engine;
    QThread *m_thread;
    // Lives on m_thread: the work queued to it runs there.
    QObject *m_onEngineThread;
    bool m_speaking = false;
    bool m_toFile = false;
};
