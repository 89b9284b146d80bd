/*
 * Picks the newest crash report under a folder, decides whether it is later than a given time, and
 * lays out the plain texts shown with it. The search compares modification times alone, so only
 * the winning file is opened and read. The functions share no state, and the two report texts take
 * log and settings as finished strings, adding the machine's details themselves.
 */
#include "platform/services/CrashLogCheck.h"

#include "platform/core/SystemInformation.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace CrashLogCheck {

namespace {

std::optional<QFileInfo> newestReport(const QString &folder)
{
    std::optional<QFileInfo> newest;
    // A name filter would also keep the iterator out of subfolders.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        const bool ours = file.fileName().startsWith(QStringLiteral("pdforvel_"))
            && file.fileName().endsWith(QStringLiteral(".crash"));
        // Only a strictly later file replaces the one held, so of two with equal times the first
        // found stays.
        if (ours && (!newest || file.lastModified() > newest->lastModified()))
            newest = file;
    }
    return newest;
}

QString lastReportOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("*** Couldn't read Report ***");
    const QByteArray bytes = file.readAll();
    // Frames name files in the system's encoding; a report of other bytes
    // still reads rather than showing nothing.
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8 decode to the replacement character, which is the sign to
    // start over. Latin-1 has a character for each byte, so the second decoding loses nothing.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    // A split gives at least one part, so an empty file yields an empty text and a file without
    // separators its whole text.
    return text.split(QStringLiteral("\n\n**********\n\n")).constLast();
}

QString valueText(const QVariant &value)
{
    // A byte array converts to QString too, so it is held back here and shown by size: 12 bytes
    // give "<12 bytes>".
    if (value.canConvert<QString>() && value.typeId() != QMetaType::QByteArray)
        return value.toString();
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    if (value.canConvert<QStringList>())
        return QLatin1Char('(') + value.toStringList().join(QStringLiteral(", ")) + QLatin1Char(')');
    return QString::fromLatin1(value.typeName());
}

} // namespace

std::optional<QString> pendingLog(const QString &folder, double lastReportDate)
{
    const std::optional<QFileInfo> newest = newestReport(folder);
    if (!newest)
        return std::nullopt;
    const double modified = double(newest->lastModified().toMSecsSinceEpoch()) / 1000.0;
    // Milliseconds become fractional seconds, 1500 giving 1.5. A report modified exactly at
    // lastReportDate counts as seen.
    if (modified <= lastReportDate)
        return std::nullopt;
    return lastReportOf(newest->filePath());
}

QString describeSettings(const QVariantMap &settings)
{
    QStringList lines;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        lines.append(it.key() + QStringLiteral(" = ") + valueText(it.value()));
    return lines.join(QLatin1Char('\n'));
}

QString crashReportText(const QString &log, const QString &settings)
{
    // One arg() call fills all the places in a single pass. Chained calls would also replace a
    // "%1" that happens to stand in the log or the settings.
    return QStringLiteral("Model: %1\nCPU Speed: %2\n%3\n\nPreferences:\n%4")
        .arg(SystemInformation::machineModel(),
             SystemInformation::processorSpeedText(SystemInformation::processorCount(),
                                                   SystemInformation::processorSpeedMHz()),
             log, settings);
}

QString systemInformationText(const QString &applicationName, const QString &version, const QString &settings)
{
    return QStringLiteral("Application: %1 %2\nModel: %3\nCPU Speed: %4\nSystem Version: %5\n\nPreferences:\n%6")
        .arg(applicationName, version, SystemInformation::machineModel(),
             SystemInformation::processorSpeedText(SystemInformation::processorCount(),
                                                   SystemInformation::processorSpeedMHz()),
             SystemInformation::kernelVersion(), settings);
}

} // namespace CrashLogCheck
