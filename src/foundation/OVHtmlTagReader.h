#pragma once

#include <QString>

#include <functional>
#include <optional>

// The start and end tags of HTML in order, as a browser reads them. Text,
// comments, declarations and the content of elements that hold text alone
// (scripts, styles) are passed over.
class OVHtmlTagReader
{
public:
    struct Tag
    {
        bool opens = false;
        bool selfClosing = false;
        QString name; // in lower case
        qsizetype start = 0; // at its '<'
        qsizetype end = 0;   // just past its '>'
    };

    // html must outlive the reader.
    explicit OVHtmlTagReader(const QString &html) : m_html(html) {}

    // The next tag; nothing after the last.
    std::optional<Tag> next();

    // Whether an element of this name has no content and no end tag.
    static bool isVoid(const QString &name);

private:
    // The tag that starts at at, '<'; nothing for text, a comment or a
    // declaration, with m_at past it.
    std::optional<Tag> readAt(qsizetype at);

    const QString &m_html;
    qsizetype m_at = 0;
};

// html with each tag that replacement answers a text for replaced by that
// text, and the rest as it stands.
QString OVHtmlWithTagsReplaced(const QString &html,
                               const std::function<std::optional<QString>(const OVHtmlTagReader::Tag &)> &replacement);
