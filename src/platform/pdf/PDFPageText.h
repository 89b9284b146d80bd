#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Poppler {
class Page;
}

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

// The text of one page as the kit reads it: the page's string, the bounds of
// every character, and the words and lines the string is made of.
//
// The string is the page's words in reading order, a space after a word that
// the file spaces from the next one, a newline between lines and none after
// the last. Every character of the string, spaces and newlines included, has
// bounds in PDF user space (y up): a space spans the gap between its words, a
// newline is an empty box at the end of its line.
//
// Immutable once built, so it can be built on a worker thread and shared.
class PDFPageText
{
public:
    // One word as the text engine reports it: its text and the box of each of
    // its code points, in PDF user space.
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

    // The text of page, a render copy whose top left is the top left of
    // mediaBox (PDF user space). Stops early, with the text incomplete, when
    // shouldAbort answers true.
    static std::shared_ptr<const PDFPageText> fromPopplerPage(const Poppler::Page &page, const QRectF &mediaBox,
                                                              const ShouldAbort &shouldAbort = {},
                                                              FontReader fontReader = {});

    PDFPageText() = default;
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

    // The characters whose boxes overlap rect, in reading order, merged into
    // ranges. A space or newline counts when the characters on both sides of
    // it do.
    QList<PDFTextRange> rangesInRect(const QRectF &rect) const;
    // The word under point, or the space under it; empty when neither.
    PDFTextRange wordRangeAtPoint(const QPointF &point) const;
    // The line under point (without its newline); -1 when none.
    int lineIndexAtPoint(const QPointF &point) const;
    // The character boundary nearest to point: the index of the character
    // under it, or after it when point lies in that character's right half;
    // the nearest line's start or end when point is beside every line. 0 on a
    // page without text.
    int characterIndexNearestPoint(const QPointF &point) const;

    // The runs of range that share one font, in order; empty when no font of
    // the page is known.
    QList<std::pair<PDFTextRange, PDFTextFont>> fontRuns(const PDFTextRange &range) const;

private:
    void appendCharacters(const Word &word);
    void appendSeparator(QChar separator, const QRectF &bounds);
    const std::vector<PDFTextFont> &wordFonts() const;

    QString m_string;
    std::vector<QRectF> m_bounds;
    std::vector<int> m_wordOfCharacter;
    std::vector<int> m_lineOfCharacter;
    std::vector<PDFTextRange> m_words;
    std::vector<Line> m_lines;
    FontReader m_fontReader;
    mutable std::once_flag m_fontsRead;
    mutable std::vector<PDFTextFont> m_wordFonts;
};
