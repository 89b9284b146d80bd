#include "document/OVMasterDecryption.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"

#include <QCoreApplication>
#include <QPointer>

namespace OVMasterDecryption {

namespace {

// Kept on the document, so that it goes with it.
const char *const decryptedProperty = "OVMasterDecrypted";

void setDecrypted(PDFOrvelDocument &document, bool decrypted)
{
    QPointer<PDFOrvelDocument> guard(&document);
    document.undoManager().registerUndo(static_cast<QObject *>(&document), [guard, decrypted] {
        if (guard)
            setDecrypted(*guard, !decrypted);
    });
    document.setProperty(decryptedProperty, decrypted);
    document.masterPDFDocument().setDirty(true);
    emit document.documentSignals().masterEncryptionChanged();
}

} // namespace

bool masterIsEncrypted(const PDFOrvelDocument &document)
{
    return document.masterPDFDocument().isEncrypted() && !document.property(decryptedProperty).toBool();
}

bool undoableDecryptMaster(PDFOrvelDocument &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    if (!masterIsEncrypted(document) || master.isLocked() || !master.allowsCopying() || !master.allowsPrinting())
        return false;
    setDecrypted(document, true);
    document.undoManager().setActionName(QCoreApplication::translate("Localizable", "Decrypt Document"));
    return true;
}

} // namespace OVMasterDecryption
