#include "platform/core/ProcessHeap.h"

#include <gtest/gtest.h>

namespace {

struct TunablesCase
{
    const char *current;
    std::optional<std::string> expected;
};

} // namespace

TEST(ProcessHeapTunables, AddsLargePagesOnceAndKeepsWhatTheUserSet)
{
    const TunablesCase cases[] = {
        {nullptr, "glibc.malloc.trim_threshold=268435456:glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.trim_threshold=268435456:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.tcache_count=5",
         "glibc.malloc.tcache_count=5:glibc.malloc.trim_threshold=268435456:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.trim_threshold=4096", "glibc.malloc.trim_threshold=4096:glibc.malloc.hugetlb=1"},
        // Said already, by the user or by the process that started this one:
        // starting again would never end.
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.trim_threshold=268435456:glibc.malloc.hugetlb=1", std::nullopt},
    };
    for (const TunablesCase &test : cases)
        EXPECT_EQ(ProcessHeap::tunablesWithLargePages(test.current), test.expected)
            << (test.current ? test.current : "(unset)");
}
