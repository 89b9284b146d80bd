/*
 * Writes encrypted PDFs with 128 and 256 bit keys and checks who can open them and with which
 * rights. The parameterized tests share one helper that encrypts a three-page fixture, and they
 * differ in the passwords and permissions they add. The results are read back by PDFDocument and,
 * for passwords beyond ASCII, by external tools too, since a wrong encoding used alike for writing
 * and reading would go unnoticed. The last two tests cover passwords that must be refused and
 * stored files from other writers.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int keyLength;
    const char *method; // the crypt filter the file names
    // A password typed with characters beyond ASCII, and the bytes other
    // readers must be given for it: PDFDocEncoding for AES-128, the UTF-8 of
    // its SASLprep form for AES-256.
    const char *typed;
    const char *stored;
};

class Encryption : public ::testing::TestWithParam<Case>
{
protected:
    QByteArray encrypted(const QVariantMap &extra = {}) const
    {
        auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(3));
        QVariantMap options{{PDFDocumentEncryptionKeyLengthOption, GetParam().keyLength}};
        // Inserting a map overwrites equal keys, so a test may also replace the key length set
        // above.
        options.insert(extra);
        QString error;
        const QByteArray data = document->dataRepresentationWithOptions(options, &error);
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one. After a failure the empty data goes on to the caller.
        EXPECT_FALSE(data.isEmpty()) << error.toStdString();
        // The encryption dictionary is itself stored unencrypted, so the method's name can be
        // found in the raw bytes.
        EXPECT_TRUE(data.contains(GetParam().method));
        return data;
    }
};

TEST_P(Encryption, UserAndOwnerPasswordsUnlockWithTheirOwnRights)
{
    const QByteArray data = encrypted({{PDFDocumentUserPasswordOption, QStringLiteral("user")},
                                       {PDFDocumentOwnerPasswordOption, QStringLiteral("owner")},
                                       {PDFDocumentAllowsPrintingOption, false},
                                       {PDFDocumentAllowsCopyingOption, false}});
    auto document = PDFDocument::makeWithData(data);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isEncrypted());
    EXPECT_TRUE(document->isLocked());
    // The pages stay out of reach until a password is accepted; the same document reports three
    // after that.
    EXPECT_EQ(document->pageCount(), 0);
    EXPECT_FALSE(document->allowsPrinting());

    int unlocks = 0;
    auto observer = NotificationCenter::defaultCenter().observe(
        PDFDocumentDidUnlockNotification, document.get(), [&](const Notification &) { ++unlocks; });
    EXPECT_FALSE(document->unlockWithPassword(QStringLiteral("wrong")));
    EXPECT_TRUE(document->isLocked());
    EXPECT_TRUE(document->unlockWithPassword(QStringLiteral("user")));
    EXPECT_FALSE(document->isLocked());
    EXPECT_EQ(document->pageCount(), 3);
    EXPECT_FALSE(document->allowsPrinting());
    EXPECT_FALSE(document->allowsCopying());
    // Assembly was not restricted when writing, so the user keeps it while printing and copying
    // are denied.
    EXPECT_TRUE(document->allowsDocumentAssembly());
    // The document is already open here. The owner password is still accepted and raises the
    // rights.
    EXPECT_TRUE(document->unlockWithPassword(QStringLiteral("owner")));
    EXPECT_TRUE(document->allowsPrinting());
    EXPECT_TRUE(document->allowsCopying());
    // Two passwords were accepted, user and owner, and each posted once. The wrong one posted
    // nothing.
    EXPECT_EQ(unlocks, 2);

    // A second document from the same bytes shows that the owner password also opens a locked file
    // directly, without the user password first.
    auto asOwner = PDFDocument::makeWithData(data);
    ASSERT_TRUE(asOwner->unlockWithPassword(QStringLiteral("owner")));
    EXPECT_EQ(asOwner->pageCount(), 3);
    EXPECT_TRUE(asOwner->allowsPrinting());

    // Written again without options, the document is no longer encrypted.
    auto plain = PDFDocument::makeWithData(asOwner->dataRepresentation());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isEncrypted());
    EXPECT_EQ(plain->pageCount(), 3);
}

TEST_P(Encryption, AnOwnerPasswordAloneOpensWithRestrictions)
{
    auto document = PDFDocument::makeWithData(encrypted(
        {{PDFDocumentOwnerPasswordOption, QStringLiteral("owner")}, {PDFDocumentAllowsPrintingOption, false}}));
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isEncrypted());
    // With no user password set the file opens at once, but with the restricted rights until the
    // owner password is given.
    EXPECT_FALSE(document->isLocked());
    EXPECT_EQ(document->pageCount(), 3);
    EXPECT_FALSE(document->allowsPrinting());
    EXPECT_TRUE(document->allowsCopying());
    EXPECT_FALSE(document->unlockWithPassword(QStringLiteral("not it")));
    // A refused password leaves the rights as they were.
    EXPECT_FALSE(document->allowsPrinting());
    EXPECT_TRUE(document->unlockWithPassword(QStringLiteral("owner")));
    EXPECT_TRUE(document->allowsPrinting());
}

TEST_P(Encryption, AUserPasswordAloneAlsoGuardsTheOwnersRights)
{
    auto document = PDFDocument::makeWithData(encrypted({{PDFDocumentUserPasswordOption, QStringLiteral("pässwörd")}}));
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isLocked());
    EXPECT_TRUE(document->unlockWithPassword(QStringLiteral("pässwörd")));
    EXPECT_EQ(document->pageCount(), 3);
    // No permission was withheld and no separate owner password given, so the one password brings
    // printing as well.
    EXPECT_TRUE(document->allowsPrinting());
}

TEST_P(Encryption, NonAsciiPasswordsOpenInOtherReaders)
{
    const QString typed = QString::fromUtf8(GetParam().typed);
    const QByteArray data = encrypted({{PDFDocumentUserPasswordOption, typed}});
    auto document = PDFDocument::makeWithData(data);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isLocked());
    EXPECT_TRUE(document->unlockWithPassword(typed));
    EXPECT_EQ(document->pageCount(), 3);

    // poppler hashes the bytes given and tries no other encoding of them
    // (qpdf does, so it cannot tell a wrong encoding apart). bash's printf
    // hands it bytes that need not be UTF-8.
    const QByteArray stored(GetParam().stored);
    QString escaped;
    // Each byte becomes a backslash, an x and two hex digits, so FC turns into \xfc. The cast to
    // uchar matters where char is signed: such a byte would otherwise be a negative number.
    for (const char byte : stored)
        escaped += QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    // Two layers of quoting: printf turns the escapes back into bytes inside bash, and the
    // argument after the script arrives there as $0, so the file name is never pasted into the
    // script.
    const auto text = ExternalPDFTools::run(
        QStringLiteral("bash"),
        {QStringLiteral("-c"), QStringLiteral("pdftotext -upw \"$(printf '%1')\" \"$0\" -").arg(escaped),
         QStringLiteral("%in")},
        data);
    EXPECT_TRUE(text.output.contains(QStringLiteral("Page 1"))) << text.output.toStdString();

    // qpdf gets the bytes as hex digits, which keeps its own conversion of password text out of
    // the check.
    const QString hex = QString::fromLatin1(stored.toHex());
    const auto check = ExternalPDFTools::run(QStringLiteral("qpdf"),
                                             {QStringLiteral("--password-mode=hex-bytes"),
                                              QStringLiteral("--password=") + hex, QStringLiteral("--check"),
                                              QStringLiteral("%in")},
                                             data);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

// For 128 bits the euro sign becomes the byte A0 and the ligature 93. The literal is split before
// the e because a hex escape would take that letter as another digit. For 256 bits the no-break
// space becomes a space, the ligature becomes the letters fi, and the soft hyphen disappears.
INSTANTIATE_TEST_SUITE_P(KeyLengths, Encryption,
                         ::testing::Values(Case{128, "/AESV2", "Grüße€ﬁ", "Gr\xFC\xDF" "e\xA0\x93"},
                                           Case{256, "/AESV3", "Grüße\u00A0€ﬁ\u00AD", "Grüße €fi"}),
                         [](const auto &info) { return std::to_string(info.param.keyLength); });

TEST(EncryptionPasswords, ThoseTheEncryptionCannotHoldAreRefused)
{
    // Beyond PDFDocEncoding for AES-128; for AES-256 what SASLprep
    // prohibits, and a password it leaves nothing of, which would otherwise
    // be written as no password at all.
    const std::pair<int, const char *> cases[] = {
        {128, "密码"}, {256, "a\u0007b"}, {256, "\u0627a\u0628"}, {256, "\u00AD"}};
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    // Each password is tried as user and as owner password, eight writes in all. The 256 bit ones
    // fail for different reasons: a control character, Arabic and Latin letters mixed, and a lone
    // soft hyphen that is mapped to nothing.
    for (const auto &[keyLength, password] : cases) {
        for (const QString &key : {PDFDocumentUserPasswordOption, PDFDocumentOwnerPasswordOption}) {
            QString error;
            const QByteArray data = document->dataRepresentationWithOptions(
                {{PDFDocumentEncryptionKeyLengthOption, keyLength}, {key, QString::fromUtf8(password)}}, &error);
            EXPECT_TRUE(data.isEmpty()) << password;
            EXPECT_TRUE(error.contains(QStringLiteral("password"))) << error.toStdString();
        }
    }
}

TEST(EncryptionCorpus, FilesFromOtherWritersUnlock)
{
    // File, user password and owner password; a null owner skips the owner check. In the last
    // entry SASLprep turns the ordinal indicator into a plain a and drops the soft hyphen.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"acrobat5-rc4-40-user-password.pdf", "view", "master"},
        {"acrobatxi-aes256-r6-user-password.pdf", "view", "master"},
        {"scanner-kyocera-aes128-user-password.pdf", "ELXRTQWS", nullptr},
        {"libreoffice-rc4-128-user-password.pdf", "openpassword", nullptr},
        // The password as typed; only its SASLprep form opens the file.
        {"aes256-r6-saslprep-password.pdf", "S\u00aaSL\u00adprep", nullptr},
    };
    for (const auto &[file, user, owner] : cases) {
        auto document = PDFDocument::makeWithURL(TestEnvironment::corpusFile(QString::fromLatin1(file)));
        ASSERT_TRUE(document) << file;
        EXPECT_TRUE(document->isLocked()) << file;
        EXPECT_TRUE(document->unlockWithPassword(QString::fromUtf8(user))) << file;
        EXPECT_GT(document->pageCount(), 0) << file;
        if (owner) {
            EXPECT_TRUE(document->unlockWithPassword(QString::fromUtf8(owner))) << file;
            // The owner's rights include printing and copying, whatever the file withholds from
            // its users.
            EXPECT_TRUE(document->allowsPrinting() && document->allowsCopying()) << file;
        }
    }
    auto restricted = PDFDocument::makeWithURL(TestEnvironment::corpusFile("acrobat9-owner-password-no-printing.pdf"));
    ASSERT_TRUE(restricted);
    EXPECT_FALSE(restricted->isLocked());
    EXPECT_TRUE(restricted->isEncrypted());
    EXPECT_FALSE(restricted->allowsPrinting());
}

} // namespace
