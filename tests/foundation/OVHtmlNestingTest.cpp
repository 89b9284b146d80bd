/*
 * Checks that HTML nested beyond a limit loses its deepest tags but none of its text. The first
 * test calls OVHtmlWithDepthAtMost on short strings and compares the exact markup that remains.
 * The second goes through OVContentFromURL with a real file, to see that the loader flattens by
 * itself and reports it in the content's notice.
 */
#include "foundation/OVContentHelpers.h"
#include "foundation/OVHtmlNesting.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString repeated(const QString &text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(HtmlNesting, TagsDeeperThanTheLimitAreLeftOutAndTheirTextKept)
{
    // The limit is 3, and flattened counts start and end tags separately. Of four nested divs the
    // innermost loses its start and its end tag, which makes 2. In the list case ul, li and ul
    // fill the three levels, so both inner li tags go; they have no end tags, which again makes 2.
    const struct {
        const char *what;
        QString html;
        QString shallow;
        qsizetype flattened;
    } cases[] = {
        {"nested divs", QStringLiteral("<div>a<div>b<div>c<div>d</div></div></div></div>e"),
         QStringLiteral("<div>a<div>b<div>cd</div></div></div>e"), 2},
        {"no deeper than the limit", QStringLiteral("<p>a<b>b<i>c</i></b></p><br><img src=x>"),
         QStringLiteral("<p>a<b>b<i>c</i></b></p><br><img src=x>"), 0},
        // Items, rows, cells and paragraphs end without end tags, as in a browser.
        {"items, rows and cells without end tags",
         QStringLiteral("<ul><li>1<li>2<li>3</ul><table><tr><td>a<td>b<tr><td>c<td>d</table><p>x<p>y<p>z"),
         QStringLiteral("<ul><li>1<li>2<li>3</ul><table><tr><td>a<td>b<tr><td>c<td>d</table><p>x<p>y<p>z"), 0},
        {"a list item in an item of an enclosing list", QStringLiteral("<ul><li>a<ul><li>b<li>c</ul><li>d</ul>"),
         QStringLiteral("<ul><li>a<ul>bc</ul><li>d</ul>"), 2},
        {"tags inside a script and quoted '>' in attributes",
         QStringLiteral("<script>if (a<b) x = '<div><div><div>';</script><a title=\"x>y\"><b><i>t</i></b></a>"),
         QStringLiteral("<script>if (a<b) x = '<div><div><div>';</script><a title=\"x>y\"><b><i>t</i></b></a>"), 0},
        {"comments, declarations and a lone '<'",
         QStringLiteral("<!DOCTYPE html><!-- <div><div><div><div> -->a < b<div>c</div>"),
         QStringLiteral("<!DOCTYPE html><!-- <div><div><div><div> -->a < b<div>c</div>"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const OVShallowHtml shallow = OVHtmlWithDepthAtMost(c.html, 3);
        EXPECT_EQ(shallow.html, c.shallow);
        EXPECT_EQ(shallow.flattenedTags, c.flattened);
    }
}

// Qt reads deep nesting in time that grows with the square of its depth: an
// HTML file of 50 000 nested elements opens with its text, and says it was
// flattened.
TEST(HtmlNesting, DeeplyNestedHtmlLoadsFlattenedAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral("<html><body>") + repeated(QStringLiteral("<div>x"), 50000) +
                repeated(QStringLiteral("</div>"), 50000) + QStringLiteral("</body></html>"))
                   .toUtf8());
    // Closing writes out what is still buffered; the loader opens the file on its own and must
    // find it complete.
    file.close();
    const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(path));
    ASSERT_EQ(content.kind(), OVLoadedContent::Kind::AttributedString);
    // There is one "x" for each level, so this count shows that no level lost its text.
    EXPECT_EQ(content.attributedString().toPlainText().count(QLatin1Char('x')), 50000);
    EXPECT_TRUE(content.notice().contains(QStringLiteral("deep.html"))) << content.notice().toStdString();
}

} // namespace
