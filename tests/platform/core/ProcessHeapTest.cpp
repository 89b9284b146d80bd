/*
 * Asks the heap for large pages, takes many blocks and looks up the kernel's flags for the mapping
 * that holds the newest one, then does the same again after freeing them all.
 */
#include "platform/core/ProcessHeap.h"
#include "support/AddressSanitizer.h"
#include "support/MemoryMappings.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <memory>
#include <vector>

namespace {

bool fromHugePages(const std::vector<std::unique_ptr<char[]>> &blocks)
{
    // The spaces around hg make it match as a whole flag, not as part of another.
    return mappingFlags(blocks.back().get()).find(" hg ") != std::string::npos;
}

} // namespace

// Blocks beyond what the heap already held, as a long read takes them, also
// after they were freed and taken again.
TEST(ProcessHeapLargePages, NewHeapMemoryComesFromHugePages)
{
    if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
#ifdef PDFORVEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the heap this tunes";
#endif
    ProcessHeap::useLargePages();
    std::vector<std::unique_ptr<char[]>> blocks;
    const auto take = [&blocks] {
        // 2000 blocks of 32 KiB come to 62.5 MiB, so the heap has to grow.
        for (int i = 0; i < 2000; ++i)
            blocks.emplace_back(new char[32 << 10]);
    };
    take();
    EXPECT_TRUE(fromHugePages(blocks)) << mappingFlags(blocks.back().get());
    blocks.clear();
    take();
    EXPECT_TRUE(fromHugePages(blocks)) << mappingFlags(blocks.back().get());
}
