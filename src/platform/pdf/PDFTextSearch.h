#pragma once

#include "PDFFindOptions.h"
#include "PDFPageText.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// Finds a string in a page's text with the kit's find options:
// - case-insensitive: compares case-folded text;
// - literal: compares UTF-16 units exactly; without it, composed and
//   decomposed forms of a character match each other;
// - diacritic-insensitive: ignores combining marks;
// - backwards: the last match of a window instead of the first;
// - anchored: a match must start at the window's start (backwards: end at
//   its end).
// A match never starts or ends inside a character of the text.
class PDFTextSearch
{
public:
    PDFTextSearch(const QString &needle, PDFFindOptions options);

    // True when the needle can match nothing (it is empty once folded).
    bool isEmpty() const { return m_needle.isEmpty(); }

    // The matches in text that do not overlap, in text order (backwards:
    // from the end, in reverse order).
    QList<PDFTextRange> findAll(const QString &text) const;
    // The first (backwards: last) match within text[start, end).
    std::optional<PDFTextRange> findIn(const QString &text, int start, int end) const;

    // A text as the search compares it, for seeking many needles in one text
    // without folding it again for each.
    struct Folded {
        QString text;
        std::vector<int> start; // for each folded unit, where its character starts in the original
        std::vector<int> end;   // and where it ends
    };
    // text[start, end) folded; it serves every search with the same case,
    // literal and diacritic options.
    Folded fold(const QString &text, int start, int end) const;
    // The first (backwards: last) match in a text folded as this search folds.
    std::optional<PDFTextRange> findIn(const Folded &folded) const;

private:
    QString foldCharacter(const QString &character) const;
    bool isAligned(const Folded &folded, int index) const;
    int findForwards(const Folded &folded, int from) const;
    int findBackwards(const Folded &folded, int before) const;
    PDFTextRange originalRange(const Folded &folded, int index) const;

    PDFFindOptions m_options;
    QString m_needle;
};
