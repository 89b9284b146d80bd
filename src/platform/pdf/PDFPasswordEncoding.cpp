#include "PDFPasswordEncoding.h"

#include <qpdf/QUtil.hh>
#include <unicode/usprep.h>

#include <memory>

namespace {

constexpr qsizetype longestUtf8Password = 127;

std::optional<QByteArray> pdfDocEncoded(const QString &password)
{
    std::string bytes;
    if (!QUtil::utf8_to_pdf_doc(password.toStdString(), bytes))
        return std::nullopt;
    return QByteArray::fromStdString(bytes);
}

// RFC 4013: other spaces become spaces, characters such as the soft hyphen
// disappear, then compatibility normalisation (NFKC), then the prohibited
// characters and the right-to-left rules are checked. Code points unassigned
// in ICU's stringprep tables are let through: refusing them would lock out
// passwords typed with newer characters, emoji among them.
std::optional<QByteArray> saslPrepared(const QString &password)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UStringPrepProfile, decltype(&usprep_close)> profile(
        usprep_openByType(USPREP_RFC4013_SASLPREP, &status), &usprep_close);
    if (U_FAILURE(status))
        return std::nullopt;
    const auto prepare = [&](QString &prepared) {
        status = U_ZERO_ERROR;
        const int32_t length = usprep_prepare(profile.get(), reinterpret_cast<const UChar *>(password.utf16()),
                                              int32_t(password.size()), reinterpret_cast<UChar *>(prepared.data()),
                                              int32_t(prepared.size()), USPREP_ALLOW_UNASSIGNED, nullptr, &status);
        prepared.resize(length);
    };
    // NFKC may lengthen the text several times over: measure, then prepare.
    QString prepared(password.size() * 4 + 16, Qt::Uninitialized);
    prepare(prepared);
    if (status == U_BUFFER_OVERFLOW_ERROR)
        prepare(prepared);
    if (U_FAILURE(status))
        return std::nullopt;
    return prepared.toUtf8().left(longestUtf8Password);
}

} // namespace

namespace PDFPasswordEncoding {

std::optional<QByteArray> encoded(const QString &password, int revision)
{
    return revision <= 4 ? pdfDocEncoded(password) : saslPrepared(password);
}

QList<QByteArray> candidates(const QString &password)
{
    QList<QByteArray> forms;
    for (const std::optional<QByteArray> &form : {encoded(password, 4), encoded(password, 6),
                                                  std::optional(password.toUtf8())}) {
        if (form && !forms.contains(*form))
            forms.append(*form);
    }
    return forms;
}

} // namespace PDFPasswordEncoding
