#include "ProcessHeap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
constexpr int Reserve = 256 << 20;
// Above the reserve, so that freeing the probes keeps it.
constexpr int TrimThreshold = 384 << 20;
// Below glibc's smallest threshold for serving a block by mmap, so probes
// come from the heap itself.
constexpr std::size_t ProbeSize = 64 << 10;
constexpr int MaximumProbes = 64;
constexpr int DefaultTopPad = 128 << 10;

char *heapEnd() { return static_cast<char *>(::sbrk(0)); }

// Allocates from the heap until it has grown once; the grown range is what
// the next allocations are carved from.
void growHeapOnce(std::vector<void *> &probes)
{
    char *const before = heapEnd();
    while (heapEnd() == before && int(probes.size()) < MaximumProbes)
        probes.push_back(std::malloc(ProbeSize));
}

} // namespace

namespace ProcessHeap {

void useLargePages()
{
    ::mallopt(M_TRIM_THRESHOLD, TrimThreshold);
    ::mallopt(M_TOP_PAD, Reserve);
    const auto start = reinterpret_cast<std::uintptr_t>(heapEnd());
    std::vector<void *> probes;
    probes.reserve(MaximumProbes);
    growHeapOnce(probes);
    const auto end = reinterpret_cast<std::uintptr_t>(heapEnd());
    for (void *probe : probes)
        std::free(probe);
    ::mallopt(M_TOP_PAD, DefaultTopPad);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = end & ~(HugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

void releaseFreeMemory()
{
    ::malloc_trim(0);
}

} // namespace ProcessHeap
