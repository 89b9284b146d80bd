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
};
