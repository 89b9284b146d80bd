#pragma once

#include "storage/import/OVImportTask.h"

#include <QCoreApplication>

class DocumentParts;

// Overlaying a PDF, or a package by its pages, onto a document: each of its
// pages lies on the document page of the same index as a placed page the
// size of its media box; pages either side has alone get nothing. One undo
// step, "Overlay document", takes the placed pages away.
class OVFileOverlay
{
    Q_DECLARE_TR_FUNCTIONS(OVFileOverlay)
public:
    // With "UnrotateObjectsWhenAdded" set, each placed page is turned back
    // by the rotation of its page, so it shows upright as it does there.
    static std::unique_ptr<OVImportTask> overlayFile(DocumentParts &document, const UserDefaults &defaults,
                                                     const QString &file, const OVImportOptions &options = {});
};
