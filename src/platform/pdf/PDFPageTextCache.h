#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

class PDFPageText;

// The page texts read last, kept at hand for selecting, pointing and
// drawing. Pages refer to their text weakly, so a long document's text is
// not all kept with its bounds once it has been read through: what falls
// out of here is read again when needed.
//
// Main thread only.
class PDFPageTextCache
{
public:
    static PDFPageTextCache &shared();

    explicit PDFPageTextCache(size_t byteBudget);

    // Keeps text as the one used last, letting go of those used longest ago
    // while the texts kept take more than the budget; the text used last is
    // always kept.
    void keep(const std::shared_ptr<const PDFPageText> &text);

private:
    const size_t m_budget;
    size_t m_bytes = 0;
    using Entries = std::list<std::pair<std::shared_ptr<const PDFPageText>, size_t>>;
    Entries m_recent; // used last first
    // Where each text kept is in m_recent: a document of many short pages
    // keeps thousands.
    std::unordered_map<const PDFPageText *, Entries::iterator> m_entries;
};
