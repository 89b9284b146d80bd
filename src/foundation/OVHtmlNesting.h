#pragma once

#include <QString>

// HTML no deeper than a text import can read in reasonable time: reading
// nested elements takes time that grows with the square of their depth.
struct OVShallowHtml
{
    QString html;
    // The start and end tags left out.
    qsizetype flattenedTags = 0;
};

// The deepest nesting text read from files or the clipboard keeps; deeper
// elements are read as plain text.
inline constexpr int OVMaxHtmlDepth = 100;

// html with the tags of every element nested deeper than maxDepth left out
// and their text kept. Elements are counted as a browser nests them: a list
// item, table row or cell, or paragraph ends the open one before it without
// an end tag.
OVShallowHtml OVHtmlWithDepthAtMost(const QString &html, int maxDepth);
