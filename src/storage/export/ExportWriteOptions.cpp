#include "ExportWriteOptions.h"

#include "document/PDFOrvelDocumentSettings.h"
#include "platform/pdf/PDFDocument.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

QString randomPassword()
{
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

QVariantMap forSettings(const PDFOrvelDocumentSettings &settings)
{
    QVariantMap options{{PDFDocumentCreatorOption, creator()}};
    if (!settings.userPassword.isEmpty())
        options.insert(PDFDocumentUserPasswordOption, settings.userPassword);
    QString owner = settings.masterPassword;
    const bool restricts = settings.disallowsCopying || settings.disallowsPrinting;
    if (owner.isEmpty() && restricts)
        owner = randomPassword();
    if (!owner.isEmpty())
        options.insert(PDFDocumentOwnerPasswordOption, owner);
    if (settings.disallowsCopying)
        options.insert(PDFDocumentAllowsCopyingOption, false);
    if (settings.disallowsPrinting)
        options.insert(PDFDocumentAllowsPrintingOption, false);
    return options;
}

} // namespace ExportWriteOptions
