/*
 * Limits how deeply HTML elements nest by dropping the tags of those too deep while leaving their
 * text. Flattener::run passes over the tags once, in document order, and place decides for each
 * whether it stays, using a stack of the elements open at that point. Start tags first end
 * whatever they imply is finished, so the stack's size is the real depth.
 */
#include "foundation/OVHtmlNesting.h"

#include "foundation/OVHtmlTagReader.h"

#include <QStringList>

namespace {

// The elements an element of this name closes when it starts while one of
// them is open, and the elements that bound that search: a new list item
// ends the open item of its own list, never one of an enclosing list.
struct ImpliedEnd
{
    QStringList closes;
    QStringList boundaries;
};

// Null for a name that closes nothing. The entries are static, so the returned pointer stays
// valid.
const ImpliedEnd *impliedEnd(const QString &name)
{
    static const ImpliedEnd item{{QStringLiteral("li")}, {QStringLiteral("ul"), QStringLiteral("ol")}};
    static const ImpliedEnd term{{QStringLiteral("dt"), QStringLiteral("dd")}, {QStringLiteral("dl")}};
    // Cells are listed too, since one may be open directly in the table with no row around it.
    static const ImpliedEnd row{{QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th")},
                                {QStringLiteral("table")}};
    static const ImpliedEnd cell{{QStringLiteral("td"), QStringLiteral("th")},
                                 {QStringLiteral("tr"), QStringLiteral("table")}};
    static const ImpliedEnd paragraph{{QStringLiteral("p")},
                                      {QStringLiteral("div"), QStringLiteral("td"), QStringLiteral("th"),
                                       QStringLiteral("li"), QStringLiteral("blockquote"), QStringLiteral("body")}};
    static const ImpliedEnd option{{QStringLiteral("option")}, {QStringLiteral("select")}};
    if (name == QLatin1String("li"))
        return &item;
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return &term;
    if (name == QLatin1String("tr"))
        return &row;
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return &cell;
    if (name == QLatin1String("p"))
        return &paragraph;
    if (name == QLatin1String("option"))
        return &option;
    return nullptr;
}

struct OpenElement
{
    QString name;
    // Stored so that the end tag shares the fate of its start tag.
    bool kept;
};

class Flattener
{
public:
    Flattener(const QString &html, int maxDepth) : m_html(html), m_maxDepth(maxDepth) {}

    // Good for one call: m_open is not cleared afterwards.
    OVShallowHtml run()
    {
        OVShallowHtml result;
        result.html = OVHtmlWithTagsReplaced(m_html, [&](const OVHtmlTagReader::Tag &tag) -> std::optional<QString> {
            if (place(tag))
                return std::nullopt;
            ++result.flattenedTags;
            return QString();
        });
        return result;
    }

private:
    // Tracks the open elements; false when the tag is left out.
    bool place(const OVHtmlTagReader::Tag &tag)
    {
        if (!tag.opens) {
            // Matches the innermost open element of this name and closes everything inside it as
            // well. An end tag that matches nothing stays in the HTML.
            for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
                if (m_open[i].name == tag.name) {
                    const bool kept = m_open[i].kept;
                    m_open.resize(i);
                    return kept;
                }
            }
            return true;
        }
        // Done before the depth is taken: otherwise 150 list items without end tags would count as
        // 150 nested levels.
        if (const ImpliedEnd *implied = impliedEnd(tag.name))
            closeImplied(*implied);
        // With a limit of 2, html and body are kept at sizes 0 and 1, and a div inside them is
        // dropped at size 2.
        const bool kept = m_open.size() < m_maxDepth;
        // Dropped elements are pushed too, so that their content still counts as deeper. Void
        // elements have no end tag to pop them and are never pushed.
        if (!tag.selfClosing && !OVHtmlTagReader::isVoid(tag.name))
            m_open.append({tag.name, kept});
        return kept;
    }

    // Ends the outermost element the new one closes, and all inside it.
    void closeImplied(const ImpliedEnd &implied)
    {
        // For a new tr with table, tr and td open, the search passes td and tr and stops at table;
        // cutting at tr closes the cell with it.
        qsizetype outermost = -1;
        for (qsizetype i = m_open.size() - 1; i >= 0 && !implied.boundaries.contains(m_open[i].name); --i) {
            if (implied.closes.contains(m_open[i].name))
                outermost = i;
        }
        if (outermost >= 0)
            m_open.resize(outermost);
    }

    // Only a reference, so the string must outlive the Flattener.
    const QString &m_html;
    const qsizetype m_maxDepth;
    QList<OpenElement> m_open;
};

} // namespace

OVShallowHtml OVHtmlWithDepthAtMost(const QString &html, int maxDepth)
{
    return Flattener(html, maxDepth).run();
}
