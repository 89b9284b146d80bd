#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Finds the crash report the user has not yet seen, and the texts the
// reporter window shows with it.
namespace CrashLogCheck {

// The last report of the newest "pdforvel_*.crash" file under the folder
// (searched through its subfolders) when that file was modified after
// lastReportDate, in seconds since 1970. A file of several reports keeps
// them apart by "\n\n**********\n\n"; an unreadable one gives
// "*** Couldn't read Report ***".
std::optional<QString> pendingLog(const QString &folder, double lastReportDate);

// The user's settings as lines "key = value", sorted by key.
QString describeSettings(const QVariantMap &settings);

// What the crash window shows: machine, processors, the log and the settings.
QString crashReportText(const QString &log, const QString &settings);

// What the feedback window shows in place of a log.
QString systemInformationText(const QString &applicationName, const QString &version, const QString &settings);

} // namespace CrashLogCheck
