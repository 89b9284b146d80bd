#include "SoundFileSpeechOutput.h"

#include <QFile>
#include <QTemporaryFile>

#include <sndfile.h>

#include <cstdio>

std::unique_ptr<SoundFileSpeechOutput> SoundFileSpeechOutput::create(const QString &path, int rate,
                                                                     QString *errorMessage)
{
    QTemporaryFile part(path + QStringLiteral(".XXXXXX"));
    part.setAutoRemove(false);
    if (!part.open()) {
        if (errorMessage)
            *errorMessage = part.errorString();
        return nullptr;
    }
    // A temporary file is private to its owner; the sound file is not.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    const QString partPath = part.fileName();
    part.close();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    const bool wav = path.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive);
    info.format = (wav ? SF_FORMAT_WAV : SF_FORMAT_AIFF) | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(partPath).constData(), SFM_WRITE, &info);
    if (!file) {
        if (errorMessage)
            *errorMessage = QString::fromLocal8Bit(sf_strerror(nullptr));
        QFile::remove(partPath);
        return nullptr;
    }
    return std::unique_ptr<SoundFileSpeechOutput>(new SoundFileSpeechOutput(file, partPath, path));
}

SoundFileSpeechOutput::SoundFileSpeechOutput(SNDFILE *file, QString partPath, QString path)
    : m_file(file), m_partPath(std::move(partPath)), m_path(std::move(path))
{
}

SoundFileSpeechOutput::~SoundFileSpeechOutput()
{
    if (m_file)
        close(false);
}

bool SoundFileSpeechOutput::write(const short *samples, std::size_t count)
{
    return sf_write_short(m_file, samples, sf_count_t(count)) == sf_count_t(count);
}

bool SoundFileSpeechOutput::close(bool complete)
{
    const bool closed = sf_close(m_file) == 0;
    m_file = nullptr;
    const bool kept = complete && closed
                      && std::rename(QFile::encodeName(m_partPath).constData(),
                                     QFile::encodeName(m_path).constData())
                             == 0;
    if (!kept)
        QFile::remove(m_partPath);
    return kept;
}
