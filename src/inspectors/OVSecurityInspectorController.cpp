/*
 * Shows what the current document's encryption permits and offers the two ways to change that:
 * unlocking with a password or setting the encryption aside. The pane keeps no copy of the
 * document's state. Both actions, the unlock notification and the panel's encryption signal end in
 * updateAttributes(), which asks the document again and rewrites the lines, the prompt and the
 * controls.
 */
#include "inspectors/OVSecurityInspectorController.h"

#include "document/DocumentPagesContext.h"
#include "document/OVMasterDecryption.h"
#include "inspectors/OVInspectorPanelController.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

OVSecurityInspectorController::OVSecurityInspectorController(OVInspectorPanelController &mainController,
                                                             QWidget *parent)
    : OVInspectorPanelItemController(mainController, parent)
    , m_prompt(new QLabel)
    , m_password(new QLineEdit)
    , m_decryptButton(new QPushButton(localized("Decrypt")))
    , m_decryptMessage(new QLabel)
{
    auto *layout = new QGridLayout(this);
    // The enumerators serve as row numbers and array indexes: Encryption is 0 and Print 3, so
    // LineCount is 4 and the prompt, field, button and message below take rows 4 to 7.
    for (int line = 0; line < LineCount; ++line) {
        m_images[line] = new QLabel;
        m_texts[line] = new QLabel;
        m_texts[line]->setWordWrap(true);
        layout->addWidget(m_images[line], line, 0);
        layout->addWidget(m_texts[line], line, 1);
    }
    m_prompt->setWordWrap(true);
    m_decryptMessage->setWordWrap(true);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setObjectName(QStringLiteral("passwordInputTextField"));
    layout->addWidget(m_prompt, LineCount, 0, 1, 2);
    layout->addWidget(m_password, LineCount + 1, 0, 1, 2);
    layout->addWidget(m_decryptButton, LineCount + 2, 0, 1, 2);
    layout->addWidget(m_decryptMessage, LineCount + 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // The empty row 8 takes the spare height, which keeps the other rows together at the top.
    layout->setRowStretch(LineCount + 4, 1);

    connect(m_password, &QLineEdit::returnPressed, this, &OVSecurityInspectorController::unlockMasterDocument);
    connect(m_decryptButton, &QPushButton::clicked, this, &OVSecurityInspectorController::decryptMasterDocument);
    // A document may be unlocked elsewhere than in this pane, so the lines follow the notification
    // and not only the field below.
    NotificationCenter::defaultCenter().addObserver(PDFDocumentDidUnlockNotification, nullptr, this,
                                                    [this](const Notification &) { updateAttributes(); });
    connect(&mainController, &OVInspectorPanelController::currentDocumentEncryptionChanged, this,
            &OVSecurityInspectorController::updateAttributes);
    // Fills the lines at once; until then they have neither text nor sign.
    updateAttributes();
}

bool OVSecurityInspectorController::showsWarning(Line line) const
{
    return m_warnings[line];
}

// The warning flag is kept beside the pixmap because showsWarning() could not tell the sign from
// the picture. The text is a key that is localized here, so callers pass it untranslated.
void OVSecurityInspectorController::showLine(Line line, bool ok, const char *text)
{
    m_warnings[line] = !ok;
    const QStyle::StandardPixmap sign = ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning;
    m_images[line]->setPixmap(style()->standardIcon(sign).pixmap(16, 16));
    m_texts[line]->setText(localized(text));
}

void OVSecurityInspectorController::updateAttributes()
{
    DocumentPagesContext *pages = mainController().currentPages();
    DocumentUndoContext *undo = mainController().currentUndo();
    // Stays null without a document, which is tested before the master is asked for its
    // permissions.
    const OVPDFDocument *master = pages ? &pages->masterPDFDocument() : nullptr;
    // Needs the undo context as well as the pages: decrypting is an undoable step, so the answer
    // can change with undo and redo while the document stays the same.
    const bool encrypted = pages && undo && OVMasterDecryption::masterIsEncrypted(*pages, *undo);
    // Covers both a missing document and an unencrypted one, as neither has anything to unlock;
    // the branches below then set only texts. Clearing the field also drops a password typed for
    // an earlier document.
    if (!encrypted) {
        m_prompt->clear();
        m_password->clear();
        m_password->setEnabled(false);
        m_decryptButton->setEnabled(false);
    }
    if (!master) {
        showLine(Encryption, false, "No document.");
        m_decryptMessage->setText(QStringLiteral("--"));
        // With no document, only the encryption line carries the warning sign; these three repeat
        // the text with the tick.
        for (Line line : {View, Copy, Print})
            showLine(line, true, "No document.");
        return;
    }
    if (!encrypted) {
        showLine(Encryption, true, "This document is not encrypted.");
        m_decryptMessage->setText(localized("It can be saved and exported to PDF."));
        showLine(View, true, "You can view this document.");
        showLine(Copy, true, "You can copy this document.");
        showLine(Print, true, "You can print this document.");
        return;
    }
    showLine(Encryption, false, "This document is encrypted.");
    m_decryptMessage->setText(localized("Saving or exporting to PDF will decrypt it."));
    // Viewing depends on the lock alone, while copying and printing are asked for separately: a
    // document that opens but forbids printing shows ticks for View and Copy and a warning for
    // Print.
    const bool locked = master->isLocked();
    showLine(View, !locked, locked ? "You can not view this document." : "You can view this document.");
    const bool copying = master->allowsCopying();
    showLine(Copy, copying, copying ? "You can copy this document." : "You can not copy this document.");
    const bool printing = master->allowsPrinting();
    showLine(Print, printing, printing ? "You can print this document." : "You can not print this document.");
    // One missing permission is enough to ask for a password and hold back decryption. The prompt
    // speaks of all permissions when the document is locked, and of copying and printing when it
    // can already be viewed.
    if (locked || !copying || !printing) {
        m_prompt->setText(locked ? localized("To gain permissions on this document enter an appropriate password.")
                                 : localized("To gain copy and/or print permissions on this document enter an "
                                             "appropriate password."));
        m_password->setEnabled(true);
        m_decryptButton->setEnabled(false);
    } else {
        m_prompt->clear();
        m_password->clear();
        // Reached only when the document can be viewed, copied and printed, so decryption is
        // offered once nothing is withheld.
        m_decryptButton->setEnabled(true);
    }
}

void OVSecurityInspectorController::decryptMasterDocument()
{
    DocumentPagesContext *pages = mainController().currentPages();
    DocumentUndoContext *undo = mainController().currentUndo();
    DocumentNotices *notices = mainController().currentNotices();
    // Decryption needs all three contexts; if one is absent nothing is changed and the pane is
    // merely refreshed.
    if (pages && undo && notices)
        OVMasterDecryption::undoableDecryptMaster(*pages, *undo, *notices);
    updateAttributes();
}

void OVSecurityInspectorController::unlockMasterDocument()
{
    if (DocumentPagesContext *pages = mainController().currentPages())
        pages->masterPDFDocument().unlockWithPassword(m_password->text());
    // The outcome is read from the document and not from the call above: if a permission is still
    // lacking, the prompt and the typed text stay, otherwise the field is cleared.
    updateAttributes();
}

#include "moc_OVSecurityInspectorController.cpp"
