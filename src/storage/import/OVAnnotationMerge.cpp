/*
 * Copies annotations from the pages of imported files to the document's pages of the same index.
 * mergeAnnotations only builds the task; its change function gets the files once they are read and
 * hands each PDF to mergeFile, which copies a page's annotations, retargets the links among them
 * and adds them through the undoable object commands. One undo step spans all the files. A file of
 * another kind is refused without stopping the rest, so a result can hold both a count and an
 * error message.
 */
#include "storage/import/OVAnnotationMerge.h"

#include "document/DocumentParts.h"
#include "document/OVNamedUndoStep.h"
#include "document/ObjectCommands.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFAnnotationCopies.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "storage/OVDocumentInputKind.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A link of the copy that led to a page of the file leads to the page of the
// same index here, or nowhere when there is none.
void retargetLink(PDFAnnotation &annotation, const OVImportedFile &file, const OVPDFDocument &master)
{
    if (annotation.kind() != PDFAnnotation::Kind::Link)
        return;
    auto &link = static_cast<PDFAnnotationLink &>(annotation);
    const std::shared_ptr<PDFDestination> destination = link.destination();
    const std::shared_ptr<PDFPage> page = destination ? destination->page() : nullptr;
    if (!page)
        return;
    // Pages are matched by identity, not by number, so file.pages must hold the very page objects
    // that the destinations point to.
    const int index = int(std::find_if(file.pages.begin(), file.pages.end(),
                                       [&page](const auto &filePage) { return filePage == page; })
                          - file.pages.begin());
    const std::shared_ptr<PDFPage> ours = master.pageAtIndex(index);
    // With 5 pages here, a link to the file's page index 7 loses its destination rather than keep
    // one in the imported file.
    if (!ours) {
        link.setDestination(nullptr);
        return;
    }
    link.setDestination(destination->copyOnPage(ours));
}

int mergeFile(DocumentParts &document, const OVImportedFile &file)
{
    OVPDFDocument &master = document.masterPDFDocument();
    int added = 0;
    // Pages beyond the shorter side are left out: 3 pages here and 5 in the file merge indexes 0
    // to 2.
    const int count = std::min(master.pageCount(), int(file.pages.size()));
    for (int index = 0; index < count; ++index) {
        const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
        for (const auto &copy : PDFAnnotationCopies::copies(file.pages[index]->annotations())) {
            retargetLink(*copy, file, master);
            document.objectCommands().undoableNoFeedbackAddAnnotationToPage(copy, page, -1, true);
            ++added;
        }
    }
    return added;
}

} // namespace

std::unique_ptr<OVImportTask> OVAnnotationMerge::mergeAnnotations(DocumentParts &document, const UserDefaults &defaults,
                                                                  const QStringList &files,
                                                                  const OVImportOptions &options)
{
    // The change function runs after this call has returned, so it keeps a pointer to the
    // document, which must outlive the task.
    DocumentParts *target = &document;
    auto change = [target](const QList<std::shared_ptr<OVImportedFile>> &read) {
        DocumentParts &document = *target;
        OVImportResult result;
        QStringList refused;
        OVNamedUndoStep step(document.undoManager(), tr("Merge annotations"));
        // Files are taken last to first: of A, B and C, the annotations of C are added first, and
        // the refusals are listed in that order too.
        for (auto file = read.crbegin(); file != read.crend(); ++file) {
            if (OVDocumentInputKindOfFile((*file)->path) != OVDocumentInputKind::PDF) {
                refused.append(tr("“%1” is not a PDF document.").arg(QFileInfo((*file)->path).fileName()));
                continue;
            }
            result.insertedCount += mergeFile(document, **file);
        }
        result.errorMessage = refused.join(QLatin1Char('\n'));
        if (result.insertedCount > 0)
            document.setEditingViewNeedsDisplay();
        return result;
    };
    auto task =
        std::make_unique<OVImportTask>(document, document, document, defaults, files, options, std::move(change));
    // mergeFile takes the annotations from the pages it is given, so the task is told to read them
    // along with the pages.
    task->setReadsAnnotations(true);
    return task;
}
