#pragma once

#include <QString>

class PDFOrvelDocument;

// Reads a document package into a document that was just made: the master
// pages from "master.pdf", each page's own record, the settings and the view
// state from "main.orveldata". A key the archive lacks leaves the document's
// value as it came from the defaults. Afterwards the document lives in the
// package (Save writes in place) and its undo history is empty.
//
// A package whose archive or master cannot be read is refused: false, with
// the reason in the user's words in *errorMessage, and the document is not
// marked as living in the package.
bool readPackage(const QString &path, PDFOrvelDocument &document, QString *errorMessage = nullptr);
