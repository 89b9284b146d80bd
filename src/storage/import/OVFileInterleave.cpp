#include "storage/import/OVFileInterleave.h"

#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFOutline.h"
#include "storage/OVDocumentInputKind.h"
#include "storage/import/OVInterleaveOrder.h"
#include "storage/import/OVOutlineMerge.h"
#include "storage/import/OVPageBlockInsertion.h"

#include <algorithm>

namespace {

// Returns the number of pages inserted.
int interleave(PDFOrvelDocument &document, const OVImportedFile &file, const QList<int> &selection, int groupSize)
{
    const QList<OVInterleaveEntry> order =
        OVInterleaveOrder(document.pages().countOfPages(), int(file.pages.size()), selection, groupSize);
    QList<std::pair<int, std::shared_ptr<OVPDFPage>>> places;
    for (int place = 0; place < order.size(); ++place) {
        if (order[place].fromSource)
            places.append({place, file.pages[order[place].index]});
    }
    OVInsertPageBlock(document, places);
    // The source's outline serves only a document that has none of its own.
    const std::shared_ptr<PDFOutline> root = document.masterPDFDocument().outlineRoot();
    if (!root || root->numberOfChildren() == 0)
        OVMergeOutlineItems(document, file.outlineItems, document.pages().countOfPages(), 0);
    return int(file.pages.size());
}

} // namespace

std::unique_ptr<OVImportTask> OVFileInterleave::interleaveFiles(PDFOrvelDocument &document,
                                                                const UserDefaults &defaults,
                                                                const QStringList &files, int startIndex,
                                                                const QList<int> &selection, int groupSize,
                                                                const OVImportOptions &options)
{
    PDFOrvelDocument *target = &document;
    auto change = [target, startIndex, selection, groupSize](const QList<std::shared_ptr<OVImportedFile>> &read) {
        PDFOrvelDocument &document = *target;
        OVNamedUndoStep step(document.undoManager(),
                             read.size() == 1 ? tr("Interleave document") : tr("Interleave documents"));
        OVImportResult result;
        const int first = selection.isEmpty() ? 0 : *std::min_element(selection.begin(), selection.end());
        QList<int> positions = selection;
        for (const auto &file : read) {
            if (OVDocumentInputKindOfFile(file->path) == OVDocumentInputKind::Image) {
                OVInsertPagesAtIndex(document, file->pages, startIndex);
                result.insertedCount += int(file->pages.size());
                continue;
            }
            result.insertedCount += interleave(document, *file, positions, groupSize);
            positions = {first};
        }
        document.setSelectedPageIndexes({first});
        return result;
    };
    return std::make_unique<OVImportTask>(document, defaults, files, options, std::move(change));
}
