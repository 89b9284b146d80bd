#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class PDFDocument;
class PDFPage;
class PDFSelection;

// The text the user marked with areas on a range of pages, read line by
// line for the outline and link automation. Areas are kept without the
// even-page offset; it moves them right on pages of odd index.
namespace OVAreaTextLines {

struct Request {
    int start = 0; // 0-based page indexes, inclusive
    int end = -1;
    QList<QRectF> areas;
    float evenPageOffset = 0;
    // Off, lines whose heights overlap stay apart and areas stay as drawn.
    bool mergeLines = true;
};

// The area as it applies to the page of that index.
QRectF areaOnPage(const QRectF &area, int pageIndex, float evenPageOffset);

// Table-of-contents lines: each line of text in each area, in page, area and
// line order; a line whose middle lies within the one before joins it, and
// runs shorter than 4 characters are dropped. Nothing when start > end.
QList<std::shared_ptr<PDFSelection>> tableOfContentsLines(const PDFDocument &document, const Request &request);

// Index lines: as table-of-contents lines, but a line ending in "," takes
// the next one whatever its place, and every non-empty run is kept.
// progress is told how many runs were read, every 50.
QList<std::shared_ptr<PDFSelection>> indexLines(const PDFDocument &document, const Request &request,
                                                const std::function<void(int runs)> &progress = {});

// How far bounds start inside the first area they meet; 0 when they meet none.
double leftMargin(const QRectF &bounds, const QList<QRectF> &areas);

// With two areas or more, moves the left edges of the areas so that the text
// of each on page starts as far inside it as the text that starts furthest
// in (in whole points); right edges stay.
QList<QRectF> normalizedAreas(const QList<QRectF> &areas, const PDFPage &page);

} // namespace OVAreaTextLines
