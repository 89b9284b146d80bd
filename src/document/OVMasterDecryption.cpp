#include "document/OVMasterDecryption.h"

#include "document/DocumentParts.h"
#include "document/DocumentPartsPointer.h"
#include "document/DocumentSignals.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"

#include <QCoreApplication>

namespace OVMasterDecryption {

namespace {

// Kept on the document, so that it goes with it.
const char *const decryptedProperty = "OVMasterDecrypted";

void setDecrypted(DocumentParts &document, bool decrypted)
{
    DocumentPartsPointer guard(&document);
    document.registerUndo([guard, decrypted] {
        if (guard)
            setDecrypted(*guard, !decrypted);
    });
    document.documentObject()->setProperty(decryptedProperty, decrypted);
    document.masterPDFDocument().setDirty(true);
    emit document.documentSignals().masterEncryptionChanged();
}

} // namespace

bool masterIsEncrypted(DocumentParts &document)
{
    return document.masterPDFDocument().isEncrypted()
           && !document.documentObject()->property(decryptedProperty).toBool();
}

bool undoableDecryptMaster(DocumentParts &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    if (!masterIsEncrypted(document) || master.isLocked() || !master.allowsCopying() || !master.allowsPrinting())
        return false;
    setDecrypted(document, true);
    document.undoManager().setActionName(QCoreApplication::translate("Localizable", "Decrypt Document"));
    return true;
}

} // namespace OVMasterDecryption
