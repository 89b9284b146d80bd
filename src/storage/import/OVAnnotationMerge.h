#pragma once

#include "storage/import/OVImportTask.h"

#include <QCoreApplication>

class DocumentParts;

// Merging the annotations of other PDFs, as reviewers' copies of the
// document: page k of each file gives copies of its annotations to page k of
// the document, the copies owing nothing to the file they came from; links
// to a page of the file go to the document's page of the same index. One
// undo step, "Merge annotations", takes them all away.
class OVAnnotationMerge
{
    Q_DECLARE_TR_FUNCTIONS(OVAnnotationMerge)
public:
    // The task's result counts the annotations added.
    static std::unique_ptr<OVImportTask> mergeAnnotations(DocumentParts &document, const UserDefaults &defaults,
                                                          const QStringList &files,
                                                          const OVImportOptions &options = {});
};
