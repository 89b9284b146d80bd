/*
 * Walks HTML from one '<' to the next without building a tree, and swaps chosen tags for text.
 * next() finds a candidate, and readAt() either answers a tag or moves m_at past what was no tag;
 * m_at has to grow on each turn for the loop to end. OVHtmlWithTagsReplaced() drives one reader
 * over the whole string and copies what lies between the replaced tags.
 */
#include "foundation/OVHtmlTagReader.h"

#include <QSet>

namespace {

// Elements whose content is text up to their end tag, never tags.
bool isRawText(const QString &name)
{
    return name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("textarea") ||
           name == QLatin1String("title");
}

} // namespace

bool OVHtmlTagReader::isVoid(const QString &name)
{
    // Names are compared as they stand, so they must be in lower case, as Tag::name is.
    static const QSet<QString> names{
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),     QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),
    };
    return names.contains(name);
}

std::optional<OVHtmlTagReader::Tag> OVHtmlTagReader::next()
{
    while ((m_at = m_html.indexOf(QLatin1Char('<'), m_at)) >= 0) {
        std::optional<Tag> tag = readAt(m_at);
        // readAt() has already moved m_at on, so the search resumes from there.
        if (!tag)
            continue;
        m_at = tag->end;
        if (tag->opens && isRawText(tag->name)) {
            // Its text, tags and all, is passed over.
            const qsizetype close = m_html.indexOf(QLatin1String("</") + tag->name, m_at, Qt::CaseInsensitive);
            // Stops at the end tag, not past it, so that the next call answers it; with no end tag
            // the rest of the html counts as content.
            m_at = close < 0 ? m_html.size() : close;
        }
        return tag;
    }
    // The failed search left -1 here, which indexOf() would take as the last character on another
    // call.
    m_at = m_html.size();
    return std::nullopt;
}

std::optional<OVHtmlTagReader::Tag> OVHtmlTagReader::readAt(qsizetype at)
{
    if (m_html.mid(at, 4) == QLatin1String("<!--")) {
        const qsizetype close = m_html.indexOf(QLatin1String("-->"), at + 4);
        m_at = close < 0 ? m_html.size() : close + 3;
        return std::nullopt;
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
        // For "a < b" m_at moves on by one character, while a declaration is skipped whole.
        m_at = !declaration ? at + 1 : close < 0 ? m_html.size() : close + 1;
        return std::nullopt;
    }
    Tag tag;
    tag.start = at;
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
    // A tag cut off by the end of the html leaves i at the size, so its end is held there.
    tag.end = std::min(i + 1, m_html.size());
    tag.opens = !closing;
    tag.selfClosing = i > 0 && i < m_html.size() && m_html[i - 1] == QLatin1Char('/');
    return tag;
}

QString OVHtmlWithTagsReplaced(const QString &html,
                               const std::function<std::optional<QString>(const OVHtmlTagReader::Tag &)> &replacement)
{
    QString result;
    result.reserve(html.size());
    qsizetype copied = 0;
    OVHtmlTagReader reader(html);
    while (const std::optional<OVHtmlTagReader::Tag> tag = reader.next()) {
        if (const std::optional<QString> text = replacement(*tag)) {
            // copied is the end of the last replaced tag, so tags kept since then go over with the
            // text around them. An empty answer drops a tag; no answer keeps it.
            result.append(QStringView(html).mid(copied, tag->start - copied));
            result.append(*text);
            copied = tag->end;
        }
    }
    result.append(QStringView(html).mid(copied));
    return result;
}
