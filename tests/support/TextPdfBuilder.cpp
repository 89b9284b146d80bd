/*
 * Draws lines of text with QPdfWriter, turning baselines given in PDF space into painter
 * positions.
 */
#include "support/TextPdfBuilder.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace TextPdfBuilder {

QByteArray build(const QList<Page> &pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first page's size must be set before painting begins; an empty list falls back to the
    // default page.
    writer.setPageSize(QPageSize(pages.value(0).size, QPageSize::Point));
    QPainter painter;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page &page = pages[i];
        if (i > 0) {
            // The size is set before newPage, since it applies to pages begun afterwards.
            writer.setPageSize(QPageSize(page.size, QPageSize::Point));
            writer.newPage();
        } else {
            painter.begin(&writer);
        }
        for (const Line &line : page.lines) {
            QFont font(line.family);
            font.setPointSizeF(line.fontSize);
            painter.setFont(font);
            // PDF space counts up from the bottom: on a page 792 high a baseline at 720 is drawn
            // at 72 from the top.
            painter.drawText(QPointF(line.baselineStart.x(), page.size.height() - line.baselineStart.y()),
                             line.text);
        }
    }
    painter.end();
    return bytes;
}

Page pageOfLines(const QStringList &texts)
{
    Page page;
    // On the default page the baselines run 720, 700, 680 and on.
    double baseline = page.size.height() - 72;
    for (const QString &text : texts) {
        page.lines.append({text, QPointF(72, baseline)});
        baseline -= 20;
    }
    return page;
}

} // namespace TextPdfBuilder
