/*
 * Answers questions about the user, the machine and the system version from the account database,
 * the environment, sysconf, uname and files under /proc and /sys. Each query reads its source
 * afresh and keeps no result; one that can fail has a fallback, such as a second source, a count
 * of 1 or "Unknown". The system version alone is a constant, on which the version text and the
 * version test both rest.
 */
#include "platform/core/SystemInformation.h"

#include <QFile>
#include <QRegularExpression>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <tuple>
#include <vector>

namespace SystemInformation {

namespace {

QString loginNameFromEnvironment()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString firstLineOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops the newline that ends the line. A file that can't be opened and an empty
    // first line look alike to callers.
    return QString::fromUtf8(file.readLine()).trimmed();
}

// /proc/cpuinfo's "cpu MHz" is the current clock; the frequency driver's
// maximum is the figure a machine is sold by, when there is a driver.
double processorSpeedFromCpuInfo()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression line(QStringLiteral("^cpu MHz\\s*:\\s*([0-9.]+)"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readAll()));
    // The file has a block for each processor; the match is the first one's, and 0 stands for no
    // such line.
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

} // namespace

QString fullUserName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fixed size. The strings of the entry
    // found lie in this buffer, so it must live until they are copied.
    std::vector<char> buffer(bufferSize > 0 ? std::size_t(bufferSize) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return loginNameFromEnvironment();
    const QString comment = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "");
    // "Ann Lee,Room 4" gives "Ann Lee".
    const QString name = comment.section(QLatin1Char(','), 0, 0).trimmed();
    return name.isEmpty() ? QString::fromLocal8Bit(found->pw_name) : name;
}

SystemVersion systemVersion()
{
    return {10, 6, 8};
}

QString productVersion()
{
    const SystemVersion v = systemVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.bugFix);
}

bool isSystemVersionAtLeast(int major, int minor, int bugFix)
{
    const SystemVersion v = systemVersion();
    // Compared from left to right, the first difference deciding: 10.6.8 is at least 10.5.9, since
    // 6 beats 5 before the last numbers are looked at.
    return std::tie(v.major, v.minor, v.bugFix) >= std::tie(major, minor, bugFix);
}

int processorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? int(count) : 1;
}

double processorSpeedMHz()
{
    const QString kilohertz = firstLineOfFile(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    bool ok = false;
    const double value = kilohertz.toDouble(&ok);
    // The driver counts in kHz, so "3600000" becomes 3600. Without the file the text is empty, the
    // conversion fails and /proc/cpuinfo is asked instead.
    return ok && value > 0 ? value / 1000.0 : processorSpeedFromCpuInfo();
}

QString machineModel()
{
    const QString vendor = firstLineOfFile(QStringLiteral("/sys/class/dmi/id/sys_vendor"));
    const QString product = firstLineOfFile(QStringLiteral("/sys/class/dmi/id/product_name"));
    // Trimming also removes the joining space when vendor or product is missing, and leaves
    // nothing when both are.
    const QString model = (vendor + QLatin1Char(' ') + product).trimmed();
    return model.isEmpty() ? QStringLiteral("Unknown") : model;
}

QString kernelVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return QStringLiteral("Unknown");
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromLocal8Bit(names.sysname), QString::fromLocal8Bit(names.release),
             QString::fromLocal8Bit(names.version));
}

QString processorSpeedText(int count, double megahertz)
{
    // Any count but 1 is shown, 0 included.
    const QString prefix = count != 1 ? QStringLiteral("%1x ").arg(count) : QString();
    return prefix + QString::number(megahertz / 1000.0, 'f', 2) + QStringLiteral(" GHz");
}

} // namespace SystemInformation
