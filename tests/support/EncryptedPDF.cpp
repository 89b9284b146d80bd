/*
 * Passes a PDF through the qpdf command by way of two files in a temporary folder, which is
 * removed on return.
 */
#include "EncryptedPDF.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QByteArray encryptedPDF(const QByteArray &pdf, const QStringList &encryption)
{
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.pdf"));
    const QString output = folder.filePath(QStringLiteral("encrypted.pdf"));
    QFile file(plain);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes the buffered bytes, so that qpdf reads the whole file.
    file.close();
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), QStringList{QStringLiteral("--encrypt")} + encryption
                                           + QStringList{QStringLiteral("--"), plain, output});
    // Every non-zero exit code counts as failure, even the one qpdf uses for mere warnings.
    if (!qpdf.waitForFinished(120000) || qpdf.exitStatus() != QProcess::NormalExit || qpdf.exitCode() != 0)
        return {};
    QFile result(output);
    return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
}
