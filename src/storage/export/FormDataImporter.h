#pragma once

#include "DataImportResult.h"

#include <QString>

class DocumentPagesContext;
class DocumentUndoContext;

// Reads comma-separated form values (as FormDataExporter writes them, or as
// plain "name,value" lines) into the form fields of a document.
namespace FormDataImporter {

// Reads and parses the whole file at path first. Then, as the one undo step
// "Import form data", every text and choice field of the document is
// emptied and every button switched off, and each line is applied in file
// order to every field of its name: a text or choice field takes the rest
// of the line; a button whose on-state value is the line's second field is
// switched on when the last field is a positive integer. Lines without a
// comma are passed over. A file that cannot be read, is no UTF-8 or
// byte-order-marked text, has an unclosed quote, or names none of the
// document's fields changes nothing, and the result says why. The view is
// not redrawn.
DataImportResult importFormData(DocumentPagesContext &document, DocumentUndoContext &undo, const QString &path);

} // namespace FormDataImporter
