/*
 * Lays each page of one imported file over the document page of the same index, as a page shape
 * added through the undoable object commands. overlayFile builds the task, and the change function
 * it holds does the work once the file is read. The file's kind is checked before anything is
 * changed.
 */
#include "storage/import/OVFileOverlay.h"

#include "document/DocumentParts.h"
#include "document/OVNamedUndoStep.h"
#include "document/ObjectCommands.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPDFPageShape.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVDocumentInputKind.h"

#include <algorithm>

std::unique_ptr<OVImportTask> OVFileOverlay::overlayFile(DocumentParts &document, const UserDefaults &defaults,
                                                         const QString &file, const OVImportOptions &options)
{
    DocumentParts *target = &document;
    // Read when the task is made, not when the change runs, so a setting altered in between has no
    // effect on this overlay.
    const bool unrotatesObjects = defaults.boolForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded);
    auto change = [target, unrotatesObjects](const QList<std::shared_ptr<OVImportedFile>> &read) {
        DocumentParts &document = *target;
        OVImportResult result;
        // Needs a list that is not empty; the task is given exactly one file.
        const OVImportedFile &source = *read.first();
        const OVDocumentInputKind kind = OVDocumentInputKindOfFile(source.path);
        if (kind != OVDocumentInputKind::PDF && kind != OVDocumentInputKind::Package) {
            result.errorMessage = tr("Only PDF documents and PDFOrvel Pro documents can be overlaid.");
            return result;
        }
        OVPDFDocument &master = document.masterPDFDocument();
        const int count = std::min(master.pageCount(), int(source.pages.size()));
        // Opened after the refusal above, so a file of the wrong kind starts no undo step.
        OVNamedUndoStep step(document.undoManager(), tr("Overlay document"));
        for (int index = 0; index < count; ++index) {
            const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
            const std::shared_ptr<OVPDFPage> &placed = source.pages[index];
            // Only the size of the media box is used: one from (10, 10) to (110, 210) gives a
            // shape of 100 by 200 at (0, 0).
            const QSizeF size = placed->boundsForBox(PDFDisplayBox::Media).size();
            auto shape = std::make_shared<OVPDFPageShape>(page.get(), QRectF(QPointF(0, 0), size), placed);
            // A page rotated by 90 gets a shape rotated by -90, which cancels the turn.
            if (unrotatesObjects && placed->rotation() != 0)
                shape->setRotation(-float(placed->rotation()));
            document.objectCommands().undoableAddShapeToPageMultiple(shape, page, false);
            ++result.insertedCount;
        }
        return result;
    };
    return std::make_unique<OVImportTask>(document, document, document, defaults, QStringList{file}, options,
                                          std::move(change));
}
