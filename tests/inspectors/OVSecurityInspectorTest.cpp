/*
 * Drives the security pane inside an inspector panel and checks what it shows with no document, a
 * plain one, a restricted one and a locked one. The fixture registers and selects the pane once.
 * After that load() replaces the held document's data and refreshes the panel, unlockWith() enters
 * a password through the pane's own field, and lines() turns the status rows into strings to
 * compare. The documents are encrypted as the tests run, except in the last test, which reads
 * files from the corpus.
 */
#include "InspectorFixtures.h"

#include "document/DocumentPagesContext.h"
#include "inspectors/OVSecurityInspectorController.h"
#include "support/EncryptedPDF.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Line = OVSecurityInspectorController::Line;

class OVSecurityPane : public InspectorTest
{
protected:
    OVSecurityPane()
    {
        // The factory goes in before the view is selected, so that the selected view is one it
        // builds.
        panel.setPaneFactory(OVInspectorPanelController::Security, [](OVInspectorPanelController &main) {
            return new OVSecurityInspectorController(main);
        });
        panel.selectView(OVInspectorPanelController::Security);
    }

    OVSecurityInspectorController &pane()
    {
        // The cast is unchecked and holds because the constructor's factory makes this type for
        // the Security view.
        return *static_cast<OVSecurityInspectorController *>(panel.paneAt(OVInspectorPanelController::Security));
    }

    void load(const QByteArray &bytes, const QString &password = {})
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on with whatever
        // document is held.
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(bytes));
        // Without a password the document stays as loaded, which is how a test gets to see a
        // locked one.
        if (!password.isEmpty()) {
            ASSERT_TRUE(held.pages().masterPDFDocument().unlockWithPassword(password));
        }
        // Data and password went straight to the document, not through the pane, so the panel is
        // refreshed once both are in place.
        panel.updateAttributes();
    }

    void unlockWith(const QString &password)
    {
        pane().passwordInputTextField()->setText(password);
        QTest::keyClick(pane().passwordInputTextField(), Qt::Key_Return);
    }

    // Each line's text, a warning shown with "!".
    QStringList lines()
    {
        QStringList shown;
        // The order is fixed: tests take first() as encryption, last() as printing and mid(2) as
        // copying and printing.
        for (Line line : {Line::Encryption, Line::View, Line::Copy, Line::Print})
            shown << (pane().showsWarning(line) ? QStringLiteral("!") : QString())
                      + pane().statusTextField(line)->text();
        return shown;
    }
};

TEST_F(OVSecurityPane, NoDocumentAndPlainDocument)
{
    host.front = nullptr;
    panel.documentWindowWillClose(&held.parts());
    panel.updateAttributes();
    EXPECT_EQ(lines(), (QStringList{"!No document.", "No document.", "No document.", "No document."}));
    EXPECT_EQ(pane().decryptMessageTextField()->text(), QStringLiteral("--"));
    EXPECT_FALSE(pane().decryptButton()->isEnabled());

    host.front = &held.parts();
    panel.updateAttributes();
    EXPECT_EQ(lines(), (QStringList{"This document is not encrypted.", "You can view this document.",
                                    "You can copy this document.", "You can print this document."}));
    EXPECT_FALSE(pane().passwordInputTextField()->isEnabled());
}

TEST_F(OVSecurityPane, PrintingForbiddenUntilTheOwnerPasswordIsGiven)
{
    // The empty first password lets the document open without one, so viewing is allowed from the
    // start and only printing is held back.
    load(encryptedPDF(PDFFixtures::textPDF(2), {"", "owner", "256", "--print=none"}));
    EXPECT_EQ(lines(), (QStringList{"!This document is encrypted.", "You can view this document.",
                                    "You can copy this document.", "!You can not print this document."}));
    EXPECT_EQ(pane().typeOfPasswordRequiredTextField()->text(),
              QStringLiteral("To gain copy and/or print permissions on this document enter an appropriate password."));
    EXPECT_TRUE(pane().passwordInputTextField()->isEnabled());
    EXPECT_FALSE(pane().decryptButton()->isEnabled());

    unlockWith(QStringLiteral("wrong"));
    EXPECT_TRUE(lines().last().startsWith(QLatin1Char('!')));
    unlockWith(QStringLiteral("owner"));
    EXPECT_EQ(lines().last(), QStringLiteral("You can print this document."));
    // An accepted password is cleared from the field, and the button that was disabled at first
    // can now be used.
    EXPECT_TRUE(pane().passwordInputTextField()->text().isEmpty());
    EXPECT_TRUE(pane().decryptButton()->isEnabled());
}

TEST_F(OVSecurityPane, LockedDocumentAsksForAPassword)
{
    load(encryptedPDF(PDFFixtures::textPDF(2), {"user", "owner", "256"}));
    EXPECT_EQ(pane().statusTextField(Line::View)->text(), QStringLiteral("You can not view this document."));
    EXPECT_TRUE(pane().showsWarning(Line::View));
    EXPECT_EQ(pane().typeOfPasswordRequiredTextField()->text(),
              QStringLiteral("To gain permissions on this document enter an appropriate password."));
    unlockWith(QStringLiteral("user"));
    EXPECT_EQ(pane().statusTextField(Line::View)->text(), QStringLiteral("You can view this document."));
}

TEST_F(OVSecurityPane, DecryptIsOneUndoableStep)
{
    load(encryptedPDF(PDFFixtures::textPDF(2), {"", "owner", "256"}));
    ASSERT_TRUE(pane().decryptButton()->isEnabled());
    // Cleared here so that the dirty flag checked below can only come from decrypting.
    held.pages().masterPDFDocument().setDirty(false);
    step([&] { QTest::mouseClick(pane().decryptButton(), Qt::LeftButton); });
    EXPECT_EQ(lines().first(), QStringLiteral("This document is not encrypted."));
    EXPECT_TRUE(held.pages().masterPDFDocument().isDirty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Decrypt Document"));
    undo().undo();
    // The test does not call updateAttributes() after the undo, so the pane has to follow it by
    // itself.
    EXPECT_EQ(lines().first(), QStringLiteral("!This document is encrypted."));
}

TEST_F(OVSecurityPane, RealFiles)
{
    // A file that cannot be opened gives empty bytes, which load() reports as a failure.
    const auto bytes = [](const char *name) {
        QFile file(TestEnvironment::corpusFile(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    load(bytes("acrobat9-owner-password-no-printing.pdf"));
    EXPECT_EQ(lines().last(), QStringLiteral("!You can not print this document."));
    EXPECT_FALSE(pane().decryptButton()->isEnabled());

    // This password opens the document for viewing; the second one, typed into the pane, adds
    // copying, printing and decrypting.
    load(bytes("acrobat5-rc4-40-user-password.pdf"), QStringLiteral("view"));
    EXPECT_EQ(pane().statusTextField(Line::View)->text(), QStringLiteral("You can view this document."));
    unlockWith(QStringLiteral("master"));
    EXPECT_EQ(lines().mid(2), (QStringList{"You can copy this document.", "You can print this document."}));
    EXPECT_TRUE(pane().decryptButton()->isEnabled());
}

} // namespace
