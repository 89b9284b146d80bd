#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// A run of characters in a page's string, in UTF-16 code units.
struct PDFTextRange {
    int location = 0;
    int length = 0;
    int end() const { return location + length; }
    bool operator==(const PDFTextRange &) const = default;
};

// The font a run of a page's text is set in, as the file names it.
struct PDFTextFont {
    QString name;
    double size = 0;
    bool operator==(const PDFTextFont &) const = default;
};

class PDFPageWordReader;
class PDFSource;

// The text of one page as the kit reads it: the page's string, the bounds of
// every character, and the words and lines the string is made of.
//
// The string is the page's words in reading order, a space after a word that
// the file spaces from the next one, a newline between lines and none after
// the last. Lines are in logical order: right-to-left scripts, which the text
// engine gives in the order they are drawn, are read from right to left, with
// the numbers and Latin text within them left to right, as `pdftotext` reads
// them. Every character of the string, spaces and newlines included, has
// bounds in PDF user space (y up) where that character is drawn: a space spans
// the gap between its words, a newline is an empty box at the end of its line.
//
// Immutable once built, so it can be built on a worker thread and shared.
class PDFPageText
{
public:
    // One word as the text engine reports it, in the order of its line as
    // drawn (left to right): its text and the box of each of its code points,
    // in PDF user space.
    struct Word {
        QString text;
        QList<QRectF> characterBoxes;
        bool spaceAfter = false;
        bool endsLine = false;
    };

    struct Line {
        PDFTextRange range; // without its newline
        QRectF bounds;
    };

    using ShouldAbort = std::function<bool()>;
    // The fonts of the words with the given texts, one per word; read the
    // first time fonts are asked for, as the text engine gives none.
    using FontReader = std::function<std::vector<PDFTextFont>(const QStringList &words)>;

    // The text of the page at index read with reader, placed in PDF user
    // space; empty when the reader has no such page. Stops early, with the
    // text incomplete, when shouldAbort answers true.
    static std::shared_ptr<const PDFPageText> fromWordReader(PDFPageWordReader &reader, int index,
                                                             const ShouldAbort &shouldAbort = {},
                                                             FontReader fontReader = {});
    // The text of the page at index of source, read with a word reader lent
    // to the calling thread; empty when poppler cannot read the page.
    // Needs nothing of the source's page tree, so any thread may read any
    // page.
    static std::shared_ptr<const PDFPageText> fromSourcePage(const PDFSource &source, int index,
                                                             const ShouldAbort &shouldAbort = {},
                                                             FontReader fontReader = {});

    PDFPageText() = default;
    // words in the order the text engine gives them: lines in reading order,
    // the words of each line as drawn.
    explicit PDFPageText(const std::vector<Word> &words, FontReader fontReader = {});

    const QString &string() const { return m_string; }
    int length() const { return int(m_string.size()); }
    // The zero rectangle outside the string.
    QRectF characterBounds(int index) const;
    // Union of the bounds of the range's characters that have a size.
    QRectF boundsForRange(const PDFTextRange &range) const;

    const std::vector<Line> &lines() const { return m_lines; }
    const std::vector<PDFTextRange> &words() const { return m_words; }
    // The line holding index (a newline belongs to the line it ends); -1 when none.
    int lineIndexForCharacter(int index) const;
    // The word holding index; -1 for a space, a newline or an index outside.
    int wordIndexForCharacter(int index) const;
    // The parts of ranges (in string order) on each line they touch, newlines
    // left out, by line index.
    std::map<int, std::vector<PDFTextRange>> rangesByLine(const std::vector<PDFTextRange> &ranges) const;

    // The characters whose boxes overlap rect, in reading order, merged into
    // ranges. A space or newline counts when the characters on both sides of
    // it do.
    QList<PDFTextRange> rangesInRect(const QRectF &rect) const;
    // The word under point, or the space under it; empty when neither.
    PDFTextRange wordRangeAtPoint(const QPointF &point) const;
    // The line under point (without its newline); -1 when none.
    int lineIndexAtPoint(const QPointF &point) const;
    // The character boundary nearest to point: the index of the character
    // under it, or after it when point lies in the half of that character
    // that is read last (its right half in left-to-right text); the nearest
    // line's start or end when point is beside every line. 0 on a page
    // without text.
    int characterIndexNearestPoint(const QPointF &point) const;

    // The runs of range that share one font, in order; empty when no font of
    // the page is known.
    QList<std::pair<PDFTextRange, PDFTextFont>> fontRuns(const PDFTextRange &range) const;

    // About how many bytes the text takes.
    size_t memoryUsage() const;

private:
    // A character's bounds, kept in single precision: a page holds many.
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
        QRectF rect() const { return QRectF(x, y, width, height); }
    };
    class Builder;

    const std::vector<PDFTextFont> &wordFonts() const;
    bool readsRightToLeftAt(int index, const PDFTextRange &line) const;

    QString m_string;
    std::vector<Box> m_boxes;
    std::vector<PDFTextRange> m_words; // in string order
    std::vector<int> m_wordSources;    // for each word, the text engine's word it is (part of)
    std::vector<Line> m_lines;
    QStringList m_sourceWords; // the text engine's words, kept for reading their fonts
    FontReader m_fontReader;
    mutable std::once_flag m_fontsRead;
    mutable std::vector<PDFTextFont> m_wordFonts; // for each of the text engine's words
};
