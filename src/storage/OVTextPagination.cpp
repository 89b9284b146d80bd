#include "storage/OVTextPagination.h"

#include "model/shapes/OVTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>

#include <climits>

namespace {

struct Line
{
    int position;
    double top;
    double bottom;
};

QList<Line> linesOf(QTextDocument &text)
{
    QList<Line> lines;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const double blockTop = text.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = blockTop + line.y();
            lines.append({block.position() + line.textStart(), top, top + line.height()});
        }
    }
    return lines;
}

// The character positions at which pages begin, the first being that of the
// first line. The first page is measured from the top of the text, or from
// the top of its first line when it continues text placed before.
QList<int> pageStarts(const QList<Line> &lines, double roomHeight, bool fromTextTop)
{
    QList<int> starts;
    double pageTop = 0;
    for (const Line &line : lines) {
        if (starts.isEmpty()) {
            starts.append(line.position);
            pageTop = fromTextTop ? 0 : line.top;
        } else if (line.bottom - pageTop > roomHeight) {
            starts.append(line.position);
            pageTop = line.top;
        }
    }
    return starts;
}

// Text to be placed, any stretch of which can be taken out as a document of
// its own. Positions are those of a document holding all of it.
class TextSource
{
public:
    virtual ~TextSource() = default;
    // The positions of the text, its last paragraph's end left out.
    virtual int length() const = 0;
    virtual std::shared_ptr<QTextDocument> part(int from, int to) const = 0;
};

class PlainTextSource : public TextSource
{
public:
    PlainTextSource(QString text, const QFont &font) : m_text(std::move(text)), m_font(font)
    {
        // A document takes "\r\n" as one position.
        m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    int length() const override { return int(std::min<qsizetype>(m_text.size(), INT_MAX - 1)); }
    std::shared_ptr<QTextDocument> part(int from, int to) const override
    {
        auto page = std::make_shared<QTextDocument>();
        page->setUndoRedoEnabled(false);
        page->setDefaultFont(m_font);
        page->setPlainText(m_text.mid(from, to - from));
        return page;
    }

private:
    QString m_text;
    QFont m_font;
};

// Taking a stretch out of a document costs time that grows with the length of
// its paragraph once the document is laid out: the source is a copy that no
// one lays out.
class RichTextSource : public TextSource
{
public:
    explicit RichTextSource(const QTextDocument &text) : m_text(OVCopyOfText(text)) {}
    int length() const override { return m_text->characterCount() - 1; }
    std::shared_ptr<QTextDocument> part(int from, int to) const override
    {
        QTextCursor cursor(m_text.get());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        auto page = std::make_shared<QTextDocument>();
        page->setUndoRedoEnabled(false);
        page->setDefaultFont(m_text->defaultFont());
        QTextCursor(page.get()).insertFragment(cursor.selection());
        return page;
    }
    // Tables lay out their columns by all their rows, so a stretch of one is
    // not laid out as the whole is.
    bool hasTables() const { return !m_text->rootFrame()->childFrames().isEmpty(); }
    const QTextDocument &text() const { return *m_text; }

private:
    std::shared_ptr<QTextDocument> m_text;
};

class Paginator
{
public:
    Paginator(const TextSource &source, const QSizeF &room, const OVTextPaginationProgress &progress, int maxPages)
        : m_source(source), m_room(room), m_progress(progress), m_maxPages(maxPages), m_end(source.length())
    {
    }

    // Lays out a stretch of text a little longer than a page at a time, so
    // that the time taken follows the text placed and stops with the last
    // page made.
    OVTextPages byStretches()
    {
        int from = 0;
        int stretch = 1024;
        while (from < m_end && !stopped()) {
            const int to = int(std::min<qint64>(m_end, qint64(from) + stretch));
            const std::shared_ptr<QTextDocument> laidOut = m_source.part(from, to);
            OVLayOutTextInPoints(*laidOut, m_room.width());
            const QList<Line> lines = linesOf(*laidOut);
            const QList<int> starts = pageStarts(lines, m_room.height(), from == 0);
            // The last lines of a stretch that stops inside a paragraph may
            // break where the whole text would not: a page is taken only when
            // it ends before them.
            int pageLength = to - from;
            if (starts.size() >= 2 && (to == m_end || starts[1] <= lines[lines.size() - 2].position))
                pageLength = starts[1];
            else if (to < m_end) {
                stretch = stretch > INT_MAX / 2 ? INT_MAX : stretch * 2;
                continue;
            }
            addPage(from, from + pageLength);
            from += pageLength;
            stretch = pageLength + pageLength / 2 + 64;
        }
        return finish(from);
    }

    // Lays the whole text out at once, for text whose stretches are not laid
    // out as the whole is.
    OVTextPages whole(const QTextDocument &text)
    {
        const std::shared_ptr<QTextDocument> laidOut = OVCopyOfText(text);
        OVLayOutTextInPoints(*laidOut, m_room.width());
        const QList<int> starts = pageStarts(linesOf(*laidOut), m_room.height(), true);
        int from = 0;
        for (qsizetype i = 0; i < starts.size() && !stopped(); ++i) {
            const int to = i + 1 < starts.size() ? starts[i + 1] : m_end;
            addPage(from, to);
            from = to;
        }
        return finish(from);
    }

private:
    bool stopped()
    {
        if (m_result.parts.size() < m_maxPages)
            return m_result.cancelled;
        m_result.cut = true;
        return true;
    }

    // The page of text from..to; a page that ends with its paragraph leaves
    // the paragraph break to the next page's paragraph, so it ends with no
    // empty line.
    void addPage(int from, int to)
    {
        std::shared_ptr<QTextDocument> page = m_source.part(from, to);
        if (to < m_end && page->lastBlock().length() == 1 && page->blockCount() > 1)
            page = m_source.part(from, to - 1);
        m_result.parts.append(std::move(page));
        if (m_progress && !m_progress(m_end > 0 ? double(to) / m_end : 1))
            m_result.cancelled = true;
    }

    OVTextPages finish(int placed)
    {
        m_result.cut = m_result.cut && placed < m_end;
        if (m_result.cancelled)
            m_result.parts.clear();
        return std::move(m_result);
    }

    const TextSource &m_source;
    const QSizeF m_room;
    const OVTextPaginationProgress &m_progress;
    const int m_maxPages;
    const int m_end;
    OVTextPages m_result;
};

} // namespace

OVTextPages OVTextPagesForRoom(const QTextDocument &text, const QSizeF &room, const OVTextPaginationProgress &progress,
                               int maxPages)
{
    const RichTextSource source(text);
    Paginator paginator(source, room, progress, maxPages);
    return source.hasTables() ? paginator.whole(source.text()) : paginator.byStretches();
}

OVTextPages OVPlainTextPagesForRoom(const QString &text, const QFont &font, const QSizeF &room,
                                    const OVTextPaginationProgress &progress, int maxPages)
{
    const PlainTextSource source(text, font);
    return Paginator(source, room, progress, maxPages).byStretches();
}
