/*
 * Reads a filter file into a name and a list of Ghostscript options, and runs gs with them on a
 * PDF. The options are checked once, in load, and a single refused one drops the whole filter;
 * apply then adds them to its own arguments without looking at them again. Both report failure
 * through an optional errorMessage.
 */
#include "ExportFilter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportFilter", text);
}

bool isAllowedOption(const QString &option)
{
    // Other switches and plain file names are refused here, as gs would take a plain name for
    // another input.
    if (!option.startsWith(QLatin1String("-d")) && !option.startsWith(QLatin1String("-s")))
        return false;
    // "-sDEVICE=x" is compared as "DEVICE", in any case; a bare "-d" leaves an empty name and is
    // refused.
    const QString name = option.mid(2).section(QLatin1Char('='), 0, 0);
    static const QStringList forbidden{QStringLiteral("OutputFile"), QStringLiteral("DEVICE"),
                                       QStringLiteral("SAFER"),      QStringLiteral("NOSAFER"),
                                       QStringLiteral("DELAYSAFER"), QStringLiteral("PermitFileReading"),
                                       QStringLiteral("PermitFileWriting"), QStringLiteral("PermitFileControl")};
    return !name.isEmpty() && !forbidden.contains(name, Qt::CaseInsensitive);
}

} // namespace

std::optional<ExportFilter> ExportFilter::load(const QString &path, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (errorMessage)
            *errorMessage = tr("The filter file could not be read.");
        return std::nullopt;
    }
    ExportFilter filter;
    filter.m_path = path;
    // The file's own name serves until a Name line with a value replaces it.
    filter.m_name = QFileInfo(path).completeBaseName();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QString key = trimmed.section(QLatin1Char('='), 0, 0).trimmed();
        // Everything after the first "=" is the value, so "Options=-sX=Y" keeps "-sX=Y" whole.
        const QString value = trimmed.section(QLatin1Char('='), 1).trimmed();
        // The last Name line wins, while several Options lines add up; lines with other keys are
        // ignored.
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && !value.isEmpty())
            filter.m_name = value;
        else if (key.compare(QLatin1String("Options"), Qt::CaseInsensitive) == 0)
            filter.m_options += QProcess::splitCommand(value);
    }
    for (const QString &option : filter.m_options) {
        if (!isAllowedOption(option)) {
            if (errorMessage)
                *errorMessage = tr("The filter asks for an option that is not allowed: %1").arg(option);
            return std::nullopt;
        }
    }
    return filter;
}

bool ExportFilter::apply(const QString &input, const QString &output, const std::function<bool()> &cancelled,
                         QString *errorMessage) const
{
    QProcess gs;
    // Error output is merged in so that readAll below can quote it in the failure message.
    gs.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                          QStringLiteral("-dQUIET"), QStringLiteral("-sDEVICE=pdfwrite")};
    // gs handles its arguments in order, so the filter's options and the output file must come
    // before the input they act on.
    arguments += m_options;
    arguments += {QStringLiteral("-sOutputFile=") + output, QStringLiteral("-f"), input};
    gs.start(QStringLiteral("gs"), arguments);
    if (!gs.waitForStarted()) {
        if (errorMessage)
            *errorMessage = tr("The filter “%1” could not run: Ghostscript (gs) is not installed.").arg(m_name);
        return false;
    }
    // Waits in steps of 100 ms so that a cancel is noticed while gs runs; the calling thread is
    // blocked until it ends.
    while (!gs.waitForFinished(100)) {
        if (cancelled && cancelled()) {
            gs.kill();
            // Waits for the killed process to end, so that it no longer writes to output once this
            // returns. A cancel leaves errorMessage untouched, which sets it apart from a failure.
            gs.waitForFinished();
            return false;
        }
    }
    // The exit code means nothing after a crash, so the exit status is tested first.
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0) {
        if (errorMessage)
            *errorMessage = tr("The filter “%1” failed: %2")
                                .arg(m_name, QString::fromLocal8Bit(gs.readAll()).trimmed().left(500));
        return false;
    }
    return true;
}
