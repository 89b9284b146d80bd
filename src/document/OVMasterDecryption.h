#pragma once

class DocumentNotices;
class DocumentPagesContext;
class DocumentUndoContext;

// Setting aside the encryption of a document's master. The master's file
// stays as read; the files the document writes are never encrypted, and
// from the step on the document tells the user its master is not.
// The document signals masterEncryptionChanged when the step is done or
// undone.

namespace OVMasterDecryption {

// Whether the master reads as encrypted: encrypted, and not set aside.
bool masterIsEncrypted(DocumentPagesContext &pages, DocumentUndoContext &undo);
// Sets the encryption aside as one step, "Decrypt Document", marking the
// master changed; false, with no step, unless the master is encrypted and
// its user may copy and print it.
bool undoableDecryptMaster(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentNotices &notices);

} // namespace OVMasterDecryption
