#pragma once

#include <QString>

// How an import into a document ended: nothing changed when errorMessage,
// in the user's words, says why.
struct DataImportResult
{
    QString errorMessage;

    bool succeeded() const { return errorMessage.isEmpty(); }
};
