/*
 * Works out once, in the constructor, where pages go, and answers later queries from the stored
 * result. Page indexes are first grouped into rows, then the rows the mode shows are picked, and
 * those alone get rectangles and row tops. The point and rectangle queries binary-search the row
 * tops, so they rely on tops that rise in step with the list of shown rows. The row-start queries
 * read the full row table instead and so also reach rows that were not placed.
 */
#include "PDFViewLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

PDFViewLayout::PDFViewLayout(const QList<QSizeF> &pageSizes, const Options &options) : m_options(options)
{
    const bool twoUp = options.mode == kPDFDisplayTwoUp || options.mode == kPDFDisplayTwoUpContinuous;
    // Sized before makeRows(), which takes the page count from m_pageRects and writes m_rowOfPage
    // by index.
    m_pageRects.resize(size_t(pageSizes.size()));
    m_rowOfPage.resize(size_t(pageSizes.size()));
    makeRows(twoUp, options.displaysAsBook);
    // With no pages the clamp below would have an upper bound of -1 under a lower bound of 0,
    // which std::clamp does not allow.
    if (m_rows.empty())
        return;
    m_options.currentPage = std::clamp(options.currentPage, 0, int(pageSizes.size()) - 1);
    place(pageSizes, shownRows(), options.displaysPageBreaks ? pageBreakMargin : 0.0);
}

void PDFViewLayout::makeRows(bool twoUp, bool asBook)
{
    const int count = int(m_pageRects.size());
    int index = 0;
    // Five pages as a book give rows {0,1}, {1,2}, {3,2}; without the book option they give {0,2},
    // {2,2}, {4,1}.
    if (twoUp && asBook && count > 0) {
        m_rows.push_back({0, 1});
        index = 1;
    }
    while (index < count) {
        const int inRow = twoUp ? std::min(2, count - index) : 1;
        m_rows.push_back({index, inRow});
        index += inRow;
    }
    for (size_t row = 0; row < m_rows.size(); ++row) {
        for (int i = 0; i < m_rows[row].count; ++i)
            m_rowOfPage[size_t(m_rows[row].first + i)] = int(row);
    }
}

QList<int> PDFViewLayout::shownRows() const
{
    const bool continuous =
        m_options.mode == kPDFDisplaySinglePageContinuous || m_options.mode == kPDFDisplayTwoUpContinuous;
    if (!continuous)
        return {rowOfPage(m_options.currentPage)};
    QList<int> rows;
    rows.reserve(qsizetype(m_rows.size()));
    for (int row = 0; row < int(m_rows.size()); ++row)
        rows.append(row);
    return rows;
}

void PDFViewLayout::place(const QList<QSizeF> &pageSizes, const QList<int> &rows, double gap)
{
    const bool twoUp = m_options.mode == kPDFDisplayTwoUp || m_options.mode == kPDFDisplayTwoUpContinuous;
    // Two-up pages meet at a spine: left pages end there, right pages start
    // there. A book's first row has its one page on the right.
    const bool firstRowOnRight = twoUp && m_options.displaysAsBook;
    // The widest page of each column over the shown rows fixes one spine for them all. In
    // single-page modes every width goes into leftWidth.
    double leftWidth = 0, rightWidth = 0;
    for (int row : rows) {
        const Row &r = m_rows[size_t(row)];
        for (int i = 0; i < r.count; ++i) {
            const bool right = twoUp && (i == 1 || (row == 0 && firstRowOnRight));
            double &width = right ? rightWidth : leftWidth;
            width = std::max(width, pageSizes[r.first + i].width());
        }
    }
    const double spineGap = twoUp ? gap : 0;
    // With a gap of 8 and columns 600 and 500 wide, the width is 16 + 600 + 8 + 500 = 1124, and
    // right pages start at x = 616.
    const double documentWidth = gap * 2 + leftWidth + spineGap + rightWidth;
    double y = gap;
    for (int row : rows) {
        const Row &r = m_rows[size_t(row)];
        double height = 0;
        for (int i = 0; i < r.count; ++i)
            height = std::max(height, pageSizes[r.first + i].height());
        for (int i = 0; i < r.count; ++i) {
            const QSizeF size = pageSizes[r.first + i];
            double x;
            if (!twoUp)
                x = gap + (leftWidth - size.width()) / 2;
            else if (i == 1 || (row == 0 && firstRowOnRight))
                x = gap + leftWidth + spineGap;
            else
                x = gap + leftWidth - size.width();
            // A shorter page is centred in its row: beside one 800 high, a page 600 high starts
            // 100 below the row's top.
            m_pageRects[size_t(r.first + i)] = QRectF(QPointF(x, y + (height - size.height()) / 2), size);
        }
        // Pushed in pairs, so one position indexes both vectors in the searches.
        m_shownRows.push_back(row);
        m_rowTops.push_back(y);
        y += height + gap;
    }
    m_documentSize = QSizeF(documentWidth, y);
}

QRectF PDFViewLayout::pageRect(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    return m_pageRects[size_t(index)];
}

// Needs at least one page, or the clamp bounds cross; the row-start methods test m_rows first for
// this reason.
int PDFViewLayout::rowOfPage(int index) const
{
    return m_rowOfPage[size_t(std::clamp(index, 0, pageCount() - 1))];
}

QList<int> PDFViewLayout::pagesInRect(const QRectF &rect) const
{
    QList<int> pages;
    if (m_rowTops.empty())
        return pages;
    // Rows are stacked top to bottom: start at the last row beginning above rect.
    auto start = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), rect.top());
    // With tops 8 and 816 and rect.top() at 500, upper_bound gives position 1, and stepping back
    // starts at row 0, which may still reach into rect.
    size_t position = start == m_rowTops.begin() ? 0 : size_t(start - m_rowTops.begin()) - 1;
    for (; position < m_shownRows.size() && m_rowTops[position] <= rect.bottom(); ++position) {
        const Row &row = m_rows[size_t(m_shownRows[position])];
        for (int i = 0; i < row.count; ++i) {
            if (m_pageRects[size_t(row.first + i)].intersects(rect))
                pages.append(row.first + i);
        }
    }
    return pages;
}

int PDFViewLayout::pageAtPoint(const QPointF &point) const
{
    // The tiny size is needed because intersects() is false for an empty rectangle. It can also
    // touch a page just beside the point, hence the contains() test.
    for (int page : pagesInRect(QRectF(point, QSizeF(0.001, 0.001)))) {
        if (m_pageRects[size_t(page)].contains(point))
            return page;
    }
    return -1;
}

int PDFViewLayout::nearestPage(const QPointF &point) const
{
    // The nearest page lies in the row at point's height or in one beside it.
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    auto consider = [&](int page) {
        const QRectF r = m_pageRects[size_t(page)];
        const double dx = std::max({r.left() - point.x(), 0.0, point.x() - r.right()});
        const double dy = std::max({r.top() - point.y(), 0.0, point.y() - r.bottom()});
        const double distance = std::hypot(dx, dy);
        // Strictly less, so on a tie the earlier page wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = page;
        }
    };
    auto row = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), point.y());
    const size_t after = size_t(row - m_rowTops.begin());
    // The row at the point's height is after - 1, so positions after - 2 to after are tried, cut
    // off at both ends.
    for (size_t position = after >= 2 ? after - 2 : 0; position < std::min(after + 1, m_shownRows.size()); ++position) {
        const Row &r = m_rows[size_t(m_shownRows[position])];
        for (int i = 0; i < r.count; ++i)
            consider(r.first + i);
    }
    return best;
}

int PDFViewLayout::rowStart(int index) const
{
    if (m_rows.empty())
        return -1;
    return m_rows[size_t(rowOfPage(index))].first;
}

int PDFViewLayout::nextRowStart(int index) const
{
    if (m_rows.empty())
        return -1;
    const size_t row = size_t(rowOfPage(index)) + 1;
    return row < m_rows.size() ? m_rows[row].first : -1;
}

int PDFViewLayout::previousRowStart(int index) const
{
    if (m_rows.empty())
        return -1;
    const int row = rowOfPage(index) - 1;
    return row >= 0 ? m_rows[size_t(row)].first : -1;
}
