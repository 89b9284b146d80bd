/*
 * Holds page texts strongly in a list from newest to oldest use, and drops the oldest once their
 * sizes exceed the budget.
 */
#include "platform/pdf/PDFPageTextCache.h"

#include "platform/pdf/PDFPageText.h"

PDFPageTextCache &PDFPageTextCache::shared()
{
    // About two hundred pages of a dense manual.
    static PDFPageTextCache cache(8 * 1024 * 1024);
    return cache;
}

PDFPageTextCache::PDFPageTextCache(size_t byteBudget) : m_budget(byteBudget) {}

void PDFPageTextCache::keep(const std::shared_ptr<const PDFPageText> &text)
{
    const auto kept = m_entries.find(text.get());
    if (kept != m_entries.end()) {
        m_recent.splice(m_recent.begin(), m_recent, kept->second);
        return;
    }
    // Stored with the entry, because a text's usage can grow once its fonts are read; the same
    // figure must be subtracted on removal.
    const size_t bytes = text->memoryUsage();
    m_recent.emplace_front(text, bytes);
    m_entries.emplace(text.get(), m_recent.begin());
    m_bytes += bytes;
    while (m_bytes > m_budget && m_recent.size() > 1) {
        m_bytes -= m_recent.back().second;
        m_entries.erase(m_recent.back().first.get());
        m_recent.pop_back();
    }
}
