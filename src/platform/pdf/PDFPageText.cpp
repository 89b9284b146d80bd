#include "platform/pdf/PDFPageText.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QRectF toUserSpace(const QRectF &box, const QRectF &mediaBox)
{
    return QRectF(mediaBox.left() + box.left(), mediaBox.top() + mediaBox.height() - box.bottom(), box.width(),
                  box.height());
}

bool askedToAbort(const QVariant &closure)
{
    const auto *shouldAbort = reinterpret_cast<const PDFPageText::ShouldAbort *>(closure.value<quintptr>());
    return (*shouldAbort)();
}

// The gap between two boxes on one line, as tall as both.
QRectF gapBetween(const QRectF &before, const QRectF &after)
{
    const double left = std::min(before.right(), after.left());
    const double right = std::max(before.right(), after.left());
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

} // namespace

std::shared_ptr<const PDFPageText> PDFPageText::fromPopplerPage(const Poppler::Page &page, const QRectF &mediaBox,
                                                                const ShouldAbort &shouldAbort, FontReader fontReader)
{
    const std::vector<std::unique_ptr<Poppler::TextBox>> boxes =
        shouldAbort ? page.textList(Poppler::Page::Rotate0, askedToAbort,
                                    QVariant::fromValue(reinterpret_cast<quintptr>(&shouldAbort)))
                    : page.textList();
    std::vector<Word> words;
    words.reserve(boxes.size());
    for (const std::unique_ptr<Poppler::TextBox> &box : boxes) {
        Word word;
        word.text = box->text();
        const int codePoints = int(word.text.toUcs4().size());
        word.characterBoxes.reserve(codePoints);
        for (int i = 0; i < codePoints; ++i)
            word.characterBoxes.append(toUserSpace(box->charBoundingBox(i), mediaBox));
        word.spaceAfter = box->hasSpaceAfter();
        word.endsLine = box->nextWord() == nullptr;
        words.push_back(std::move(word));
    }
    return std::make_shared<const PDFPageText>(words, std::move(fontReader));
}

PDFPageText::PDFPageText(const std::vector<Word> &allWords, FontReader fontReader)
    : m_fontReader(std::move(fontReader))
{
    // Words without text still end their lines.
    std::vector<Word> words;
    words.reserve(allWords.size());
    for (const Word &word : allWords) {
        if (!word.text.isEmpty())
            words.push_back(word);
        else if (word.endsLine && !words.empty())
            words.back().endsLine = true;
    }

    int lineStart = 0;
    QRectF lineBounds;
    for (size_t i = 0; i < words.size(); ++i) {
        const Word &word = words[i];
        const int wordStart = length();
        appendCharacters(word);
        for (int c = wordStart; c < length(); ++c)
            lineBounds = lineBounds.united(m_bounds[size_t(c)]);

        const bool last = i + 1 == words.size();
        if (word.endsLine || last) {
            m_lines.push_back({{lineStart, length() - lineStart}, lineBounds});
            lineBounds = QRectF();
            if (!last) {
                const QRectF end = m_bounds.back();
                appendSeparator(QLatin1Char('\n'), QRectF(end.right(), end.top(), 0, end.height()));
                lineStart = length();
            }
        } else if (word.spaceAfter && !words[i + 1].characterBoxes.isEmpty()) {
            appendSeparator(QLatin1Char(' '), gapBetween(m_bounds.back(), words[i + 1].characterBoxes.first()));
        }
    }
}

void PDFPageText::appendCharacters(const Word &word)
{
    const int wordIndex = int(m_words.size());
    const int lineIndex = int(m_lines.size());
    const int start = length();
    int codePoint = 0;
    for (int unit = 0; unit < word.text.size(); ++unit) {
        const QRectF box = codePoint < word.characterBoxes.size() ? word.characterBoxes[codePoint]
                           : word.characterBoxes.isEmpty()         ? QRectF()
                                                                   : word.characterBoxes.back();
        m_string.append(word.text[unit]);
        m_bounds.push_back(box);
        m_wordOfCharacter.push_back(wordIndex);
        m_lineOfCharacter.push_back(lineIndex);
        if (!word.text[unit].isHighSurrogate())
            ++codePoint;
    }
    m_words.push_back({start, length() - start});
    m_wordFonts.emplace_back();
}

const std::vector<PDFTextFont> &PDFPageText::wordFonts() const
{
    std::call_once(m_fontsRead, [this] {
        if (!m_fontReader)
            return;
        QStringList texts;
        texts.reserve(qsizetype(m_words.size()));
        for (const PDFTextRange &word : m_words)
            texts.append(m_string.mid(word.location, word.length));
        std::vector<PDFTextFont> fonts = m_fontReader(texts);
        if (fonts.size() == m_words.size())
            m_wordFonts = std::move(fonts);
    });
    return m_wordFonts;
}

void PDFPageText::appendSeparator(QChar separator, const QRectF &bounds)
{
    m_string.append(separator);
    m_bounds.push_back(bounds);
    m_wordOfCharacter.push_back(-1);
    m_lineOfCharacter.push_back(int(m_lines.size()) - (separator == QLatin1Char('\n') ? 1 : 0));
}

QRectF PDFPageText::characterBounds(int index) const
{
    if (index < 0 || index >= length())
        return QRectF();
    return m_bounds[size_t(index)];
}

QRectF PDFPageText::boundsForRange(const PDFTextRange &range) const
{
    QRectF bounds;
    const int end = std::min(range.end(), length());
    for (int i = std::max(range.location, 0); i < end; ++i) {
        const QRectF &box = m_bounds[size_t(i)];
        if (hasArea(box))
            bounds = bounds.isNull() ? box : bounds.united(box);
    }
    return bounds;
}

int PDFPageText::lineIndexForCharacter(int index) const
{
    if (index < 0 || index >= length())
        return -1;
    return m_lineOfCharacter[size_t(index)];
}

int PDFPageText::wordIndexForCharacter(int index) const
{
    if (index < 0 || index >= length())
        return -1;
    return m_wordOfCharacter[size_t(index)];
}

QList<PDFTextRange> PDFPageText::rangesInRect(const QRectF &rect) const
{
    std::vector<bool> selected(size_t(length()), false);
    for (int i = 0; i < length(); ++i)
        selected[size_t(i)] = m_wordOfCharacter[size_t(i)] >= 0 && m_bounds[size_t(i)].intersects(rect);
    for (int i = 1; i + 1 < length(); ++i) {
        if (m_wordOfCharacter[size_t(i)] < 0 && selected[size_t(i - 1)] && selected[size_t(i + 1)])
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
        if (boundsForRange(word).contains(point))
            return word;
    }
    for (int i = 0; i < length(); ++i) {
        if (m_string[i] == QLatin1Char(' ') && m_wordOfCharacter[size_t(i)] < 0 && m_bounds[size_t(i)].contains(point))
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
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    const PDFTextRange range = m_lines[nearest].range;
    for (int i = range.location; i < range.end(); ++i) {
        if (point.x() < m_bounds[size_t(i)].center().x())
            return i;
    }
    return range.end();
}

QList<std::pair<PDFTextRange, PDFTextFont>> PDFPageText::fontRuns(const PDFTextRange &range) const
{
    QList<std::pair<PDFTextRange, PDFTextFont>> runs;
    const std::vector<PDFTextFont> &fonts = wordFonts();
    if (std::all_of(fonts.begin(), fonts.end(), [](const PDFTextFont &font) { return font.name.isEmpty(); }))
        return runs;
    const int start = std::max(range.location, 0);
    const int end = std::min(range.end(), length());
    int word = -1;
    for (int i = start - 1; i >= 0 && word < 0; --i)
        word = m_wordOfCharacter[size_t(i)];
    for (int i = start; i < end; ++i) {
        if (m_wordOfCharacter[size_t(i)] >= 0)
            word = m_wordOfCharacter[size_t(i)];
        const PDFTextFont font = word >= 0 ? fonts[size_t(word)] : PDFTextFont();
        if (!runs.isEmpty() && runs.back().second == font && runs.back().first.end() == i)
            ++runs.back().first.length;
        else
            runs.append({{i, 1}, font});
    }
    return runs;
}
