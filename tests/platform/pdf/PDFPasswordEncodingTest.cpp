#include "platform/pdf/PDFPasswordEncoding.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    const char *typed; // UTF-8
    int revision;
    std::optional<QByteArray> stored;
};

} // namespace

TEST(PDFPasswordEncoding, EachRevisionStoresItsOwnBytes)
{
    const EncodingCase cases[] = {
        {"open", 4, "open"},
        {"open", 6, "open"},
        {"", 6, ""},
        // PDFDocEncoding: Latin-1 where they agree, its own codes elsewhere.
        {"Grüße", 2, "Gr\xFC\xDF" "e"},
        {"€ﬁ•", 4, "\xA0\x93\x80"},
        {"密码", 4, std::nullopt},
        // SASLprep (RFC 4013 and its examples): soft hyphen mapped away,
        // other spaces made spaces, compatibility forms folded (NFKC).
        {"I\u00ADX", 6, "IX"},
        {"S\u00AASL\u00ADprep", 6, "SaSLprep"},
        {"a\u00A0b\u2003c", 5, "a b c"},
        {"\u2168", 6, "IX"},
        {"Grüße", 6, "Gr\xC3\xBC\xC3\x9F" "e"},
        {"密码", 6, "\xE5\xAF\x86\xE7\xA0\x81"},
        // Prohibited: control characters; left-to-right text in
        // right-to-left text, or right-to-left text not at both ends.
        {"a\u0007b", 6, std::nullopt},
        {"\u0627\u0031", 6, std::nullopt},
        {"\u0627a\u0628", 6, std::nullopt},
        {"\u0627\u0031\u0628", 6, "\xD8\xA7" "1" "\xD8\xA8"},
    };
    for (const EncodingCase &c : cases) {
        EXPECT_EQ(PDFPasswordEncoding::encoded(QString::fromUtf8(c.typed), c.revision), c.stored)
            << c.typed << " revision " << c.revision;
    }
}

TEST(PDFPasswordEncoding, LongPasswordsKeepTheirFirst127Bytes)
{
    const QString typed = QString(100, QChar(u'é'));
    EXPECT_EQ(PDFPasswordEncoding::encoded(typed, 6), typed.toUtf8().left(127));
}

TEST(PDFPasswordEncoding, UnlockingTriesEveryFormOnce)
{
    EXPECT_EQ(PDFPasswordEncoding::candidates(QStringLiteral("open")), QList<QByteArray>{"open"});
    EXPECT_EQ(PDFPasswordEncoding::candidates(QString::fromUtf8("ﬁx")),
              (QList<QByteArray>{"\x93x", "fix", "\xEF\xAC\x81x"}));
    // No PDFDocEncoding form; the prepared form is the typed one.
    EXPECT_EQ(PDFPasswordEncoding::candidates(QString::fromUtf8("密码")),
              QList<QByteArray>{"\xE5\xAF\x86\xE7\xA0\x81"});
}
