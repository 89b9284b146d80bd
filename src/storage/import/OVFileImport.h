#pragma once

#include "storage/import/OVImportTask.h"

#include <QCoreApplication>

class DocumentParts;

// Importing files into a document: PDFs, packages, images and texts, their
// pages inserted as a block at a page index in the order of the files (a
// folder gives its files in natural order), and their outlines merged where
// the pages went. One undo step, "Import document" or "Import documents",
// takes the whole import back.
class OVFileImport
{
    Q_DECLARE_TR_FUNCTIONS(OVFileImport)
public:
    // The import of files at startIndex (clamped to the page list), to be
    // started or run; the task's result counts the pages inserted.
    static std::unique_ptr<OVImportTask> importFiles(DocumentParts &document, const UserDefaults &defaults,
                                                     const QStringList &files, int startIndex,
                                                     const OVImportOptions &options = {});
};
