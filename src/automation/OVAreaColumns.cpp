#include "automation/OVAreaColumns.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// How far a column begins before its text, and ends before the next.
constexpr double kMargin = 4;
constexpr double kGapBeforeNext = 2;
// What a gutter may lack of the width asked, as positions read back carry.
constexpr double kGapSlack = 0.01;

std::optional<QRectF> textBounds(const QRectF &rect, const PDFPage &page)
{
    const auto selection = page.selectionForRect(rect);
    if (!selection || selection->pages().isEmpty())
        return std::nullopt;
    const QRectF bounds = selection->boundsForPage(&page);
    if (bounds.isNull() || !std::isfinite(bounds.x()))
        return std::nullopt;
    return bounds;
}

} // namespace

namespace OVAreaColumns {

double textStart(const QRectF &area, const PDFPage &page)
{
    return textBounds(area, page).value_or(QRectF()).x();
}

QList<QRectF> columns(const QRectF &area, const PDFPage &page, double gap, double offset)
{
    const std::shared_ptr<const PDFPageText> text = page.textLayout();
    if (!text)
        return {};
    // How far the words reach across the area, each as the part inside it.
    std::vector<std::pair<double, double>> spans;
    for (const PDFTextRange &word : text->words()) {
        QRectF inside;
        for (int at = word.location; at < word.end(); ++at) {
            if (const QRectF box = text->characterBounds(at); box.intersects(area))
                inside = inside.isNull() ? box : inside.united(box);
        }
        if (!inside.isNull())
            spans.push_back({std::max(inside.left(), area.left()), std::min(inside.right(), area.right())});
    }
    std::sort(spans.begin(), spans.end());
    // The runs of words no gutter parts: where each column's text starts.
    QList<double> starts;
    double reached = -std::numeric_limits<double>::infinity();
    for (const auto &[left, right] : spans) {
        if (left - reached >= gap - kGapSlack)
            starts.append(left);
        reached = std::max(reached, right);
    }
    if (starts.size() < 2)
        return {};
    QList<QRectF> found;
    for (int index = 0; index < starts.size(); ++index) {
        const double x = starts[index] - kMargin - offset;
        const double end = index + 1 < starts.size() ? starts[index + 1] - kMargin - offset - kGapBeforeNext
                                                     : area.right() + offset;
        found.append(QRectF(x, area.y(), end - x, area.height()));
    }
    return found;
}

} // namespace OVAreaColumns
