#pragma once

#include "storage/import/OVImportTask.h"

#include <QCoreApplication>

class DocumentParts;

// Interleaving files with a document: the pages of each PDF or package go
// among the document's pages in groups (OVInterleaveOrder), the first file at
// the selected pages, each later one from the first of them on; an image goes
// in whole at the start index. One undo step, "Interleave document" or
// "Interleave documents", takes it all back.
class OVFileInterleave
{
    Q_DECLARE_TR_FUNCTIONS(OVFileInterleave)
public:
    // groupSize is the number of source pages at each position (1 when less).
    static std::unique_ptr<OVImportTask> interleaveFiles(DocumentParts &document, const UserDefaults &defaults,
                                                         const QStringList &files, int startIndex,
                                                         const QList<int> &selection, int groupSize,
                                                         const OVImportOptions &options = {});
    // Scripts' interleave by frequency (OVFrequencyInterleaveOrder), from
    // startIndex for every file.
    static std::unique_ptr<OVImportTask>
    interleaveFilesWithFrequency(DocumentParts &document, const UserDefaults &defaults, const QStringList &files,
                                 int startIndex, int frequency, const OVImportOptions &options = {});
};
