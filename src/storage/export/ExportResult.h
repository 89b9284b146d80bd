#pragma once

#include <QString>
#include <QStringList>

// How an export ended: the files it wrote, completely, and why it stopped
// when it did not finish (an error in the user's words, or a cancel).
struct ExportResult
{
    QStringList writtenFiles;
    QString errorMessage;
    bool cancelled = false;

    bool succeeded() const { return errorMessage.isEmpty() && !cancelled; }

    // Ends an export of several files at the one that could not be written:
    // the message is error, followed by the names of the files written
    // before, which stay.
    void stopAt(const QString &error);
};
