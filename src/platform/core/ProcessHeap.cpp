#include "ProcessHeap.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace ProcessHeap {

void useLargePages(char **argv)
{
    constexpr const char *variable = "GLIBC_TUNABLES";
    constexpr const char *hugePages = "glibc.malloc.hugetlb";
    const char *tunables = std::getenv(variable);
    if (tunables && std::strstr(tunables, hugePages))
        return; // set by the user, or this is the process started again
    std::string value = tunables && *tunables ? std::string(tunables) + ":" : std::string();
    if (!tunables || !std::strstr(tunables, "glibc.malloc.trim_threshold"))
        value += "glibc.malloc.trim_threshold=268435456:";
    value.append(hugePages).append("=1");
    if (::setenv(variable, value.c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // Not started again: the variable stays, so that children get the setting.
}

} // namespace ProcessHeap
