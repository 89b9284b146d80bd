/*
 * Mixes the pages of imported files with the document's own, by selected positions or by a
 * frequency. Both entry points build a task whose change function goes through the files in turn:
 * insertImage takes an image whole, and for other files an order is worked out and interleave
 * carries it out. Each order is made from the page count of that moment, so a later file is laid
 * among the pages that earlier ones brought. The undo step is opened before the first insertion
 * and covers them all.
 */
#include "storage/import/OVFileInterleave.h"

#include "document/DocumentParts.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFOutline.h"
#include "storage/OVDocumentInputKind.h"
#include "storage/import/OVInterleaveOrder.h"
#include "storage/import/OVOutlineMerge.h"
#include "storage/import/OVPageBlockInsertion.h"

#include <algorithm>

namespace {

// Puts the file's pages where order says; returns the number inserted.
int interleave(DocumentParts &document, const OVImportedFile &file, const QList<OVInterleaveEntry> &order)
{
    // Pairs of a position in the merged order and the page that goes there. For the order document
    // 0, source 0, document 1, source 1, the pairs are 1 with source 0 and 3 with source 1; the
    // document's own entries need no insertion but still count as positions.
    QList<std::pair<int, std::shared_ptr<OVPDFPage>>> places;
    for (int place = 0; place < order.size(); ++place) {
        if (order[place].fromSource)
            places.append({place, file.pages[order[place].index]});
    }
    OVInsertPageBlock(document, document, places);
    // The source's outline serves only a document that has none of its own.
    const std::shared_ptr<PDFOutline> root = document.masterPDFDocument().outlineRoot();
    // Checked anew for each file, so once one file's outline items have been merged, those of
    // later files are left out. The pages are spread out rather than in one block, so the call
    // names the end of the page list and a page count of 0.
    if (!root || root->numberOfChildren() == 0)
        OVMergeOutlineItems(document, document.outlineCommands(), file.outlineItems, document.pages().countOfPages(),
                            0);
    // Counts the whole file, which relies on the order placing each source page once.
    return int(file.pages.size());
}

// An image goes in whole at the start index; true when file was one.
bool insertImage(DocumentParts &document, const OVImportedFile &file, int startIndex, OVImportResult &result)
{
    // False leaves the document and the result untouched, so the caller can go on to interleave
    // the file.
    if (OVDocumentInputKindOfFile(file.path) != OVDocumentInputKind::Image)
        return false;
    OVInsertPagesAtIndex(document, document, file.pages, startIndex);
    result.insertedCount += int(file.pages.size());
    return true;
}

QString undoName(qsizetype fileCount)
{
    return fileCount == 1 ? OVFileInterleave::tr("Interleave document") : OVFileInterleave::tr("Interleave documents");
}

} // namespace

std::unique_ptr<OVImportTask> OVFileInterleave::interleaveFiles(DocumentParts &document, const UserDefaults &defaults,
                                                                const QStringList &files, int startIndex,
                                                                const QList<int> &selection, int groupSize,
                                                                const OVImportOptions &options)
{
    // The function outlives this call: it holds the document by pointer, and the selection and
    // numbers as copies, so later changes to the selection do not reach it.
    DocumentParts *target = &document;
    auto change = [target, startIndex, selection, groupSize](const QList<std::shared_ptr<OVImportedFile>> &read) {
        DocumentParts &document = *target;
        OVNamedUndoStep step(document.undoManager(), undoName(read.size()));
        OVImportResult result;
        // The lowest selected index, whatever the order of the selection: 4, 2, 7 gives 2. An
        // empty selection gives 0, since min_element would have nothing to point to.
        const int first = selection.isEmpty() ? 0 : *std::min_element(selection.begin(), selection.end());
        QList<int> positions = selection;
        for (const auto &file : read) {
            if (insertImage(document, *file, startIndex, result))
                continue;
            // The page count must be read here, inside the loop, because every file before has
            // changed it.
            result.insertedCount += interleave(
                document, *file,
                OVInterleaveOrder(document.pages().countOfPages(), int(file->pages.size()), positions, groupSize));
            // An image skips this line, so the first file that is not an image still gets the full
            // selection even when images come before it.
            positions = {first};
        }
        // The selected indexes no longer name the same pages after the insertions, so the
        // selection is set to the first position alone.
        document.setSelectedPageIndexes({first});
        return result;
    };
    return std::make_unique<OVImportTask>(document, document, document, defaults, files, options, std::move(change));
}

std::unique_ptr<OVImportTask> OVFileInterleave::interleaveFilesWithFrequency(DocumentParts &document,
                                                                             const UserDefaults &defaults,
                                                                             const QStringList &files, int startIndex,
                                                                             int frequency,
                                                                             const OVImportOptions &options)
{
    DocumentParts *target = &document;
    auto change = [target, startIndex, frequency](const QList<std::shared_ptr<OVImportedFile>> &read) {
        DocumentParts &document = *target;
        OVNamedUndoStep step(document.undoManager(), undoName(read.size()));
        OVImportResult result;
        for (const auto &file : read) {
            if (insertImage(document, *file, startIndex, result))
                continue;
            // Unlike the interleave by selection, each file starts from the same startIndex, over
            // a document already lengthened by the files before.
            result.insertedCount += interleave(document, *file,
                                               OVFrequencyInterleaveOrder(document.pages().countOfPages(),
                                                                          int(file->pages.size()), startIndex,
                                                                          frequency));
        }
        document.setSelectedPageIndexes({startIndex});
        return result;
    };
    return std::make_unique<OVImportTask>(document, document, document, defaults, files, options, std::move(change));
}
