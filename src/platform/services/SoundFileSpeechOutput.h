#pragma once

#include "SpeechOutput.h"

#include <QString>

#include <memory>

typedef struct sf_private_tag SNDFILE;

// Writes speech into a sound file: WAV when the path ends in ".wav", AIFF
// otherwise, 16-bit PCM. The samples go into a file beside path that
// replaces it only once the speech is complete, so a stopped or failed
// rendering leaves no partial file and an older file as it was.
class SoundFileSpeechOutput : public SpeechOutput
{
public:
    // Null, with the reason in *errorMessage, when the file cannot be made.
    static std::unique_ptr<SoundFileSpeechOutput> create(const QString &path, int rate,
                                                         QString *errorMessage = nullptr);
    ~SoundFileSpeechOutput() override;

    bool write(const short *samples, std::size_t count) override;
    bool close(bool complete) override;

private:
    SoundFileSpeechOutput(SNDFILE *file, QString partPath, QString path);

    SNDFILE *m_file;
    QString m_partPath;
    QString m_path;
};
