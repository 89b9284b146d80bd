#include "foundation/OVHtmlTables.h"

#include "foundation/OVHtmlTagReader.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Separates the cells of a row read as text until Qt has read the HTML:
// Qt folds the tabs of HTML text into spaces, and keeping them as tabs
// would take an element for each, which Qt reads in time growing with the
// square of their number. HTML text holds no such control character.
constexpr QChar CellSeparator(0x1f);

bool isCell(const QString &name)
{
    return name == QLatin1String("td") || name == QLatin1String("th");
}

// The parts of a table that hold no text of their own.
bool isTableStructure(const QString &name)
{
    return isCell(name) || name == QLatin1String("tbody") || name == QLatin1String("thead") ||
           name == QLatin1String("tfoot") || name == QLatin1String("col") || name == QLatin1String("colgroup");
}

struct TableSize
{
    qsizetype parent = -1; // the table it is in
    qsizetype cells = 0;   // cells and rows, its own only
};

// Every table in the order it starts.
QList<TableSize> tableSizes(const QString &html)
{
    QList<TableSize> tables;
    QList<qsizetype> open;
    OVHtmlTagReader reader(html);
    while (const std::optional<OVHtmlTagReader::Tag> tag = reader.next()) {
        if (tag->name == QLatin1String("table")) {
            if (!tag->opens) {
                if (!open.isEmpty())
                    open.removeLast();
            } else if (!tag->selfClosing) {
                tables.append({open.isEmpty() ? -1 : open.last(), 0});
                open.append(tables.size() - 1);
            }
        } else if (tag->opens && !open.isEmpty() && (isCell(tag->name) || tag->name == QLatin1String("tr"))) {
            ++tables[open.last()].cells;
        }
    }
    return tables;
}

// Which tables stay tables: each, in order, that fits in what the tables kept
// before it leave, and whose enclosing table stays one.
QList<bool> keptTables(const QList<TableSize> &tables, qsizetype maxCells)
{
    QList<bool> kept;
    kept.reserve(tables.size());
    qsizetype left = maxCells;
    for (const TableSize &table : tables) {
        const bool keep = (table.parent < 0 || kept[table.parent]) && table.cells <= left;
        if (keep)
            left -= table.cells;
        kept.append(keep);
    }
    return kept;
}

class TableTextWriter
{
public:
    explicit TableTextWriter(QList<bool> kept) : m_kept(std::move(kept)) {}

    // What the tag of a table read as text becomes; nothing for a tag that
    // stays as it is.
    std::optional<QString> replacement(const OVHtmlTagReader::Tag &tag)
    {
        if (tag.name == QLatin1String("table"))
            return tag.opens ? startTable(tag) : endTable();
        if (m_open.isEmpty() || m_open.last().kept)
            return std::nullopt;
        OpenTable &table = m_open.last();
        if (tag.name == QLatin1String("tr")) {
            const QString end = endRow(table);
            return tag.opens ? end + startRow(table) : end;
        }
        if (tag.name == QLatin1String("caption")) {
            const QString end = endRow(table);
            return end + (tag.opens ? QStringLiteral("<div>") : QStringLiteral("</div>"));
        }
        if (isCell(tag.name) && tag.opens) {
            const QString start = table.rowOpen ? QString() : startRow(table);
            return table.cellsInRow++ == 0 ? start : QString(CellSeparator);
        }
        if (isTableStructure(tag.name))
            return QString();
        return std::nullopt;
    }

    qsizetype rowsAsText() const { return m_rowsAsText; }

private:
    struct OpenTable
    {
        bool kept;
        bool rowOpen = false;
        int cellsInRow = 0;
    };

    std::optional<QString> startTable(const OVHtmlTagReader::Tag &tag)
    {
        if (tag.selfClosing)
            return std::nullopt;
        const bool kept = m_next < m_kept.size() && m_kept[m_next];
        ++m_next;
        m_open.append(OpenTable{kept});
        return kept ? std::nullopt : std::optional<QString>(QStringLiteral("<div>"));
    }

    std::optional<QString> endTable()
    {
        if (m_open.isEmpty())
            return std::nullopt;
        OpenTable table = m_open.takeLast();
        if (table.kept)
            return std::nullopt;
        return endRow(table) + QStringLiteral("</div>");
    }

    QString startRow(OpenTable &table)
    {
        table.rowOpen = true;
        table.cellsInRow = 0;
        ++m_rowsAsText;
        return QStringLiteral("<div>");
    }

    static QString endRow(OpenTable &table)
    {
        if (!table.rowOpen)
            return QString();
        table.rowOpen = false;
        return QStringLiteral("</div>");
    }

    const QList<bool> m_kept;
    qsizetype m_next = 0;
    QList<OpenTable> m_open;
    qsizetype m_rowsAsText = 0;
};

} // namespace

OVSmallTablesHtml OVHtmlWithTableCellsAtMost(const QString &html, qsizetype maxCells)
{
    const QList<bool> kept = keptTables(tableSizes(html), maxCells);
    if (!kept.contains(false))
        return {html, 0};
    TableTextWriter writer(kept);
    OVSmallTablesHtml result;
    result.html = OVHtmlWithTagsReplaced(QString(html).remove(CellSeparator), [&](const OVHtmlTagReader::Tag &tag) { return writer.replacement(tag); });
    result.rowsAsText = writer.rowsAsText();
    return result;
}

QTextDocumentFragment OVRichTextOfHtml(const OVSmallTablesHtml &html)
{
    const QTextDocumentFragment read = QTextDocumentFragment::fromHtml(html.html);
    if (html.rowsAsText == 0)
        return read;
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.insertFragment(read);
    // A run of text in one format at a time: an edit for each separator
    // would take far longer than reading the HTML.
    QList<QTextFragment> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            if (run.fragment().text().contains(CellSeparator))
                runs.append(run.fragment());
        }
    }
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        cursor.setPosition(run->position());
        cursor.setPosition(run->position() + run->length(), QTextCursor::KeepAnchor);
        cursor.insertText(run->text().replace(CellSeparator, QLatin1Char('\t')), run->charFormat());
    }
    return QTextDocumentFragment(&document);
}
