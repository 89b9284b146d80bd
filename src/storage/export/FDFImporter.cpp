/*
 * Works in stages so that a failure in the first two leaves the document untouched: the file is
 * read and parsed, the notes whose page exists are collected as placements, and only then is an
 * undo step opened to add them. The early returns set errorMessage; success leaves the result as
 * it was made.
 */
#include "FDFImporter.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVPagesCollection.h"
#include "document/ObjectCommands.h"
#include "model/pages/OVFDFError.h"
#include "model/pages/OVFDFParser.h"
#include "model/pages/OVPDFPage.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QCoreApplication>
#include <QFile>

#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

struct Placement
{
    std::shared_ptr<PDFAnnotation> annotation;
    std::shared_ptr<OVPDFPage> page;
};

// A note's body, which the parser keeps apart for showing, belongs to its
// contents as the file has them.
void joinNoteBody(const OVFDFNote &note)
{
    // Contents "Title" with the text "Body" become "Title  Body". This changes the annotation
    // itself, which the const note only points to, so it must run just once for a note.
    if (!note.text.isEmpty())
        note.annotation->setContents(note.annotation->contents() + QLatin1String("  ") + note.text);
}

} // namespace

namespace FDFImporter {

DataImportResult importAnnotationsFromFDF(DocumentPagesContext &document, DocumentUndoContext &undo,
                                          ObjectCommands &objects, const QString &path)
{
    DataImportResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorMessage = tr("The FDF file could not be read: %1").arg(file.errorString());
        return result;
    }
    QList<OVFDFNote> notes;
    try {
        notes = OVFDFParser::notesFromFDFData(file.readAll());
    } catch (const OVFDFError &error) {
        result.errorMessage = error.message();
        return result;
    }
    OVPagesCollection &pages = document.pages();
    std::vector<Placement> placements;
    for (const OVFDFNote &note : notes) {
        // In a document of 3 pages, indexes 0 to 2 pass and a note for index 3 is left out without
        // an error.
        if (note.pageIndex >= pages.countOfPages())
            continue;
        joinNoteBody(note);
        placements.push_back({note.annotation, std::static_pointer_cast<OVPDFPage>(
                                                   pages.objectInPagesAtIndex(note.pageIndex))});
    }
    // Reached both for a file without notes and for one whose notes all lie past the last page;
    // returning here avoids an empty undo step.
    if (placements.empty()) {
        result.errorMessage = tr("The FDF file holds no annotations that can be added to this document.");
        return result;
    }
    {
        OVNamedUndoStep step(undo.undoManager(), tr("Import annotations"));
        for (const Placement &placement : placements)
            objects.undoableNoFeedbackAddAnnotationToPageMultiple(placement.annotation, placement.page, true);
    }
    return result;
}

} // namespace FDFImporter
