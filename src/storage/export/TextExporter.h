#pragma once

#include "ExportResult.h"

#include <QString>

class PDFDocument;

// Writes the text of every page of a document to a file: RTF, with the
// fonts the text is set in, for the extension "rtf", or UTF-16 text with a
// byte-order mark for "txt". Other extensions are refused, and so is a
// document without text; the file is written completely or not at all.
// Each page's text is read for the write and let go of after it: the pages
// hold afterwards what they held before.
//
// Reads the pages' text, so it runs on the main thread.
namespace TextExporter {

ExportResult saveDocumentText(const PDFDocument &document, const QString &path);

} // namespace TextExporter
