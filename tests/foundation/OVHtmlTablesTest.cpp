/*
 * Checks how OVHtmlWithTableCellsAtMost spends a bound on table rows and cells: tables that fit
 * stay tables, and larger ones turn into lines of text. Each result is read back through Qt, so
 * the tests compare what a reader would see rather than exact markup.
 */
#include "foundation/OVHtmlTables.h"

#include <gtest/gtest.h>

namespace {

// The text Qt reads from the HTML, paragraphs as new lines and tabs as "|".
QString textOf(const OVSmallTablesHtml &html)
{
    return OVRichTextOfHtml(html).toPlainText().replace(QLatin1Char('\t'), QLatin1Char('|'));
}

TEST(HtmlTables, TablesBeyondTheCellsLeftBecomeLinesOfTextAndKeepEveryCell)
{
    // The bound is 3. One row with two cells uses it up and stays a table; two rows with four
    // cells make 6 and become text, using up nothing, so the small table after them still fits. In
    // the nested case the outer row and cell leave 1, too little for the inner table.
    const struct {
        const char *what;
        QString html;
        QString text; // as Qt reads it
        qsizetype rowsAsText;
        qsizetype tablesLeft;
    } cases[] = {
        {"within the bound", QStringLiteral("<table><tr><td>a<td>b</table>"), QStringLiteral("\na\nb\n"), 0, 1},
        // Rows and cells count alike; rows, cells and paragraphs end without end tags.
        {"a table past the bound, the next one within what is left",
         QStringLiteral("<table><tr><td>a<td>b<tr><td>c</td><td>d</td></tr></table>x<table><tr><td>k</table>"),
         QStringLiteral("a|b\nc|d\nx\nk\n"), 2, 1},
        {"a caption, header cells and row groups",
         QStringLiteral("<p>before<table><caption>Cap</caption><thead><tr><th>h1<th>h2</thead>"
                        "<tbody><tr><td>1<td><b>2</b></tbody></table>after"),
         QStringLiteral("before\nCap\nh1|h2\n1|2\nafter"), 2, 0},
        {"a table inside a table read as text",
         QStringLiteral("<table><tr><td>a<td><table><tr><td>n1<td>n2</table></td><td>b</td></tr></table>"),
         QStringLiteral("a|\nn1|n2\n|b"), 2, 0},
        {"a table inside a kept table, too large for what is left",
         QStringLiteral("<table><tr><td><table><tr><td>1<td>2<td>3<tr><td>4</table></table>"),
         QStringLiteral("\n1|2|3\n4\n"), 2, 1},
        {"the separator character in the text is not a cell",
         QStringLiteral("<table><tr><td>a\x1f""b<td>c<tr><td>d</table>"), QStringLiteral("ab|c\nd"), 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const OVSmallTablesHtml small = OVHtmlWithTableCellsAtMost(c.html, 3);
        EXPECT_EQ(textOf(small), c.text);
        EXPECT_EQ(small.rowsAsText, c.rowsAsText);
        // Counts the start tags still present, so a table that was turned into text must not leave
        // its tag behind.
        EXPECT_EQ(small.html.count(QStringLiteral("<table")), c.tablesLeft) << small.html.toStdString();
    }
}

} // namespace
