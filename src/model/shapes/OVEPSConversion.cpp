/*
 * Pipes an EPS picture through a Ghostscript process and returns the PDF it writes to standard
 * output. The call blocks until the process ends or the time limit passes; each failure returns
 * empty bytes and sets errorMessage if one was given.
 */
#include "OVEPSConversion.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// In milliseconds, as QProcess takes it.
constexpr int conversionTimeLimit = 30000;

QString tr(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

QByteArray OVPDFDataFromEPSData(const QByteArray &eps, QString *errorMessage)
{
    QProcess gs;
    // The last "-" reads the picture from standard input; sstdout sends text the PostScript prints
    // to standard error, so it cannot mix with the PDF bytes.
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                                    QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sstdout=%stderr"),
                                    QStringLiteral("-sOutputFile=-"),
                                    QStringLiteral("-")});
    if (!gs.waitForStarted()) {
        if (errorMessage)
            *errorMessage = tr("The EPS picture cannot be shown because Ghostscript is not installed.");
        return {};
    }
    gs.write(eps);
    // Marks the end of the input, which Ghostscript would otherwise keep waiting for.
    gs.closeWriteChannel();
    if (!gs.waitForFinished(conversionTimeLimit)) {
        gs.kill();
        gs.waitForFinished();
        if (errorMessage)
            *errorMessage = tr("Ghostscript took too long to convert the EPS picture.");
        return {};
    }
    const QByteArray pdf = gs.readAllStandardOutput();
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0 || !pdf.startsWith("%PDF")) {
        if (errorMessage)
            *errorMessage = tr("Ghostscript could not read the EPS picture.");
        return {};
    }
    return pdf;
}
