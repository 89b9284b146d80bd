#pragma once

#include "document/OVOutlineGenerationSpecialTerm.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class PDFAnnotation;
class PDFPage;
class PDFSelection;

// Where the reference of a table-of-contents line to its page stands.
enum class OVPageIndexLocation { LastWord = 0, FirstWord = 1 }; // any other value: none
// How the levels of generated outline items are found.
enum class OVOutlineIndentationStyle { LeftMargin = 0, Numbering = 1, OneLevel = 2 }; // others: one level

// The text of one line as read from its page.
struct OVOutlineLineSource {
    std::shared_ptr<PDFPage> page;
    int pageIndex = -1;
    QString text;
    QRectF bounds;

    // Null page for a selection without pages.
    static OVOutlineLineSource fromSelection(const PDFSelection &selection, int pageIndex);
};

// What every line of one run reads: the terms, how lines are laid out, and
// the labels of the document's pages.
struct OVOutlineGenerationContext {
    using Terms = QList<std::shared_ptr<const OVOutlineGenerationSpecialTerm>>;
    // The terms that are valid patterns, in order.
    static Terms usableTerms(const QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> &terms);

    Terms terms;
    int pageIndexLocation = 0;
    int indentationStyle = 0;
    QList<std::shared_ptr<PDFPage>> pages;
    QStringList labels; // of pages, in order
    QHash<QString, QList<int>> pagesOfLabel; // the indexes of the pages each label names, ascending

    // The labels and the pages each names.
    void setLabels(const QStringList &pageLabels);
};

// One table-of-contents line read into the label of an outline item and the
// page label it refers to.
class OVOutlineGenerationLine
{
public:
    using Term = std::shared_ptr<const OVOutlineGenerationSpecialTerm>;

    // The line read from source and parsed. A line with a term that gives
    // it no page of its own leads where the next line with a page label
    // does: followingPageLabel is that line's label.
    OVOutlineGenerationLine(const OVOutlineLineSource &source, const OVOutlineGenerationContext &context,
                            const QString &followingPageLabel = {});

    // Line breaks and dot leaders become single spaces; a leader of odd
    // length leaves one full stop.
    static QString cleanedCandidate(const QString &text);
    // The term the text starts with (or, except with margin levels, that
    // follows its first word); the longest match, the earlier on a tie.
    static Term specialTermInString(const QString &text, const OVOutlineGenerationContext::Terms &terms,
                                    int indentationStyle);
    // The text after the term when it starts with it, less the trailer word.
    static QString removingSpecialTerm(const OVOutlineGenerationSpecialTerm &term, const QString &text);

    // The first page labelled candidate (or "." and its label); a leading
    // full stop and a single "!" at the end do not count. False, with the
    // target as it was, when none is.
    bool setTargetPageWithLabel(QString candidate, const OVOutlineGenerationContext &context);

    // The full stops of the first word: "1" is 0, "1.1" 1, "2." 1.
    int textNumberingLevel() const;

    // Takes the other line in: its text, bounds and, when it found a page,
    // that page and its label.
    OVOutlineGenerationLine &appendLine(const OVOutlineGenerationLine &other);

    QString description() const;

    const QString &rawLine() const { return m_rawLine; }
    const QString &outlineLabelText() const { return m_outlineLabelText; }
    const QString &targetPageLabel() const { return m_targetPageLabel; }
    const Term &specialTerm() const { return m_specialTerm; }
    const QString &specialTermTrailer() const { return m_specialTermTrailer; }
    QRectF bounds() const { return m_bounds; }
    const std::shared_ptr<PDFPage> &sourcePage() const { return m_sourcePage; }
    const std::shared_ptr<PDFPage> &targetPage() const { return m_targetPage; }

private:
    void parse(const OVOutlineGenerationContext &context, const QString &followingPageLabel);
    // The text of a line whose term carries no page reference: a page
    // number it ends (or starts) with all the same leads there, else the
    // line leads where the following one does.
    QString textOfTermWithoutPage(const QString &text, const OVOutlineGenerationContext &context,
                                  const QString &followingPageLabel);
    QString textLeftOfPageReference(const QString &text, const OVOutlineGenerationContext &context);

    QString m_rawLine;
    QString m_outlineLabelText;
    QString m_targetPageLabel;
    Term m_specialTerm;
    QString m_specialTermTrailer;
    QRectF m_bounds;
    std::shared_ptr<PDFPage> m_sourcePage;
    int m_sourcePageIndex = -1;
    std::shared_ptr<PDFPage> m_targetPage;
};
