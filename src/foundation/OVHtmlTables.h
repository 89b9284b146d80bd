#pragma once

#include <QString>
#include <QTextDocumentFragment>

// HTML whose tables hold no more than a text import lays out in reasonable
// time: reading and laying out a table takes time that grows faster than its
// cells.
struct OVSmallTablesHtml
{
    QString html;
    // The rows of tables read as lines of text.
    qsizetype rowsAsText = 0;
};

// html with its tables kept, in order, as long as their cells and rows
// together number no more than maxCells; every other table, and every table
// inside it, becomes its text, each row a paragraph with its cells separated
// by tabs. All the text is kept.
OVSmallTablesHtml OVHtmlWithTableCellsAtMost(const QString &html, qsizetype maxCells);

// The rich text of that HTML, the cells of its rows read as text separated
// by tabs.
QTextDocumentFragment OVRichTextOfHtml(const OVSmallTablesHtml &html);
