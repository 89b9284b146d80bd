#pragma once

#include "automation/OVOutlineGenerationLine.h"

#include <QList>

// Parses the lines of one run into outline lines from the last back: a line
// that leads where the next line with a page label does finds that label
// already read, so each line is parsed once however many in a row look
// ahead. Parsing can go in slices, so that a long table of contents leaves
// the window answering between them.
class OVOutlineLineParser
{
public:
    OVOutlineLineParser(QList<OVOutlineLineSource> sources, OVOutlineGenerationContext context);

    // Parses up to count more lines; true once every line is parsed.
    bool parse(int count);
    bool isDone() const { return m_next < 0; }
    int parsedCount() const { return int(m_parsed.size()); }
    int count() const { return int(m_sources.size()); }
    // Every line in order, the rest parsed now.
    QList<OVOutlineGenerationLine> parsedLines();

private:
    QList<OVOutlineLineSource> m_sources;
    OVOutlineGenerationContext m_context;
    // From the last line back.
    QList<OVOutlineGenerationLine> m_parsed;
    int m_next;
    QString m_followingPageLabel;
};
