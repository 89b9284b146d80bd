#include "storage/OVTextPagination.h"

#include "model/shapes/OVTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {

// The character positions at which pages begin, the first being 0.
QList<int> pageStarts(QTextDocument &text, double roomHeight)
{
    QList<int> starts;
    double pageTop = 0;
    bool pageHasLines = false;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const double blockTop = text.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = blockTop + line.y();
            const double bottom = top + line.height();
            if (starts.isEmpty()) {
                starts.append(0);
                pageTop = 0;
            } else if (pageHasLines && bottom - pageTop > roomHeight) {
                starts.append(block.position() + line.textStart());
                pageTop = top;
            }
            pageHasLines = true;
        }
    }
    return starts;
}

std::shared_ptr<QTextDocument> part(QTextDocument &text, int start, int end)
{
    QTextCursor cursor(&text);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    auto page = std::make_shared<QTextDocument>();
    page->setUndoRedoEnabled(false);
    page->setDefaultFont(text.defaultFont());
    QTextCursor(page.get()).insertFragment(cursor.selection());
    return page;
}

} // namespace

QList<std::shared_ptr<QTextDocument>> OVTextPagesForRoom(const QTextDocument &text, const QSizeF &room)
{
    QList<std::shared_ptr<QTextDocument>> pages;
    if (text.isEmpty())
        return pages;
    const std::shared_ptr<QTextDocument> laidOut = OVCopyOfText(text);
    OVLayOutTextInPoints(*laidOut, room.width());
    const QList<int> starts = pageStarts(*laidOut, room.height());
    const int end = laidOut->characterCount() - 1;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        int partEnd = i + 1 < starts.size() ? starts[i + 1] : end;
        // A page that ends with its paragraph leaves the paragraph break to
        // the next page's paragraph, so it ends with no empty line.
        if (i + 1 < starts.size() && laidOut->findBlock(partEnd).position() == partEnd)
            --partEnd;
        pages.append(part(*laidOut, starts[i], partEnd));
    }
    return pages;
}
