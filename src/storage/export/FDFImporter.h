#pragma once

#include "DataImportResult.h"

#include <QString>

class DocumentPagesContext;
class DocumentUndoContext;
class ObjectCommands;

// Reads the annotations of an FDF file onto the pages of a document.
namespace FDFImporter {

// Adds every annotation the file at path holds for a page the document has
// to that page, as the one undo step "Import annotations". A file that
// cannot be read, is no FDF file, or holds no annotation for these pages
// changes nothing, and the result says why. The view is not redrawn.
DataImportResult importAnnotationsFromFDF(DocumentPagesContext &document, DocumentUndoContext &undo,
                                          ObjectCommands &objects, const QString &path);

} // namespace FDFImporter
