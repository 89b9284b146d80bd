#pragma once

#include <QByteArray>
#include <QString>

// Converts word-processing documents (RTF, Word, OpenDocument) that Qt cannot
// read by running LibreOffice headless as a child process. Each conversion
// gets a private LibreOffice profile in a temporary folder, so it neither
// touches the user's LibreOffice settings nor hands the job to a LibreOffice
// the user has open; a conversion that runs past the time-out is killed with
// every process it started.
class OVOfficeConverter
{
public:
    struct Result
    {
        QByteArray output;   // the converted file's bytes; empty on failure
        QString errorString; // why it failed, in the user's words
        bool succeeded() const { return errorString.isEmpty(); }
    };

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

private:
    int m_timeoutMs;
};
