#include "platform/pdf/PDFPageTextCache.h"

#include "platform/pdf/PDFPageText.h"

#include <algorithm>

PDFPageTextCache &PDFPageTextCache::shared()
{
    // About two hundred pages of a dense manual.
    static PDFPageTextCache cache(8 * 1024 * 1024);
    return cache;
}

PDFPageTextCache::PDFPageTextCache(size_t byteBudget) : m_budget(byteBudget) {}

void PDFPageTextCache::keep(const std::shared_ptr<const PDFPageText> &text)
{
    if (!m_recent.empty() && m_recent.front().first == text)
        return;
    const auto kept = std::find_if(m_recent.begin(), m_recent.end(),
                                   [&text](const auto &entry) { return entry.first == text; });
    if (kept != m_recent.end()) {
        m_recent.splice(m_recent.begin(), m_recent, kept);
        return;
    }
    const size_t bytes = text->memoryUsage();
    m_recent.emplace_front(text, bytes);
    m_bytes += bytes;
    while (m_bytes > m_budget && m_recent.size() > 1) {
        m_bytes -= m_recent.back().second;
        m_recent.pop_back();
    }
}
