#include "ProcessHeap.h"

#include <cstdlib>
#include <string_view>

#include <unistd.h>

namespace ProcessHeap {

std::optional<std::string> tunablesWithLargePages(const char *current)
{
    const std::string_view given = current ? current : "";
    if (given.find("glibc.malloc.hugetlb=") != std::string_view::npos)
        return std::nullopt;
    std::string value(given);
    if (!value.empty())
        value += ':';
    if (given.find("glibc.malloc.trim_threshold=") == std::string_view::npos)
        value += "glibc.malloc.trim_threshold=268435456:";
    value += "glibc.malloc.hugetlb=1";
    return value;
}

void useLargePages(char **argv)
{
    const std::optional<std::string> tunables = tunablesWithLargePages(std::getenv("GLIBC_TUNABLES"));
    if (!tunables || ::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // Not started again: the variable stays, so that children get the setting.
}

} // namespace ProcessHeap
