/*
 * Turns an export's passwords and permissions into the option map for writing a PDF. Besides the
 * creator, only passwords that are set and permissions that are withheld get an entry.
 */
#include "ExportWriteOptions.h"

#include "platform/pdf/PDFDocument.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

QString randomPassword()
{
    // 24 bytes encode to exactly 32 base64 characters, drawn from the system's random source.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

} // namespace

namespace ExportWriteOptions {

QString creator()
{
    return QStringLiteral("PDFOrvel %1").arg(QCoreApplication::applicationVersion());
}

QVariantMap forSecurity(const ExportSecurity &security)
{
    QVariantMap options{{PDFDocumentCreatorOption, creator()}};
    if (!security.userPassword.isEmpty())
        options.insert(PDFDocumentUserPasswordOption, security.userPassword);
    QString owner = security.ownerPassword;
    const bool restricts = security.disallowsCopying || security.disallowsPrinting;
    // With only a user password and printing disallowed, the map gets that password, a random
    // owner password and the printing entry. Without restrictions, an empty owner password stays
    // unset.
    if (owner.isEmpty() && restricts)
        owner = randomPassword();
    if (!owner.isEmpty())
        options.insert(PDFDocumentOwnerPasswordOption, owner);
    if (security.disallowsCopying)
        options.insert(PDFDocumentAllowsCopyingOption, false);
    if (security.disallowsPrinting)
        options.insert(PDFDocumentAllowsPrintingOption, false);
    return options;
}

} // namespace ExportWriteOptions
