#pragma once

#include <QColor>
#include <QList>

#include <memory>

class OVPDFPage;
class PDFAnnotationMarkup;
class PDFPage;
class PDFSelection;

// One markup over one line of a text selection, and the page it goes on.
struct OVLineMarkup {
    std::shared_ptr<PDFAnnotationMarkup> markup;
    std::shared_ptr<OVPDFPage> page;
};

// Yellow for a highlight, blue for a strike-out, red for an underline.
QColor defaultColorOfMarkupType(int type);

// A markup of type (0 highlight, 1 strike-out, 2 underline) in color over
// each line of selection, on the line's first page, its bounds grown by
// outset on every side; with onlyPage, the lines on that page alone.
QList<OVLineMarkup> markupsOfSelectionByLine(const PDFSelection &selection, int type, const QColor &color,
                                             const PDFPage *onlyPage = nullptr, double outset = 0);
