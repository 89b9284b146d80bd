/*
 * Sets a master's encryption aside with a flag alone: a dynamic property on the undo context's
 * document object, which the query weighs against the PDF's own answer. Undo and redo flip the
 * flag; the master's encryption is not touched here.
 */
#include "document/OVMasterDecryption.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSignals.h"
#include "document/DocumentUndoContext.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"

#include <QCoreApplication>

namespace OVMasterDecryption {

namespace {

// Kept on the document, so that it goes with it.
const char *const decryptedProperty = "OVMasterDecrypted";

void setDecrypted(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentNotices &notices, bool decrypted)
{
    // Undo runs this same function with the opposite value, and that call registers its own
    // reverse, which gives redo. The captured references must outlive the undo entry.
    undo.registerUndo([&pages, &undo, &notices, decrypted] { setDecrypted(pages, undo, notices, !decrypted); });
    undo.documentObject()->setProperty(decryptedProperty, decrypted);
    pages.masterPDFDocument().setDirty(true);
    emit notices.documentSignals().masterEncryptionChanged();
}

} // namespace

bool masterIsEncrypted(DocumentPagesContext &pages, DocumentUndoContext &undo)
{
    // A property that was never set reads as an invalid QVariant, whose toBool() is false, so an
    // untouched document still counts as encrypted.
    return pages.masterPDFDocument().isEncrypted() && !undo.documentObject()->property(decryptedProperty).toBool();
}

bool undoableDecryptMaster(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentNotices &notices)
{
    const OVPDFDocument &master = pages.masterPDFDocument();
    // A second call ends here too, because the flag already makes the master read as not
    // encrypted.
    if (!masterIsEncrypted(pages, undo) || master.isLocked() || !master.allowsCopying() || !master.allowsPrinting())
        return false;
    setDecrypted(pages, undo, notices, true);
    undo.undoManager().setActionName(QCoreApplication::translate("Localizable", "Decrypt Document"));
    return true;
}

} // namespace OVMasterDecryption
