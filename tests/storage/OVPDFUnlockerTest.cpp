/*
 * Unlocks encrypted PDFs with scripted passwords and checks the copies that come out. The first
 * test encrypts a fixture in ways that differ in passwords and printing permission; the second
 * goes through the password-protected files of a corpus. In both, ScriptedUnlockPrompt plays the
 * user and records what it was shown, while PrivateTemporaryFolder makes files left behind
 * visible. A password that opens the file but forbids printing leads to a second request, for the
 * master password.
 */
#include "storage/OVPDFUnlocker.h"
#include "storage/OVUnlockPrompt.h"

#include "model/pages/OVPDFDocument.h"
#include "support/CorpusManifest.h"
#include "support/EncryptedPDF.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The pages of a fixture, encrypted by qpdf with the arguments after
// --encrypt (user password, owner password, key length, restrictions).
QByteArray encryptedPDF(const QStringList &encryption, int pageCount = 3)
{
    // The leading :: picks the helper from support, which has the same name as this function.
    return ::encryptedPDF(PDFFixtures::textPDF(pageCount), encryption);
}

class ScriptedUnlockPrompt : public OVUnlockPrompt
{
public:
    explicit ScriptedUnlockPrompt(QStringList passwords) : m_passwords(std::move(passwords)) {}

    // The message is recorded before the answer is chosen, so the request that gets cancelled is
    // recorded too. Passwords are handed out in order, and once they run out the next request is
    // answered with nullopt, which cancels.
    std::optional<QString> nextPassword(const QString &message) override
    {
        messages.append(message);
        if (m_passwords.isEmpty())
            return std::nullopt;
        return m_passwords.takeFirst();
    }
    void showProgress(int, int, const QString &line) override { progressLines.append(line); }
    void finish() override { ++finishCount; }

    QStringList messages;
    QStringList progressLines;
    int finishCount = 0;

private:
    QStringList m_passwords;
};

// Points the temporary folder at a folder of the test's own while it lives.
class PrivateTemporaryFolder
{
public:
    // m_dir is declared before m_previous and is created while TMPDIR still has its old value. The
    // old value is saved before the body replaces it. Swapping TMPDIR into the initialisers would
    // break this order.
    PrivateTemporaryFolder() : m_previous(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_dir.path().toLocal8Bit()); }
    ~PrivateTemporaryFolder() { qputenv("TMPDIR", m_previous); }
    QStringList entries() const
    {
        // Hidden entries count as well, so a leftover dot file does not go unnoticed.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

const QString incorrect = QStringLiteral("Failed to unlock the PDF document: Incorrect password.");
const QString needsMaster = QStringLiteral(
    "Failed to unlock the PDF document: This document needs the master password to be successfully decrypted.");

// A case that opens has as many messages as typed passwords. A cancelled one has one more: after
// "nope" the second request, with the incorrect password message, finds nothing left to type.
struct UnlockCase
{
    const char *what;
    QStringList encryption;
    QStringList typed;
    QStringList expectedMessages; // shown at each ask, the first empty; cancelling answers the last
    bool opens;
};

} // namespace

TEST(StorageUnlock, passwordsOpenTheFileOnlyWithPrintingAllowed)
{
    const QList<UnlockCase> cases = {
        {"user password that allows printing",
         {"user", "owner", "256"},
         {"wrong", "user"},
         {QString(), incorrect},
         true},
        {"user password that forbids printing, then the owner's",
         {"user", "owner", "256", "--print=none"},
         {"user", "owner"},
         {QString(), needsMaster},
         true},
        {"only an owner password, printing forbidden",
         {"", "owner", "128", "--use-aes=y", "--print=none"},
         {"", "owner"},
         {QString(), needsMaster},
         true},
        {"cancelled after a wrong try", {"user", "owner", "256"}, {"nope"}, {QString(), incorrect}, false},
        {"cancelled at the master password request",
         {"user", "owner", "256", "--print=none"},
         {"user"},
         {QString(), needsMaster},
         false},
    };
    for (const UnlockCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Has to exist before unlock runs, or the unlocker's temporary files would go to the
        // shared folder and escape the check below.
        PrivateTemporaryFolder temporary;
        const QByteArray encrypted = encryptedPDF(c.encryption);
        ASSERT_FALSE(encrypted.isEmpty());
        std::unique_ptr<OVPDFDocument> locked = PDFDocument::makeWithData<OVPDFDocument>(encrypted);
        ASSERT_TRUE(locked);
        ScriptedUnlockPrompt prompt(c.typed);

        const OVPDFUnlocker::Result result = OVPDFUnlocker::unlock(*locked, prompt);

        EXPECT_EQ(prompt.messages, c.expectedMessages);
        EXPECT_EQ(prompt.finishCount, 1);
        // Cancelling is no error, so the message is empty in the cancelled cases too.
        EXPECT_TRUE(result.errorMessage.isEmpty()) << result.errorMessage.toStdString();
        EXPECT_TRUE(temporary.entries().isEmpty()) << temporary.entries().join(' ').toStdString();
        if (!c.opens) {
            EXPECT_FALSE(result.document);
            continue;
        }
        ASSERT_TRUE(result.document);
        // What comes back is a new document in memory: not encrypted, with the page count of the
        // original and no URL of its own.
        EXPECT_FALSE(result.document->isEncrypted());
        EXPECT_EQ(result.document->pageCount(), 3);
        EXPECT_TRUE(result.document->documentURL().isEmpty());
        EXPECT_EQ(prompt.progressLines, QStringList({QStringLiteral("Converting page 1 of 3"),
                                                     QStringLiteral("Converting page 2 of 3"),
                                                     QStringLiteral("Converting page 3 of 3")}));
    }
}

TEST(StorageUnlock, realWorldFilesOpenWithTheirPasswordAsUnencryptedCopiesOfEveryPage)
{
    int unlocked = 0;
    for (const CorpusManifest::Entry &entry : CorpusManifest::entries()) {
        if (entry.password.isEmpty() || entry.damaged())
            continue;
        SCOPED_TRACE(entry.file.toStdString());
        PrivateTemporaryFolder temporary;
        const auto locked = PDFDocument::makeWithURL<OVPDFDocument>(QStringLiteral(PDFORVEL_CORPUS_DIR "/") + entry.file);
        ASSERT_TRUE(locked);
        ASSERT_TRUE(locked->isLocked());
        ScriptedUnlockPrompt prompt({entry.password});

        const OVPDFUnlocker::Result result = OVPDFUnlocker::unlock(*locked, prompt);

        EXPECT_TRUE(temporary.entries().isEmpty());
        // The corpus password is the one answer available. If it does not allow printing, the
        // second request, messages[1], asks for the master password and is cancelled, so no
        // document comes back.
        if (!locked->allowsPrinting()) {
            EXPECT_EQ(prompt.messages.value(1), needsMaster);
            EXPECT_FALSE(result.document);
            continue;
        }
        ASSERT_TRUE(result.document) << result.errorMessage.toStdString();
        EXPECT_FALSE(result.document->isEncrypted());
        // The manifest keeps the page count as text, so the number is turned into text for the
        // comparison.
        EXPECT_EQ(QString::number(result.document->pageCount()), entry.pages);
        EXPECT_EQ(prompt.progressLines.size(), result.document->pageCount());
        ++unlocked;
    }
    if (CorpusManifest::entries().isEmpty())
        GTEST_SKIP() << "no corpus";
    // Guards against a loop that skipped each entry and checked nothing: a corpus that is present
    // must yield at least one unlocked file.
    EXPECT_GT(unlocked, 0);
}
