#pragma once

#include "storage/PDFOrvelPackageSaveJob.h"

#include <QString>

class DocumentParts;
class PDFOrvelDocument;

// How a save treats the document: Save and Save As make the package the
// document's home (Save writes in place from then on) and leave it unchanged;
// Save To writes a copy and leaves the document as it was, still edited.
enum class OVSaveOperation { Save, SaveAs, SaveTo };

namespace PDFOrvelDocumentSaving {

// True when Save writes the document in place; false when it asks where to,
// as Save As does (a document opened from anything but a package).
bool savesInPlace(const PDFOrvelDocument &document);

// Save As counts the document as edited, so that it is written whatever it
// holds.
void prepareSaveAs(PDFOrvelDocument &document);

// Saves document as a package at path on the calling (main) thread. False,
// with the reason in the user's words in *reason (failureAlert() makes the
// alert of it), when it failed; the package that was at path is then as it
// was.
bool saveDocument(PDFOrvelDocument &document, const QString &path, OVSaveOperation operation,
                  QString *reason = nullptr, const PDFOrvelPackageSaveJob::Progress &progress = {});

// Whether the files the user put inside a package stay there when a save
// replaces it: only where the document is saved in place. A package replaced
// by Save As or Save To holds only what the save wrote.
bool keepsFilesOfUser(OVSaveOperation operation);

// What a save that ran (maybe on a worker) leaves in the document.
void finishSave(DocumentParts &document, OVSaveOperation operation);

// The alert of a failed save, its reason shown as it stands.
QString failureAlert(const QString &reason);

} // namespace PDFOrvelDocumentSaving
