#pragma once

#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFTextSearch.h"

#include <QString>

#include <optional>

// Searches of one text, exact or permissive (see
// rangeOfStringInTextInRangeCaseSensitivePermissive), that fold the text once
// for every needle sought in it: the outline and link automation seeks each
// heading or index entry leading to a page in that page's text.
// The folds are made on first use: one thread at a time.
class OVPermissiveTextSearch
{
public:
    // Searches within range of text: all of it when the range's location is
    // OVNotFound, a range past the text cut to it.
    explicit OVPermissiveTextSearch(QString text, PDFTextRange range);
    explicit OVPermissiveTextSearch(QString text);

    // The first match of needle, as a range of the text; the location
    // OVNotFound when there is none.
    PDFTextRange rangeOfString(const QString &needle, bool caseSensitive, bool permissive) const;

private:
    // The window with every run of white space in it as one blank, and for
    // each unit of it the units of the text it stands for.
    struct CollapsedText {
        QString text;
        std::vector<int> start;
        std::vector<int> end;

        void keep(const QString &original, int from, int to);
        void append(QChar unit, int from, int to);
        PDFTextRange originalRange(const PDFTextRange &range) const;
    };

    std::optional<PDFTextRange> find(const QString &needle, bool caseSensitive) const;
    std::optional<PDFTextRange> findCollapsed(const QString &needle) const;
    void collapseWhiteSpace() const;

    QString m_text;
    int m_start = 0;
    int m_end = 0;
    mutable std::optional<PDFTextSearch::Folded> m_exact;
    mutable std::optional<PDFTextSearch::Folded> m_caseless;
    mutable std::optional<CollapsedText> m_collapsed;
    mutable std::optional<PDFTextSearch::Folded> m_collapsedCaseless;
};
