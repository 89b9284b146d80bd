#pragma once

#include <QList>
#include <QRectF>

class PDFPage;

// Splitting an area drawn over a page of several columns (an index) into
// one area per column of text.
namespace OVAreaColumns {

// Where the text that area selects on page starts; 0 when it selects none.
double textStart(const QRectF &area, const PDFPage &page);

// The columns of text within area on page, found by sweeping a strip gap
// points wide across it: a column runs from where the strip meets text to
// where it finds none. Each column but the last ends 2 points before the
// next one begins, the last at the area's right edge. Text still running at
// the right edge opens no column. offset moves the columns left, the
// even-page offset of the page shown.
QList<QRectF> columns(const QRectF &area, const PDFPage &page, double gap, double offset);

} // namespace OVAreaColumns
