/*
 * Writes speech samples through libsndfile into a temporary file beside the target path. create
 * makes and opens that file, write appends to it, and close(true) renames it over the target.
 * close(false), or destruction without a close, deletes it. After close there is no open file, so
 * write must not be called again.
 */
#include "SoundFileSpeechOutput.h"

#include "platform/services/SharedLibrary.h"

#include <QFile>
#include <QTemporaryFile>

#include <sndfile.h>

#include <cstdio>

namespace {

// libsndfile's functions, opened when speech is first written to a file.
struct SoundFile {
    decltype(&sf_open) open = nullptr;
    decltype(&sf_strerror) strerror = nullptr;
    decltype(&sf_write_short) writeShort = nullptr;
    decltype(&sf_close) close = nullptr;

    bool resolve(SharedLibrary &library)
    {
        return library.resolve(open, "sf_open") && library.resolve(strerror, "sf_strerror")
               && library.resolve(writeShort, "sf_write_short") && library.resolve(close, "sf_close");
    }
};

// Null, with why in *errorMessage, when the library is missing.
const SoundFile *soundFile(QString *errorMessage)
{
    return SharedLibrary::functions<SoundFile>("libsndfile.so.1", errorMessage);
}

} // namespace

std::unique_ptr<SoundFileSpeechOutput> SoundFileSpeechOutput::create(const QString &path, int rate,
                                                                     QString *errorMessage)
{
    const SoundFile *library = soundFile(errorMessage);
    if (!library)
        return nullptr;
    // In the same folder as the target, so the rename in close stays within one file system and
    // replaces an older file in one step.
    QTemporaryFile part(path + QStringLiteral(".XXXXXX"));
    // part is destroyed when create returns, but its file has to stay.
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
    SNDFILE *file = library->open(QFile::encodeName(partPath).constData(), SFM_WRITE, &info);
    if (!file) {
        // Without a handle, sf_strerror describes the open that just failed.
        if (errorMessage)
            *errorMessage = QString::fromLocal8Bit(library->strerror(nullptr));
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
    // m_file is null once close has run, so a file is not closed twice.
    if (m_file)
        close(false);
}

bool SoundFileSpeechOutput::write(const short *samples, std::size_t count)
{
    // create succeeded only with the library resolved, so the table is not null here. Taking fewer
    // samples than offered counts as failure.
    return soundFile(nullptr)->writeShort(m_file, samples, sf_count_t(count)) == sf_count_t(count);
}

bool SoundFileSpeechOutput::close(bool complete)
{
    const bool closed = soundFile(nullptr)->close(m_file) == 0;
    m_file = nullptr;
    // Only a complete file that also closed without error is renamed. In every other case, a
    // failed rename included, the temporary file is removed and the target stays as it was.
    const bool kept = complete && closed
                      && std::rename(QFile::encodeName(m_partPath).constData(),
                                     QFile::encodeName(m_path).constData())
                             == 0;
    if (!kept)
        QFile::remove(m_partPath);
    return kept;
}
