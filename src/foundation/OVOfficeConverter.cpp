#include "foundation/OVOfficeConverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// soffice is a script that starts further processes; putting them in a
// process group of their own lets a time-out stop all of them.
void killProcessGroup(QProcess &process)
{
    if (process.processId() > 0)
        ::kill(-pid_t(process.processId()), SIGKILL);
    process.waitForFinished(5000);
}

// How often a caller is asked whether the conversion is still wanted.
constexpr int kStillWantedIntervalMs = 40;

} // namespace

OVOfficeConverter::OVOfficeConverter(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

QString OVOfficeConverter::executable()
{
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

OVOfficeConverter::Result OVOfficeConverter::convert(const QString &path, const QString &targetFormat,
                                                     const QString &documentName) const
{
    const QString name = documentName.isEmpty() ? QFileInfo(path).fileName() : documentName;
    const QString program = executable();
    if (program.isEmpty())
        return {{}, tr("The file \u201c%1\u201d couldn\u2019t be opened because LibreOffice, which PDFOrvel Pro "
                       "uses to read this kind of document, is not installed.")
                        .arg(name)};

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/pdforvel-convert-XXXXXX"));
    if (!work.isValid())
        return {{}, tr("The file \u201c%1\u201d couldn\u2019t be converted because PDFOrvel Pro could not create "
                       "a temporary folder.")
                        .arg(name)};
    const QString outputFolder = work.filePath(QStringLiteral("out"));

    // LibreOffice now and then aborts while it makes a fresh profile; one
    // more try, in another profile, gets past that.
    for (int attempt = 1;; ++attempt) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier([] { ::setsid(); });
        const QString profile = work.filePath(QStringLiteral("profile%1").arg(attempt));
        process.start(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"), targetFormat,
                                QStringLiteral("--outdir"), outputFolder, QFileInfo(path).absoluteFilePath()});
        if (!process.waitForStarted())
            return {{}, tr("The file \u201c%1\u201d couldn\u2019t be opened because LibreOffice could not be "
                           "started.")
                            .arg(name)};
        switch (waitForFinished(process)) {
        case Wait::Finished: break;
        case Wait::TimedOut:
            killProcessGroup(process);
            return {{}, tr("LibreOffice took too long to convert the file \u201c%1\u201d, so PDFOrvel Pro stopped "
                           "it.")
                            .arg(name)};
        case Wait::Cancelled: killProcessGroup(process); return {{}, {}, true};
        }

        // LibreOffice reports success even when it could not read the input:
        // the output file is the only reliable sign.
        const QString extension = targetFormat.section(QLatin1Char(':'), 0, 0);
        QFile output(QDir(outputFolder).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + extension));
        if (output.open(QIODevice::ReadOnly))
            return {output.readAll(), {}};
        const bool crashed = process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0;
        if (crashed && attempt == 1)
            continue;
        qWarning("LibreOffice failed to convert %s: %s", qPrintable(path), process.readAll().constData());
        return {{}, tr("LibreOffice couldn\u2019t convert the file \u201c%1\u201d. It may be damaged or protected "
                       "by a password.")
                        .arg(name)};
    }
}

// The caller's questions may run the event loop, which can take the
// process's end before a wait would see it.
OVOfficeConverter::Wait OVOfficeConverter::waitForFinished(QProcess &process) const
{
    QElapsedTimer running;
    running.start();
    for (;;) {
        const qint64 left = m_timeoutMs - running.elapsed();
        const int slice = int(m_stillWanted ? std::min<qint64>(left, kStillWantedIntervalMs) : left);
        if (process.state() == QProcess::NotRunning || process.waitForFinished(std::max(slice, 0))
            || process.state() == QProcess::NotRunning)
            return Wait::Finished;
        if (running.elapsed() >= m_timeoutMs)
            return Wait::TimedOut;
        if (m_stillWanted && !m_stillWanted())
            return Wait::Cancelled;
    }
}
