#pragma once

#include "PDFDisplayMode.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Where a PDF view places its pages, in document space: points at zoom 1,
// origin at the top left of the whole arrangement, y down.
//
// Continuous modes place every page; the others only the row (one page, or
// two side by side) holding the current page. Two-up rows put the even pages
// on the left, or, as a book, the first page alone on the right so that
// spreads face each other. Page breaks add a margin around and a gap between
// pages; without them pages touch.
class PDFViewLayout
{
public:
    struct Options {
        PDFDisplayMode mode = kPDFDisplaySinglePageContinuous;
        bool displaysAsBook = false;
        bool displaysPageBreaks = true;
        int currentPage = 0;
    };

    PDFViewLayout() = default;
    // pageSizes: each page's display box after rotation, in points.
    PDFViewLayout(const QList<QSizeF> &pageSizes, const Options &options);

    QSizeF documentSize() const { return m_documentSize; }
    int pageCount() const { return int(m_pageRects.size()); }
    // The page's rectangle; empty for a page this mode does not show.
    QRectF pageRect(int index) const;

    // The shown page whose rectangle holds point; -1 when none does.
    int pageAtPoint(const QPointF &point) const;
    // The shown page nearest to point; -1 when no page is shown.
    int nearestPage(const QPointF &point) const;
    // The shown pages meeting rect, in order.
    QList<int> pagesInRect(const QRectF &rect) const;

    // Rows of pages: the first page of the row holding index, and of the rows
    // around it (-1 past either end). Page-by-page navigation moves by rows.
    int rowStart(int index) const;
    int nextRowStart(int index) const;
    int previousRowStart(int index) const;

    static constexpr double pageBreakMargin = 8.0;

private:
    struct Row {
        int first = 0;
        int count = 1;
    };
    void makeRows(bool twoUp, bool asBook);
    int rowOfPage(int index) const;
    QList<int> shownRows() const;
    void place(const QList<QSizeF> &pageSizes, const QList<int> &rows, double gap);

    Options m_options;
    std::vector<Row> m_rows;
    std::vector<int> m_rowOfPage;
    std::vector<QRectF> m_pageRects;
    std::vector<double> m_rowTops; // of the shown rows, in order, for searching
    std::vector<int> m_shownRows;
    QSizeF m_documentSize;
};
