#include "automation/OVAreaColumns.h"

#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <cmath>
#include <optional>

namespace {

// The sweep's step, and how far a found column is grown on each side.
constexpr double kStep = 5;
constexpr double kMargin = 4;
constexpr double kGapBeforeNext = 2;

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
    QList<QRectF> found;
    std::optional<double> columnStart;
    const double right = area.x() + area.width();
    for (double x = area.x(); x < right - kStep; x += kStep) {
        const QRectF strip(x, area.y(), gap, area.height());
        const auto text = textBounds(strip, page);
        if (text && !columnStart) {
            columnStart = text->x();
        } else if (!text && columnStart) {
            const QRectF column(*columnStart, area.y(), x - *columnStart, area.height());
            const QRectF bounds = textBounds(column, page).value_or(QRectF());
            found.append(QRectF(bounds.x() - kMargin - offset, area.y(), bounds.width() + 2 * kMargin, area.height()));
            columnStart.reset();
        }
    }
    if (found.size() >= 2) {
        for (int index = 0; index + 1 < found.size(); ++index)
            found[index].setWidth(found[index + 1].x() - found[index].x() - kGapBeforeNext);
        found.last().setWidth(right - found.last().x() + offset);
    }
    return found;
}

} // namespace OVAreaColumns
