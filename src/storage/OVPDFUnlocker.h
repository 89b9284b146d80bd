#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class OVPDFDocument;
class OVUnlockPrompt;
class PDFDocument;

// Opens a locked PDF with the password the user gives. A password must open
// the document with printing allowed: a user password that forbids printing
// is refused and the owner's asked for. The document then continues as an
// unencrypted copy made in memory, so no decrypted file ever reaches the disk.
class OVPDFUnlocker
{
    Q_DECLARE_TR_FUNCTIONS(OVPDFUnlocker)
public:
    struct Result
    {
        std::unique_ptr<OVPDFDocument> document; // the decrypted copy; null when not unlocked
        QString errorMessage;                    // why the copy failed; empty when the user cancelled
    };

    // Asks through prompt until a password opens locked for printing or the
    // user cancels. locked is unlocked as far as the passwords typed allowed.
    static Result unlock(PDFDocument &locked, OVUnlockPrompt &prompt);

private:
    static Result decryptedCopy(PDFDocument &unlocked, OVUnlockPrompt &prompt);
};
