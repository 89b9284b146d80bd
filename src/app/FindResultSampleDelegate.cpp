/*
 * Paints a list row in two passes: the style draws the item without its text, then a text layout
 * draws the sample over it with the match in bold. laidOut supplies that layout from a cache, or
 * makes it, shortening the text if it is wider than the column. The match's position comes from
 * the model's two match roles and counts characters in the unshortened sample.
 */
#include "FindResultSampleDelegate.h"

#include "FindResultsModel.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

// text laid out on one line with its match in bold.
void layOut(QTextLayout &layout, const QString &text, const QFont &font, int matchStart, int matchLength)
{
    layout.setText(text);
    layout.setFont(font);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    layout.setFormats({{matchStart, matchLength, bold}});
    layout.beginLayout();
    // The line gets no width, so it is not wrapped at the column and its natural width can be
    // compared with it.
    layout.createLine();
    layout.endLayout();
}

} // namespace

void FindResultSampleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text cleared, the style still draws the background and selection but leaves the
    // words to the layout below.
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
    const int matchStart = index.data(FindResultsModel::MatchStartRole).toInt();
    const int matchLength = index.data(FindResultsModel::MatchLengthRole).toInt();
    const QTextLayout &layout = laidOut(text, item.font, area.width(), matchStart, matchLength);
    painter->save();
    painter->setClipRect(area);
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Centres the line: in a row 24 high, a line of 16 starts 4 below the top.
    const qreal top = area.top() + (area.height() - layout.lineAt(0).height()) / 2;
    layout.draw(painter, QPointF(area.left(), top));
    painter->restore();
}

// The result belongs to the cache and may be deleted by a later insertion, so use it before
// calling this again.
const QTextLayout &FindResultSampleDelegate::laidOut(const QString &text, const QFont &font, int width, int matchStart,
                                                     int matchLength) const
{
    // The text alone is the key, so font, width and match must be compared too. If one differs,
    // the new layout replaces the old.
    if (const LaidOutSample *kept = m_laidOut.object(text); kept && kept->font == font && kept->width == width &&
                                                            kept->matchStart == matchStart &&
                                                            kept->matchLength == matchLength)
        return kept->layout;
    auto *sample = new LaidOutSample{font, width, matchStart, matchLength, {}};
    QTextLayout &layout = sample->layout;
    layOut(layout, text, font, matchStart, matchLength);
    if (layout.lineAt(0).naturalTextWidth() > width) {
        const QString ellipsis(QChar(0x2026));
        const int room = width - QFontMetrics(font).horizontalAdvance(ellipsis);
        // Finds how many characters fit beside the ellipsis. The bold part is cut to match: with
        // 15 kept and a match of 5 starting at 13, 2 characters stay bold.
        const int kept = std::max(0, layout.lineAt(0).xToCursor(room, QTextLine::CursorOnCharacter));
        layOut(layout, text.left(kept) + ellipsis, font, matchStart, std::min(matchLength, kept - matchStart));
    }
    // The cache takes ownership. Each entry has the default cost of 1, well under the limit of
    // 256, so the new layout survives its own insertion.
    m_laidOut.insert(text, sample);
    return layout;
}

#include "moc_FindResultSampleDelegate.cpp"
