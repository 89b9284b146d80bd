#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QProcess;

// Converts word-processing documents (RTF, Word, OpenDocument) that Qt cannot
// read by running LibreOffice headless as a child process. Each conversion
// gets a private LibreOffice profile in a temporary folder, so it neither
// touches the user's LibreOffice settings nor hands the job to a LibreOffice
// the user has open; a conversion that runs past the time-out, or that the
// caller no longer wants, is killed with every process it started, and its
// temporary files go with it.
class OVOfficeConverter
{
public:
    struct Result
    {
        QByteArray output;   // the converted file's bytes; empty on failure
        QString errorString; // why it failed, in the user's words
        bool cancelled = false; // stopped because it was no longer wanted
        bool succeeded() const { return !cancelled && errorString.isEmpty(); }
    };

    // Asked every few hundredths of a second while LibreOffice runs;
    // answering false stops the conversion.
    using StillWanted = std::function<bool()>;

    static constexpr int defaultTimeoutMs = 120000;

    explicit OVOfficeConverter(int timeoutMs = defaultTimeoutMs);

    // The LibreOffice program, or an empty string when it is not installed.
    static QString executable();

    // Converts the file at path as LibreOffice's --convert-to argument says:
    // the output's extension, optionally followed by ":" and the export
    // filter with its options ("pdf", "odt", "html:HTML (StarWriter):EmbedImages").
    // Messages name the document as documentName, the file's name if empty
    // (a document stored as a folder names the folder, not the file inside).
    Result convert(const QString &path, const QString &targetFormat, const QString &documentName = {}) const;

    void setStillWanted(StillWanted stillWanted) { m_stillWanted = std::move(stillWanted); }

private:
    enum class Wait { Finished, TimedOut, Cancelled };
    Wait waitForFinished(QProcess &process) const;

    int m_timeoutMs;
    StillWanted m_stillWanted;
};
