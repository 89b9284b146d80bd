/*
 * Matching happens on folded text: the needle is folded once at construction, the searched text by
 * the same routine, and the two are compared unit by unit. Folding also fills two arrays that tie
 * each folded unit to its whole original character. With them a candidate whose edges cut through
 * a character is refused, and an accepted one is turned back into a range of the original text.
 */
#include "platform/pdf/PDFTextSearch.h"

#include <algorithm>

// fold reads m_options, so that member has to stay declared before m_needle.
PDFTextSearch::PDFTextSearch(const QString &needle, PDFFindOptions options)
    : m_options(options), m_needle(fold(needle, 0, int(needle.size())).text)
{
}

QList<PDFTextRange> PDFTextSearch::findAll(const QString &text) const
{
    QList<PDFTextRange> matches;
    // An empty needle would match at 0 again and again, since the next search starts at k + 0.
    if (isEmpty())
        return matches;
    const Folded folded = fold(text, 0, int(text.size()));
    const int size = int(folded.text.size());
    const int needleSize = int(m_needle.size());
    const bool anchored = m_options.testFlag(PDFFindAnchored);
    if (m_options.testFlag(PDFFindBackwards)) {
        for (int k = findBackwards(folded, size); k >= 0; k = findBackwards(folded, k)) {
            if (anchored && k + needleSize != size)
                break;
            matches.append(originalRange(folded, k));
            if (anchored)
                break;
        }
    } else {
        for (int k = findForwards(folded, 0); k >= 0; k = findForwards(folded, k + needleSize)) {
            if (anchored && k != 0)
                break;
            matches.append(originalRange(folded, k));
            if (anchored)
                break;
        }
    }
    return matches;
}

std::optional<PDFTextRange> PDFTextSearch::findIn(const QString &text, int start, int end) const
{
    start = std::clamp(start, 0, int(text.size()));
    // Clamped against the already clamped start, so a reversed window becomes an empty one.
    end = std::clamp(end, start, int(text.size()));
    if (isEmpty())
        return std::nullopt;
    return findIn(fold(text, start, end));
}

std::optional<PDFTextRange> PDFTextSearch::findIn(const Folded &folded) const
{
    if (isEmpty())
        return std::nullopt;
    const int size = int(folded.text.size());
    const bool anchored = m_options.testFlag(PDFFindAnchored);
    int k = -1;
    if (m_options.testFlag(PDFFindBackwards)) {
        k = findBackwards(folded, size);
        // Only the last match can end at size, so this one check settles it.
        if (anchored && k >= 0 && k + m_needle.size() != size)
            k = -1;
    } else {
        k = findForwards(folded, 0);
        if (anchored && k != 0)
            k = -1;
    }
    if (k < 0)
        return std::nullopt;
    return originalRange(folded, k);
}

PDFTextSearch::Folded PDFTextSearch::fold(const QString &text, int start, int end) const
{
    // Without the literal option a character is a base with its combining
    // marks, which a match takes or leaves whole.
    const bool keepsMarks = !m_options.testFlag(PDFFindLiteral) || m_options.testFlag(PDFFindDiacriticInsensitive);
    const auto codePointLength = [&text, end](int i) {
        return text[i].isHighSurrogate() && i + 1 < end && text[i + 1].isLowSurrogate() ? 2 : 1;
    };
    Folded folded;
    folded.text.reserve(end - start);
    folded.start.reserve(size_t(end - start));
    folded.end.reserve(size_t(end - start));
    const bool caseInsensitive = m_options.testFlag(PDFFindCaseInsensitive);
    for (int i = start; i < end;) {
        // Plain ASCII, nearly every character of most pages, folds to itself
        // or its lower case: spared the normalisation of a string of its own.
        const char16_t unit = text[i].unicode();
        // A letter followed by a mark takes the slow path, as both have to map to one character.
        if (unit < 0x80 && !(keepsMarks && i + 1 < end && text[i + 1].isMark())) {
            folded.text += caseInsensitive && unit >= u'A' && unit <= u'Z' ? QChar(unit + (u'a' - u'A')) : QChar(unit);
            folded.start.push_back(i);
            folded.end.push_back(i + 1);
            ++i;
            continue;
        }
        int length = codePointLength(i);
        while (keepsMarks && i + length < end && text[i + length].isMark())
            length += codePointLength(i + length);
        const QString fragment = foldCharacter(text.mid(i, length));
        folded.text += fragment;
        // Without the literal option, a composed é at 4 becomes e and an accent, both with start 4
        // and end 5. A fragment emptied by folding adds nothing, so the arrays stay parallel to
        // the text.
        folded.start.insert(folded.start.end(), size_t(fragment.size()), i);
        folded.end.insert(folded.end.end(), size_t(fragment.size()), i + length);
        i += length;
    }
    return folded;
}

QString PDFTextSearch::foldCharacter(const QString &character) const
{
    QString folded = character;
    const bool diacriticInsensitive = m_options.testFlag(PDFFindDiacriticInsensitive);
    if (!m_options.testFlag(PDFFindLiteral) || diacriticInsensitive)
        folded = folded.normalized(QString::NormalizationForm_D);
    // Works on the decomposed form, where an accent is a unit of its own; spacing and enclosing
    // marks stay and have to match.
    if (diacriticInsensitive)
        folded.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    if (m_options.testFlag(PDFFindCaseInsensitive))
        folded = folded.toCaseFolded();
    return folded;
}

// True where a character begins or the text ends. Needle e against a decomposed é at 0: start[1]
// equals start[0], so the match's end is refused.
bool PDFTextSearch::isAligned(const Folded &folded, int index) const
{
    return index <= 0 || index >= int(folded.start.size()) || folded.start[size_t(index)] != folded.start[size_t(index - 1)];
}

int PDFTextSearch::findForwards(const Folded &folded, int from) const
{
    const int needleSize = int(m_needle.size());
    int k = int(folded.text.indexOf(m_needle, from));
    while (k >= 0 && !(isAligned(folded, k) && isAligned(folded, k + needleSize)))
        k = int(folded.text.indexOf(m_needle, k + 1));
    return k;
}

int PDFTextSearch::findBackwards(const Folded &folded, int before) const
{
    const int needleSize = int(m_needle.size());
    int k = before - needleSize;
    // Qt counts a negative position from the string's end, so passing one on would search the tail
    // again.
    if (k < 0)
        return -1;
    k = int(folded.text.lastIndexOf(m_needle, k));
    while (k >= 0 && !(isAligned(folded, k) && isAligned(folded, k + needleSize)))
        k = k > 0 ? int(folded.text.lastIndexOf(m_needle, k - 1)) : -1;
    return k;
}

PDFTextRange PDFTextSearch::originalRange(const Folded &folded, int index) const
{
    const int start = folded.start[size_t(index)];
    // The last unit's end takes in marks dropped by folding: e with a separate accent at 4 gives
    // start 4, length 2.
    return {start, folded.end[size_t(index + m_needle.size() - 1)] - start};
}
