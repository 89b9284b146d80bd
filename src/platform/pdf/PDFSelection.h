#pragma once

#include "PDFDisplayBox.h"
#include "PDFPageText.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class PDFPage;
class QPainter;

// A fragment of a selection's text set in one font.
struct PDFTextRun {
    QString text;
    PDFTextFont font;
};

// Text selected on one or more pages: for each page, ranges of the page's
// string (PDFPage::string), or the whole of it. Pages of one document are
// kept in document order, ranges in string order. A selection holds its
// pages. A page selected whole has its text read only when something asks
// for it, so that selecting all of a long document costs nothing; such a
// selection counts as not empty even where its pages hold no text.
//
// Selections belong to the main thread: they read their pages' text.
class PDFSelection
{
public:
    // An empty selection, to be filled with addSelection.
    PDFSelection() = default;
    PDFSelection(std::shared_ptr<PDFPage> page, const QList<PDFTextRange> &ranges);
    // The whole text of pages, which come in document order.
    static std::shared_ptr<PDFSelection> selectionOfWholePages(const QList<std::shared_ptr<PDFPage>> &pages);
    virtual ~PDFSelection();

    // A new selection with the same pages, ranges and colour.
    virtual std::shared_ptr<PDFSelection> copy() const;

    bool isEmpty() const { return m_segments.empty(); }
    QList<std::shared_ptr<PDFPage>> pages() const;
    QList<PDFTextRange> rangesOnPage(const PDFPage *page) const;

    // The selected text. Ranges that do not touch are separated by a newline,
    // and so are pages.
    QString string() const;
    // Appends the text of ranges of one page's string to text, as string()
    // joins them.
    static void appendRangesText(QString &text, const QString &pageString, const std::vector<PDFTextRange> &ranges);
    // The same text as runs in the fonts the file sets it in; one run without
    // a font when the file's fonts are not known.
    QList<PDFTextRun> attributedString() const;

    // The union of the selected characters' bounds on page, in PDF user
    // space; the zero rectangle when nothing on page is selected.
    QRectF boundsForPage(const PDFPage *page) const;

    // One selection per line of text that this selection touches, in order,
    // each holding the selected characters of its line (without newlines).
    QList<std::shared_ptr<PDFSelection>> selectionsByLine() const;

    void addSelection(const PDFSelection &other);

    // Moves the end of the last range by count characters; past the end of
    // its page the selection continues from the start of the following pages
    // of the document. A negative count shortens the range.
    void extendSelectionAtEnd(int count);
    // Moves the start of the first range back by count characters, onto the
    // ends of the preceding pages past the start of its page. A negative count
    // shortens the range.
    void extendSelectionAtStart(int count);

    // The colour the selection is highlighted in; invalid for the
    // application's highlight colour.
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // Highlights the selected text on page, line by line, multiplying its
    // colour into what the painter shows; an inactive selection takes the
    // application's inactive highlight colour unless it has its own. The
    // painter is set up as for PDFPage::drawWithBox with the same box.
    virtual void drawForPageWithBox(QPainter *painter, const PDFPage *page, PDFDisplayBox box, bool active) const;
    // The same in the crop box.
    virtual void drawForPage(QPainter *painter, const PDFPage *page, bool active) const;

private:
    friend class PDFSelectionStringWorker;
    friend class PDFSelectionFontsWorker;

    struct Segment {
        std::shared_ptr<PDFPage> page;
        std::vector<PDFTextRange> ranges; // empty when wholePage
        bool wholePage = false;
    };

    static std::vector<PDFTextRange> rangesOf(const Segment &segment);
    // Turns a segment of a whole page into one of ranges.
    static void spellOut(Segment &segment);
    static std::map<int, std::vector<PDFTextRange>> fragmentsByLine(const Segment &segment);
    Segment &segmentForPage(const std::shared_ptr<PDFPage> &page);
    void addRanges(const std::shared_ptr<PDFPage> &page, const std::vector<PDFTextRange> &ranges);
    void removeEmptyRanges();

    std::vector<Segment> m_segments;
    QColor m_color;
};

Q_DECLARE_METATYPE(std::shared_ptr<PDFSelection>)
