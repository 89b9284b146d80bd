#include "platform/core/SystemInformation.h"

#include <pwd.h>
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

} // namespace

QString fullUserName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? std::size_t(bufferSize) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return loginNameFromEnvironment();
    const QString comment = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "");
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
    return std::tie(v.major, v.minor, v.bugFix) >= std::tie(major, minor, bugFix);
}

} // namespace SystemInformation
