/*
 * Walks the sources backwards with m_next as the cursor, carrying the last label found to the
 * lines before it, and restores reading order at the end.
 */
#include "automation/OVOutlineLineParser.h"

#include <utility>

OVOutlineLineParser::OVOutlineLineParser(QList<OVOutlineLineSource> sources, OVOutlineGenerationContext context)
    : m_sources(std::move(sources)), m_context(std::move(context)), m_next(int(m_sources.size()) - 1)
{
    m_parsed.reserve(m_sources.size());
}

bool OVOutlineLineParser::parse(int count)
{
    for (; count > 0 && m_next >= 0; --count, --m_next) {
        const OVOutlineGenerationLine line(m_sources[m_next], m_context, m_followingPageLabel);
        if (!line.targetPageLabel().isEmpty())
            m_followingPageLabel = line.targetPageLabel();
        m_parsed.append(line);
    }
    return isDone();
}

QList<OVOutlineGenerationLine> OVOutlineLineParser::parsedLines()
{
    // m_next is an index, so m_next + 1 lines remain, and 0 once parsing is done.
    parse(m_next + 1);
    return QList<OVOutlineGenerationLine>(m_parsed.rbegin(), m_parsed.rend());
}
