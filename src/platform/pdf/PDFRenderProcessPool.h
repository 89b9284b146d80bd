#pragma once

#include <cstddef>
#include <memory>

class PDFRenderProcess;

// The idle render processes of one render copy, ready for the next page.
// Every pool shares one bound on the processes kept idle: a document whose
// pages come from many files (pages merged into one, each placed from a file
// of its own) keeps a few processes, not one or two for every file, and the
// one idle longest ends first. A pool's end ends its idle processes.
class PDFRenderProcessPool
{
public:
    // Idle processes kept by one pool, and by all of them together.
    static constexpr size_t keptIdle = 2;
    static constexpr size_t keptIdleInAll = 4;

    PDFRenderProcessPool() = default;
    ~PDFRenderProcessPool();
    PDFRenderProcessPool(const PDFRenderProcessPool &) = delete;
    PDFRenderProcessPool &operator=(const PDFRenderProcessPool &) = delete;

    // An idle process of this pool, or null when none is.
    std::unique_ptr<PDFRenderProcess> take();
    void give(std::unique_ptr<PDFRenderProcess> process);
};
