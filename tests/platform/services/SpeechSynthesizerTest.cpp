/*
 * Renders speech to files through the one shared synthesizer and checks the sound files and the
 * end signal. Since the tests share that object, each sets up its spy before starting a speech and
 * waits for the end before it returns; otherwise the next start would meet a speech still running.
 * The signal's first argument tells a completed speech (true) from a stopped one (false).
 */
#include "platform/services/SpeechSynthesizer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// The defaults stand for a file that could not be opened.
struct SoundFile {
    bool readable = false;
    sf_count_t frames = 0;
    int rate = 0;
    int channels = 0;
    int majorFormat = 0;
};

SoundFile readSoundFile(const QString &path)
{
    // libsndfile wants the format field zero when a file is opened for reading, hence the braces.
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return {};
    sf_close(file);
    // The mask drops the sample encoding and byte order and leaves the container type, such as
    // SF_FORMAT_WAV.
    return {true, info.frames, info.samplerate, info.channels, info.format & SF_FORMAT_TYPEMASK};
}

// Text that takes the engine seconds to speak, so that a stop comes first.
QString longText()
{
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("We the people of the United States, in order to form a more perfect union. ");
    return text;
}

// Waits for the end of the speech started last, and tells how it ended.
bool waitForEnd(QSignalSpy &ended)
{
    // QSignalSpy::wait only notices a signal emitted while it waits, so the end has to arrive
    // through the event loop, after the call that caused it has returned. Taking the entry out
    // leaves the spy empty for the next speech.
    EXPECT_TRUE(ended.wait(60000));
    return !ended.isEmpty() && ended.takeFirst().at(0).toBool();
}

} // namespace

TEST(SpeechSynthesizer, RendersTextIntoAIFFOrWAVByExtension)
{
    QTemporaryDir dir;
    SpeechSynthesizer &synthesizer = SpeechSynthesizer::shared();
    QSignalSpy ended(&synthesizer, &SpeechSynthesizer::didFinishSpeaking);
    // The upper-case extension shows that case does not matter.
    for (const auto &[name, format] : {std::pair{"speech.aiff", SF_FORMAT_AIFF}, std::pair{"Speech.WAV", SF_FORMAT_WAV}}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(synthesizer.startSpeakingToFile(QStringLiteral("Four score and seven years ago."), path));
        EXPECT_TRUE(synthesizer.isRenderingToFile());
        EXPECT_TRUE(waitForEnd(ended)) << name;
        EXPECT_FALSE(synthesizer.isSpeaking());
        const SoundFile sound = readSoundFile(path);
        ASSERT_TRUE(sound.readable) << name;
        EXPECT_GT(sound.frames, 0) << name;
        EXPECT_EQ(sound.rate, 22050) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        EXPECT_EQ(sound.majorFormat, format) << name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no partial files left";
}

TEST(SpeechSynthesizer, OneSpeechAtATimeAndStoppedRenderingLeavesNoFile)
{
    QTemporaryDir dir;
    SpeechSynthesizer &synthesizer = SpeechSynthesizer::shared();
    QSignalSpy ended(&synthesizer, &SpeechSynthesizer::didFinishSpeaking);
    const QString path = dir.filePath(QStringLiteral("long.aiff"));
    ASSERT_TRUE(synthesizer.startSpeakingToFile(longText(), path));

    QString why;
    // While the long text is being rendered, both a second file and speech aloud are turned down,
    // and the first rendering goes on.
    EXPECT_FALSE(synthesizer.startSpeakingToFile(QStringLiteral("Other."), dir.filePath(QStringLiteral("b.wav")), &why));
    EXPECT_FALSE(synthesizer.startSpeaking(QStringLiteral("Other."), &why));
    EXPECT_FALSE(why.isEmpty());

    synthesizer.stopSpeaking();
    EXPECT_FALSE(waitForEnd(ended));
    EXPECT_FALSE(synthesizer.isSpeaking());
    // Covers the stopped long.aiff as well as b.wav, whose request was refused.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(SpeechSynthesizer, UnwritableFileIsRefusedAtOnceAndKeepsAnOlderFile)
{
    QTemporaryDir dir;
    SpeechSynthesizer &synthesizer = SpeechSynthesizer::shared();
    QString why;
    // The folder does not exist, so the refusal comes as the return value and no end signal is
    // waited for.
    EXPECT_FALSE(synthesizer.startSpeakingToFile(QStringLiteral("Hello."), dir.filePath(QStringLiteral("no/such/x.aiff")), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(synthesizer.isSpeaking());

    // A stopped rendering over an existing file leaves that file as it was.
    const QString path = dir.filePath(QStringLiteral("old.wav"));
    {
        // The block closes the file, so its five bytes are written out before the rendering
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    QSignalSpy ended(&synthesizer, &SpeechSynthesizer::didFinishSpeaking);
    ASSERT_TRUE(synthesizer.startSpeakingToFile(longText(), path));
    synthesizer.stopSpeaking();
    EXPECT_FALSE(waitForEnd(ended));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older"));
}
