#pragma once

#include "storage/OVImpositionTemplateMatching.h"

#include <QByteArray>

class DocumentParts;
class KeyedUnarchiver;
class PDFOrvelDocument;

// The document's state as "main.orveldata" keeps it: the format version, the
// settings and flags, the watermarks, the outline and link settings, one
// record per master page ("sourcePageData:<index>"), the save count plus one,
// the view state the window left in the document's session and, while an
// imposition is active, its template.
namespace PDFOrvelDocumentArchive {

QByteArray archivedDocumentState(const DocumentParts &document);

// Applies every key the archive holds to document, leaving the others as
// they are; page records go to the master's pages of the same index. Returns
// the imposition to switch to once the document is read. A value of the
// wrong kind raises ArchiveError.
OVImpositionTemplateMatching::Choice restoreDocumentState(PDFOrvelDocument &document, KeyedUnarchiver &unarchiver);

} // namespace PDFOrvelDocumentArchive
