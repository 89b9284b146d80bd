/*
 * Joins the pages and outline items of all the files read into one list each, then inserts the
 * pages as a single block and merges the outlines at the same place, within one undo step. The
 * work sits in a function that the task holds until the files are read.
 */
#include "storage/import/OVFileImport.h"

#include "document/DocumentParts.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "model/pages/OVPDFPage.h"
#include "storage/import/OVOutlineMerge.h"
#include "storage/import/OVPageBlockInsertion.h"

#include <algorithm>

std::unique_ptr<OVImportTask> OVFileImport::importFiles(DocumentParts &document, const UserDefaults &defaults,
                                                        const QStringList &files, int startIndex,
                                                        const OVImportOptions &options)
{
    DocumentParts *target = &document;
    auto change = [target, startIndex](const QList<std::shared_ptr<OVImportedFile>> &read) {
        DocumentParts &document = *target;
        OVNamedUndoStep step(document.undoManager(),
                             read.size() == 1 ? tr("Import document") : tr("Import documents"));
        // Clamped when the change runs, against the page count of that moment: with 10 pages, 12
        // becomes 10, which appends, and -1 becomes 0.
        const int start = std::clamp(startIndex, 0, document.pages().countOfPages());
        QList<std::shared_ptr<OVPDFPage>> pages;
        QList<std::shared_ptr<PDFOutline>> outlineItems;
        for (const auto &file : read) {
            pages += file->pages;
            outlineItems += file->outlineItems;
        }
        OVInsertPagesAtIndex(document, document, pages, start);
        // Start and page count describe the block just inserted, so this has to follow the
        // insertion with the same values.
        OVMergeOutlineItems(document, document.outlineCommands(), outlineItems, start, int(pages.size()));
        OVImportResult result;
        result.insertedCount = int(pages.size());
        return result;
    };
    return std::make_unique<OVImportTask>(document, document, document, defaults, files, options, std::move(change));
}
