/*
 * Turns the words a word reader reports for a page into one string with a box for every UTF-16
 * unit, and answers lookups in it by position or by point. The constructor feeds Builder, which
 * gathers a line as drawn and, when it ends, appends it in reading order to the string, boxes,
 * words and lines. Boxes match the string unit for unit, and words and lines stay sorted by
 * location; the binary searches and direct indexing rely on both. Fonts are read only at the first
 * request and found through each word's source number.
 */
#include "platform/pdf/PDFPageText.h"

#include "platform/pdf/PDFPageWordReader.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFTextBidi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The gap between two boxes on one line, as tall as both.
QRectF gapBetween(const QRectF &before, const QRectF &after)
{
    // Words may overlap, so the edges are sorted to keep the width from going negative: edges at
    // 50 and 53 give a gap 3 wide, edges at 50 and 48 one from 48 that is 2 wide.
    const double left = std::min(before.right(), after.left());
    const double right = std::max(before.right(), after.left());
    // QRectF calls its smaller y top, which is the lower edge here because y points up.
    const double bottom = std::min(before.top(), after.top());
    const double top = std::max(before.bottom(), after.bottom());
    return QRectF(left, bottom, right - left, top - bottom);
}

bool hasArea(const QRectF &rect)
{
    return rect.width() > 0 && rect.height() > 0;
}

double distanceToSpan(double value, double low, double high)
{
    if (value < low)
        return low - value;
    if (value > high)
        return value - high;
    return 0;
}

// The index of the last range starting at or before index; -1 when none.
int lastStartingAtOrBefore(const std::vector<PDFTextRange> &ranges, int index)
{
    // Needs ranges sorted by location. With ranges starting at 0, 6 and 12, index 7 finds the
    // third as the first one after it, so the answer is 1.
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), index,
                                        [](int value, const PDFTextRange &range) { return value < range.location; });
    return int(after - ranges.begin()) - 1;
}

} // namespace

// Lays out the text engine's words line by line: each line's characters as
// drawn, with spaces between the words the file spaces, put in reading order.
class PDFPageText::Builder
{
public:
    Builder(PDFPageText &text, bool rightToLeftPage) : m_text(text), m_rightToLeftPage(rightToLeftPage) {}

    void addWord(const Word &word, int source)
    {
        // The space waits until the next word arrives, as its box needs both neighbours. A space
        // after a line's last word is therefore never added. Source -1 marks it as part of no
        // word.
        if (!m_drawn.isEmpty() && m_spaceBefore && !word.characterBoxes.isEmpty())
            addDrawn(QLatin1Char(' '), gapBetween(m_boxes.back(), word.characterBoxes.first()), -1);
        int codePoint = 0;
        for (qsizetype unit = 0; unit < word.text.size(); ++unit) {
            // A word with fewer boxes than code points repeats its last box, and one without boxes
            // gets null ones, so that text and boxes stay the same length.
            const QRectF box = codePoint < word.characterBoxes.size() ? word.characterBoxes[codePoint]
                               : word.characterBoxes.isEmpty()         ? QRectF()
                                                                       : word.characterBoxes.back();
            addDrawn(word.text[unit], box, source);
            // Both halves of a surrogate pair take the same box: only the low half moves on. A
            // letter, a pair and a letter are four units that use boxes 0, 1, 1 and 2.
            if (!word.text[unit].isHighSurrogate())
                ++codePoint;
        }
        m_spaceBefore = word.spaceAfter;
    }

    void endLine()
    {
        // A line without text leaves no trace, neither a newline nor an entry in m_lines, so the
        // extra call at the end of the constructor does no harm.
        if (m_drawn.isEmpty())
            return;
        // Must come before m_lineEndsLeft is set below: the newline belongs to the line before and
        // still needs that line's direction.
        if (!m_text.m_lines.empty())
            appendNewline();
        const bool reordered = PDFTextBidi::containsRightToLeft(m_drawn);
        m_lineEndsLeft = reordered && m_rightToLeftPage;
        const std::vector<int> order = reordered ? PDFTextBidi::logicalOrder(m_drawn, m_rightToLeftPage)
                                                 : std::vector<int>();
        // Taken after the newline was appended, so that the line's range starts at its first
        // character.
        const int lineStart = m_text.length();
        QRectF bounds;
        int previousSource = -1;
        for (size_t position = 0; position < m_sources.size(); ++position) {
            // order gives, for each position in reading order, the index of the character as
            // drawn.
            const size_t i = reordered ? size_t(order[position]) : position;
            const int source = m_sources[i];
            appendCharacter(m_drawn[qsizetype(i)], m_boxes[i]);
            if (source >= 0) {
                bounds = bounds.united(m_boxes[i]);
                // A word grows while neighbouring characters share a source. Sources 0 0 -1 1 1 at
                // the start of the string make the words {0, 2} and {3, 2}. A word whose
                // characters are parted by the reordering becomes several words with the same
                // source.
                if (source == previousSource)
                    ++m_text.m_words.back().length;
                else {
                    m_text.m_words.push_back({m_text.length() - 1, 1});
                    m_text.m_wordSources.push_back(source);
                }
            }
            previousSource = source;
        }
        m_text.m_lines.push_back({{lineStart, m_text.length() - lineStart}, bounds});
        m_drawn.clear();
        m_boxes.clear();
        m_sources.clear();
        m_spaceBefore = false;
    }

private:
    void addDrawn(QChar character, const QRectF &box, int source)
    {
        m_drawn.append(character);
        m_boxes.push_back(box);
        m_sources.push_back(source);
    }

    void appendCharacter(QChar character, const QRectF &box)
    {
        m_text.m_string.append(character);
        m_text.m_boxes.push_back({float(box.x()), float(box.y()), float(box.width()), float(box.height())});
    }

    // A newline at the end of the line before: the left end of a line read
    // from right to left.
    void appendNewline()
    {
        // A line is recorded only when it has characters, so there is a last box here. It belongs
        // to the character read last, which in a right-to-left line is where the left end is taken
        // from.
        const QRectF end = m_text.m_boxes.back().rect();
        appendCharacter(QLatin1Char('\n'), QRectF(m_lineEndsLeft ? end.left() : end.right(), end.top(), 0,
                                                  end.height()));
    }

    PDFPageText &m_text;
    const bool m_rightToLeftPage;
    // Describes the line finished last, and is read when the next one begins.
    bool m_lineEndsLeft = false;
    bool m_spaceBefore = false;
    // m_drawn, m_boxes and m_sources run in parallel, one entry per UTF-16 unit of the current
    // line in drawn order; addDrawn fills them together and endLine empties them together.
    QString m_drawn;
    std::vector<QRectF> m_boxes;
    std::vector<int> m_sources;
};

std::shared_ptr<const PDFPageText> PDFPageText::fromWordReader(PDFPageWordReader &reader, int index,
                                                               const ShouldAbort &shouldAbort, FontReader fontReader)
{
    const std::optional<std::vector<Word>> words = reader.words(index, shouldAbort);
    // A page that cannot be read gives an empty text, so the result is never null.
    if (!words)
        return std::make_shared<const PDFPageText>();
    // Not made in one block with its count, so that its memory goes as soon
    // as the last owner lets it go, whoever still refers to it weakly.
    return std::shared_ptr<const PDFPageText>(new PDFPageText(*words, std::move(fontReader)));
}

std::shared_ptr<const PDFPageText> PDFPageText::fromSourcePage(const PDFSource &source, int index,
                                                               const ShouldAbort &shouldAbort, FontReader fontReader)
{
    const std::shared_ptr<PDFPageWordReader> reader = source.wordReader();
    if (!reader)
        return std::make_shared<const PDFPageText>();
    return fromWordReader(*reader, index, shouldAbort, std::move(fontReader));
}

PDFPageText::PDFPageText(const std::vector<Word> &words, FontReader fontReader)
    : m_fontReader(std::move(fontReader))
{
    // The whole page votes on its direction: a sum below zero makes it a right-to-left page, which
    // then guides the ordering of each line that holds right-to-left text.
    int balance = 0;
    qsizetype units = 0;
    for (const Word &word : words) {
        balance += PDFTextBidi::directionBalance(word.text);
        // At most one space or newline goes with each word, so this is enough room for the whole
        // string.
        units += word.text.size() + 1;
    }
    m_string.reserve(units);
    m_boxes.reserve(size_t(units));

    // Words without text still end their lines.
    Builder builder(*this, balance < 0);
    int source = 0;
    for (const Word &word : words) {
        if (!word.text.isEmpty()) {
            // Kept under the same condition that advances source, so that a word's source number
            // is also its index in m_sourceWords and in the fonts read for them.
            if (m_fontReader)
                m_sourceWords.append(word.text);
            builder.addWord(word, source++);
        }
        if (word.endsLine)
            builder.endLine();
    }
    // Finishes a last line whose final word was not marked as ending it.
    builder.endLine();
    m_string.squeeze();
    m_boxes.shrink_to_fit();
}

const std::vector<PDFTextFont> &PDFPageText::wordFonts() const
{
    // The text may be shared between threads, so the first caller reads the fonts while others
    // wait. If the reader throws, the flag stays unset and the next call tries again.
    std::call_once(m_fontsRead, [this] {
        if (!m_fontReader)
            return;
        std::vector<PDFTextFont> fonts = m_fontReader(m_sourceWords);
        // A list of another length could not be indexed by source number; it is dropped, and
        // fontRuns() then finds no fonts.
        if (fonts.size() == size_t(m_sourceWords.size()))
            m_wordFonts = std::move(fonts);
    });
    return m_wordFonts;
}

QRectF PDFPageText::characterBounds(int index) const
{
    if (index < 0 || index >= length())
        return QRectF();
    return m_boxes[size_t(index)].rect();
}

QRectF PDFPageText::boundsForRange(const PDFTextRange &range) const
{
    QRectF bounds;
    const int end = std::min(range.end(), length());
    for (int i = std::max(range.location, 0); i < end; ++i) {
        const QRectF box = m_boxes[size_t(i)].rect();
        // Newlines have no width and would otherwise stretch the union to their place.
        if (hasArea(box))
            bounds = bounds.isNull() ? box : bounds.united(box);
    }
    return bounds;
}

int PDFPageText::lineIndexForCharacter(int index) const
{
    if (index < 0 || index >= length())
        return -1;
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                                        [](int value, const Line &line) { return value < line.range.location; });
    return int(after - m_lines.begin()) - 1;
}

std::map<int, std::vector<PDFTextRange>> PDFPageText::rangesByLine(const std::vector<PDFTextRange> &ranges) const
{
    std::map<int, std::vector<PDFTextRange>> fragments;
    for (const PDFTextRange &range : ranges) {
        const int first = lineIndexForCharacter(range.location);
        const int last = lineIndexForCharacter(range.end() - 1);
        for (int line = first; line >= 0 && line <= last; ++line) {
            const PDFTextRange lineRange = m_lines[size_t(line)].range;
            const int start = std::max(range.location, lineRange.location);
            const int end = std::min(range.end(), lineRange.end());
            if (end > start)
                fragments[line].push_back({start, end - start});
        }
    }
    return fragments;
}

int PDFPageText::wordIndexForCharacter(int index) const
{
    if (index < 0 || index >= length())
        return -1;
    const int word = lastStartingAtOrBefore(m_words, index);
    // The word found may end before index: in "ab cd" the space at 2 finds the word {0, 2}, whose
    // end is 2, and so gives -1.
    return word >= 0 && index < m_words[size_t(word)].end() ? word : -1;
}

QList<PDFTextRange> PDFPageText::rangesInRect(const QRectF &rect) const
{
    std::vector<bool> inWord(size_t(length()), false);
    std::vector<bool> selected(size_t(length()), false);
    for (const PDFTextRange &word : m_words) {
        for (int i = word.location; i < word.end(); ++i) {
            inWord[size_t(i)] = true;
            selected[size_t(i)] = m_boxes[size_t(i)].rect().intersects(rect);
        }
    }
    // Runs after all word characters are decided, since a space or newline depends on its
    // neighbours alone. With b and c selected in "ab cd", the space joins them into the one range
    // {1, 3}.
    for (int i = 1; i + 1 < length(); ++i) {
        if (!inWord[size_t(i)] && selected[size_t(i - 1)] && selected[size_t(i + 1)])
            selected[size_t(i)] = true;
    }
    QList<PDFTextRange> ranges;
    for (int i = 0; i < length(); ++i) {
        if (!selected[size_t(i)])
            continue;
        if (!ranges.isEmpty() && ranges.back().end() == i)
            ++ranges.back().length;
        else
            ranges.append({i, 1});
    }
    return ranges;
}

PDFTextRange PDFPageText::wordRangeAtPoint(const QPointF &point) const
{
    for (const PDFTextRange &word : m_words) {
        // The word's whole rectangle counts, including gaps between its characters.
        if (boundsForRange(word).contains(point))
            return word;
    }
    for (int i = 0; i < length(); ++i) {
        // Only a space between words is meant; one inside a word's own text was covered by the
        // loop above.
        if (m_string[i] == QLatin1Char(' ') && wordIndexForCharacter(i) < 0 && characterBounds(i).contains(point))
            return {i, 1};
    }
    return {};
}

int PDFPageText::lineIndexAtPoint(const QPointF &point) const
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QRectF &bounds = m_lines[i].bounds;
        if (!bounds.contains(point))
            continue;
        // Bounds of close lines can overlap, so the line whose middle is nearest in height wins,
        // and the first one on a tie.
        const double distance = std::abs(bounds.center().y() - point.y());
        if (distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

int PDFPageText::characterIndexNearestPoint(const QPointF &point) const
{
    if (m_lines.empty())
        return 0;
    // The nearest line: first by vertical distance, then by horizontal.
    size_t nearest = 0;
    std::pair<double, double> nearestDistance{std::numeric_limits<double>::max(), 0};
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QRectF &bounds = m_lines[i].bounds;
        const std::pair<double, double> distance{distanceToSpan(point.y(), bounds.top(), bounds.bottom()),
                                                 distanceToSpan(point.x(), bounds.left(), bounds.right())};
        // Pairs compare by their first member, then the second: for two columns at the height of
        // point both vertical distances are 0, and the horizontal one decides.
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    // Its character horizontally nearest, the first of those under point.
    const PDFTextRange line = m_lines[nearest].range;
    int character = line.location;
    double characterDistance = std::numeric_limits<double>::max();
    for (int i = line.location; i < line.end(); ++i) {
        const Box &box = m_boxes[size_t(i)];
        const double distance = distanceToSpan(point.x(), box.x, box.x + box.width);
        if (distance < characterDistance) {
            character = i;
            characterDistance = distance;
        }
    }
    const bool inLeftHalf = point.x() < characterBounds(character).center().x();
    // For a box from 10 to 20 read left to right, x = 13 gives the index itself and x = 17 the one
    // after; read right to left, the two swap. The result can be the line's end, which is its
    // newline or the string's length.
    return inLeftHalf != readsRightToLeftAt(character, line) ? character : character + 1;
}

// Whether the text around index runs from right to left: the characters
// next to it in reading order lie to its left.
bool PDFPageText::readsRightToLeftAt(int index, const PDFTextRange &line) const
{
    const double centre = characterBounds(index).center().x();
    // Characters with the same centre, such as the two halves of a surrogate pair, tell nothing,
    // so the one before is asked next. A lone character counts as left to right.
    if (index + 1 < line.end() && characterBounds(index + 1).center().x() != centre)
        return characterBounds(index + 1).center().x() < centre;
    if (index > line.location && characterBounds(index - 1).center().x() != centre)
        return characterBounds(index - 1).center().x() > centre;
    return false;
}

QList<std::pair<PDFTextRange, PDFTextFont>> PDFPageText::fontRuns(const PDFTextRange &range) const
{
    QList<std::pair<PDFTextRange, PDFTextFont>> runs;
    const std::vector<PDFTextFont> &fonts = wordFonts();
    // Also true for an empty list, so past this point fonts has an entry for every source number.
    if (std::all_of(fonts.begin(), fonts.end(), [](const PDFTextFont &font) { return font.name.isEmpty(); }))
        return runs;
    const int start = std::max(range.location, 0);
    const int end = std::min(range.end(), length());
    // A space or newline goes with the word before it.
    int word = lastStartingAtOrBefore(m_words, start);
    for (int i = start; i < end; ++i) {
        // Moves forward only, as i does, so the words are searched just once.
        while (word + 1 < int(m_words.size()) && m_words[size_t(word + 1)].location <= i)
            ++word;
        const PDFTextFont font = word >= 0 ? fonts[size_t(m_wordSources[size_t(word)])] : PDFTextFont();
        if (!runs.isEmpty() && runs.back().second == font && runs.back().first.end() == i)
            ++runs.back().first.length;
        else
            runs.append({{i, 1}, font});
    }
    return runs;
}

size_t PDFPageText::memoryUsage() const
{
    // Counts capacities, since that is what is allocated. Text held by the font names is left out.
    size_t bytes = sizeof(*this) + size_t(m_string.capacity()) * sizeof(QChar) + m_boxes.capacity() * sizeof(Box)
                   + m_words.capacity() * sizeof(PDFTextRange) + m_wordSources.capacity() * sizeof(int)
                   + m_lines.capacity() * sizeof(Line) + m_wordFonts.capacity() * sizeof(PDFTextFont);
    for (const QString &word : m_sourceWords)
        bytes += sizeof(QString) + size_t(word.capacity()) * sizeof(QChar);
    return bytes;
}
