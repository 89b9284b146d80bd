/*
 * Asks for passwords in a loop, then rewrites the unlocked PDF in memory and loads that as the
 * document. The reason for a refusal reaches the user through message on the next ask. The prompt
 * is finished on both ways out, and after the copy where one is made, because the copy shows its
 * progress there.
 */
#include "storage/OVPDFUnlocker.h"

#include "model/pages/OVPDFDocument.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"
#include "storage/OVUnlockPrompt.h"

OVPDFUnlocker::Result OVPDFUnlocker::unlock(PDFDocument &locked, OVUnlockPrompt &prompt)
{
    QString message;
    for (;;) {
        const std::optional<QString> password = prompt.nextPassword(message);
        if (!password) {
            prompt.finish();
            return {};
        }
        if (!locked.unlockWithPassword(*password) || locked.isLocked()) {
            message = tr("Failed to unlock the PDF document: Incorrect password.");
        } else if (!locked.allowsPrinting()) {
            message = tr("Failed to unlock the PDF document: This document needs the master password to be "
                         "successfully decrypted.");
        } else {
            Result result = decryptedCopy(locked, prompt);
            prompt.finish();
            return result;
        }
    }
}

OVPDFUnlocker::Result OVPDFUnlocker::decryptedCopy(PDFDocument &unlocked, OVUnlockPrompt &prompt)
{
    const int pageCount = unlocked.pageCount();
    int pageIndex = 0;
    // Counts the pages as the write below begins them. The observer ends with this function, whose
    // locals its lambda refers to.
    const ScopedObserver progress = NotificationCenter::defaultCenter().observe(
        PDFDocumentDidBeginPageWriteNotification, &unlocked, [&](const Notification &) {
            ++pageIndex;
            prompt.showProgress(pageIndex, pageCount, tr("Converting page %1 of %2").arg(pageIndex).arg(pageCount));
        });
    Result result;
    const QByteArray bytes = unlocked.dataRepresentationWithOptions({}, &result.errorMessage);
    if (!bytes.isEmpty())
        result.document = PDFDocument::makeWithData<OVPDFDocument>(bytes, &result.errorMessage);
    // Without a message a failed copy would look like a cancel.
    if (!result.document && result.errorMessage.isEmpty())
        result.errorMessage = tr("The decrypted copy of the document could not be made.");
    return result;
}
