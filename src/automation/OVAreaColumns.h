#pragma once

#include <QList>
#include <QRectF>

class PDFPage;

// Splitting an area drawn over a page of several columns (an index) into
// one area per column of text.
namespace OVAreaColumns {

// Where the text that area selects on page starts; 0 when it selects none.
double textStart(const QRectF &area, const PDFPage &page);

// The columns of text within area on page. A gutter is a strip at least
// gap points wide, from the area's top to its bottom, where no word of any
// line lies. Each column starts 4 points before its first word and ends 2
// points before the next one starts, the last at the area's right edge.
// Fewer than two columns, when no gutter parts the words, give none.
// offset moves the columns left, the even-page offset of the page shown.
QList<QRectF> columns(const QRectF &area, const PDFPage &page, double gap, double offset);

} // namespace OVAreaColumns
