#pragma once

#include <QMetaType>
#include <QString>

// How an import, interleave, overlay or annotation merge ended. The document
// changes only when something went in; a cancelled run changes nothing.
struct OVImportResult
{
    // Pages or objects that went into the document.
    int insertedCount = 0;
    bool cancelled = false;
    // What went wrong, in the user's words: the files that could not be
    // used and why, or why nothing could be done. Empty when all went well.
    QString errorMessage;

    bool changedDocument() const { return insertedCount > 0; }
};

Q_DECLARE_METATYPE(OVImportResult)
