#include "foundation/OVHtmlNesting.h"

#include <QSet>

namespace {

const QSet<QString> &voidElements()
{
    static const QSet<QString> names{
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),     QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),
    };
    return names;
}

// Elements whose content is text up to their end tag, never tags.
bool isRawText(const QString &name)
{
    return name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("textarea") ||
           name == QLatin1String("title");
}

// The elements an element of this name closes when it starts while one of
// them is open, and the elements that bound that search: a new list item
// ends the open item of its own list, never one of an enclosing list.
struct ImpliedEnd
{
    QStringList closes;
    QStringList boundaries;
};

const ImpliedEnd *impliedEnd(const QString &name)
{
    static const ImpliedEnd item{{QStringLiteral("li")}, {QStringLiteral("ul"), QStringLiteral("ol")}};
    static const ImpliedEnd term{{QStringLiteral("dt"), QStringLiteral("dd")}, {QStringLiteral("dl")}};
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
    bool kept;
};

class Flattener
{
public:
    Flattener(const QString &html, int maxDepth) : m_html(html), m_maxDepth(maxDepth) {}

    OVShallowHtml run()
    {
        OVShallowHtml result;
        result.html.reserve(m_html.size());
        qsizetype copied = 0;
        qsizetype at = 0;
        while ((at = m_html.indexOf(QLatin1Char('<'), at)) >= 0) {
            const Tag tag = readTag(at);
            if (!tag.known) {
                at = tag.end;
                continue;
            }
            result.html.append(QStringView(m_html).mid(copied, at - copied));
            if (place(tag))
                result.html.append(QStringView(m_html).mid(at, tag.end - at));
            else
                ++result.flattenedTags;
            copied = at = tag.end;
            if (tag.opens && isRawText(tag.name)) {
                // Its text, tags and all, is copied as it stands.
                const qsizetype close = m_html.indexOf(QLatin1String("</") + tag.name, at, Qt::CaseInsensitive);
                at = close < 0 ? m_html.size() : close;
            }
        }
        result.html.append(QStringView(m_html).mid(copied));
        return result;
    }

private:
    struct Tag
    {
        bool known = false; // a start or end tag; otherwise text, a comment or a declaration
        bool opens = false;
        bool selfClosing = false;
        QString name;
        qsizetype end = 0; // just past the tag
    };

    // The tag that starts at at, '<'.
    Tag readTag(qsizetype at) const
    {
        Tag tag;
        if (m_html.mid(at, 4) == QLatin1String("<!--")) {
            const qsizetype close = m_html.indexOf(QLatin1String("-->"), at + 4);
            tag.end = close < 0 ? m_html.size() : close + 3;
            return tag;
        }
        qsizetype i = at + 1;
        const bool closing = i < m_html.size() && m_html[i] == QLatin1Char('/');
        if (closing)
            ++i;
        const qsizetype nameStart = i;
        while (i < m_html.size() && (m_html[i].isLetterOrNumber() || m_html[i] == QLatin1Char('-')))
            ++i;
        if (i == nameStart || !m_html[nameStart].isLetter()) {
            // Text such as "a < b", or a declaration: up to its '>'.
            const bool declaration = closing || (at + 1 < m_html.size() && (m_html[at + 1] == QLatin1Char('!') ||
                                                                              m_html[at + 1] == QLatin1Char('?')));
            const qsizetype close = m_html.indexOf(QLatin1Char('>'), at + 1);
            tag.end = !declaration ? at + 1 : close < 0 ? m_html.size() : close + 1;
            return tag;
        }
        tag.name = m_html.mid(nameStart, i - nameStart).toLower();
        // Attributes may hold '>' in quotes.
        QChar quote;
        for (; i < m_html.size(); ++i) {
            const QChar c = m_html[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        tag.end = std::min(i + 1, m_html.size());
        tag.known = true;
        tag.opens = !closing;
        tag.selfClosing = i > 0 && i < m_html.size() && m_html[i - 1] == QLatin1Char('/');
        return tag;
    }

    // Tracks the open elements; false when the tag is left out.
    bool place(const Tag &tag)
    {
        if (!tag.opens) {
            for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
                if (m_open[i].name == tag.name) {
                    const bool kept = m_open[i].kept;
                    m_open.resize(i);
                    return kept;
                }
            }
            return true;
        }
        if (const ImpliedEnd *implied = impliedEnd(tag.name))
            closeImplied(*implied);
        const bool kept = m_open.size() < m_maxDepth;
        if (!tag.selfClosing && !voidElements().contains(tag.name))
            m_open.append({tag.name, kept});
        return kept;
    }

    // Ends the outermost element the new one closes, and all inside it.
    void closeImplied(const ImpliedEnd &implied)
    {
        qsizetype outermost = -1;
        for (qsizetype i = m_open.size() - 1; i >= 0 && !implied.boundaries.contains(m_open[i].name); --i) {
            if (implied.closes.contains(m_open[i].name))
                outermost = i;
        }
        if (outermost >= 0)
            m_open.resize(outermost);
    }

    const QString &m_html;
    const qsizetype m_maxDepth;
    QList<OpenElement> m_open;
};

} // namespace

OVShallowHtml OVHtmlWithDepthAtMost(const QString &html, int maxDepth)
{
    return Flattener(html, maxDepth).run();
}
