/*
 * Reads one line of a printed contents list into an outline label and the page it refers to. The
 * constructor copies an OVOutlineLineSource and calls parse(), which cleans the text, looks for a
 * special term, splits off the page word and puts the label together again. The context supplies
 * terms, page labels and layout settings and is not kept; its labels, pages and pagesOfLabel must
 * stay in step, because an index found in one is used in another. appendLine() can afterwards
 * merge one parsed line into another.
 */
#include "automation/OVOutlineGenerationLine.h"

#include "foundation/NSString_OVRegexAdditions.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"

#include <algorithm>

namespace {

// The words of text between runs of ASCII white space (blanks, tabs, line
// and page breaks); a no-break space joins. Told apart by hand, as views into
// text: matching a regular expression, or a string for each word, cost more
// than all the rest of reading a contents line, whose leaders are words too.
QList<QStringView> wordsOf(QStringView text)
{
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
    };
    QList<QStringView> words;
    qsizetype start = -1;
    // Goes one step past the last character, so that a word ending with the text is closed by the
    // same branch as one ending at a blank. The string behind text has to outlive the views
    // returned.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isBlank(text[at])) {
            if (start < 0)
                start = at;
        } else if (start >= 0) {
            words.append(text.mid(start, at - start));
            start = -1;
        }
    }
    return words;
}

QString joinedWithSpaces(const QList<QStringView> &words)
{
    QString joined;
    for (const QStringView word : words) {
        if (!joined.isEmpty())
            joined += QLatin1Char(' ');
        joined += word;
    }
    return joined;
}

Qt::CaseSensitivity caseOf(const OVOutlineGenerationSpecialTerm &term)
{
    return term.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Spaces, and the full stops a dot leader leaves standing alone, off both
// ends; a full stop that belongs to a word (".bincode") stays.
QString trimmedOfLeaderRemnants(const QString &text)
{
    QList<QStringView> words = wordsOf(text);
    const auto remnant = [](QStringView word) {
        return std::all_of(word.begin(), word.end(), [](QChar c) { return c == QLatin1Char('.'); });
    };
    // Only whole words go: ". Intro .bincode . ." becomes "Intro .bincode", and a text of nothing
    // but full stops ends up empty.
    while (!words.isEmpty() && remnant(words.first()))
        words.removeFirst();
    while (!words.isEmpty() && remnant(words.last()))
        words.removeLast();
    return joinedWithSpaces(words);
}

} // namespace

OVOutlineLineSource OVOutlineLineSource::fromSelection(const PDFSelection &selection, int pageIndex)
{
    OVOutlineLineSource source;
    const QList<std::shared_ptr<PDFPage>> pages = selection.pages();
    if (pages.isEmpty())
        return source;
    source.page = pages.first();
    source.pageIndex = pageIndex;
    source.text = selection.string().trimmed();
    source.bounds = selection.boundsForPage(source.page.get());
    return source;
}

OVOutlineGenerationContext::Terms
OVOutlineGenerationContext::usableTerms(const QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> &terms)
{
    Terms usable;
    for (const auto &term : terms) {
        // Null entries are dropped too, since specialTermInString() dereferences each term without
        // a test.
        if (term && term->isValidPattern())
            usable.append(term);
    }
    return usable;
}

void OVOutlineGenerationContext::setLabels(const QStringList &pageLabels)
{
    labels = pageLabels;
    // Emptied first, so that a second call keeps no indexes of the former labels. Walking up
    // through the pages leaves every list ascending, as the binary search in
    // setTargetPageWithLabel() requires.
    pagesOfLabel.clear();
    for (int index = 0; index < labels.size(); ++index)
        pagesOfLabel[labels[index]].append(index);
}

OVOutlineGenerationLine::OVOutlineGenerationLine(const OVOutlineLineSource &source,
                                                 const OVOutlineGenerationContext &context,
                                                 const QString &followingPageLabel)
{
    if (!source.page)
        return;
    m_sourcePage = source.page;
    m_sourcePageIndex = source.pageIndex;
    m_rawLine = source.text;
    m_bounds = source.bounds;
    parse(context, followingPageLabel);
}

QString OVOutlineGenerationLine::cleanedCandidate(const QString &text)
{
    QString cleaned = text;
    for (const QChar breaking : {QChar(u'\n'), QChar(u'\r'), QChar(0x0B), QChar(0x0C)})
        cleaned.replace(breaking, QLatin1Char(' '));
    // Pairs are taken from the left: "Intro.....5" loses two of them and, once the spaces are
    // merged, reads "Intro .5". setTargetPageWithLabel() copes with the full stop left before the
    // 5.
    cleaned.replace(QStringLiteral(".."), QStringLiteral(" "));
    cleaned.replace(QChar(0x00B7), QLatin1Char(' '));
    cleaned.replace(QChar(0x0387), QLatin1Char(' '));
    while (cleaned.contains(QStringLiteral("  ")))
        cleaned.replace(QStringLiteral("  "), QStringLiteral(" "));
    return cleaned;
}

OVOutlineGenerationLine::Term
OVOutlineGenerationLine::specialTermInString(const QString &text, const OVOutlineGenerationContext::Terms &terms,
                                             int indentationStyle)
{
    Term found;
    qsizetype longest = -1;
    for (const Term &term : terms) {
        // With margin levels the term has to open the line. Otherwise one word may stand before
        // it, as in "1 Chapter", and that word counts in the length of the match.
        const QString pattern = indentationStyle == int(OVOutlineIndentationStyle::LeftMargin)
                                    ? QStringLiteral("^%1").arg(term->string)
                                    : QStringLiteral("^%1|^\\S*\\s%1").arg(term->string);
        OVICURegexError error;
        const OVRegexRange match = rangeOfRegexOptionsInRangeCaptureError(
            text, pattern, term->matchCase ? 0 : OVRegexCaseless, OVRegexWholeString, 0, &error);
        // For "Appendix A" the terms "App" and "Appendix" match 3 and 8 characters, so the second
        // wins whatever their order.
        if (match.location != OVRegexNotFoundRange.location && match.length > longest) {
            found = term;
            longest = match.length;
        }
    }
    return found;
}

QString OVOutlineGenerationLine::removingSpecialTerm(const OVOutlineGenerationSpecialTerm &term, const QString &text)
{
    // Compares plain characters, not a pattern, so the text comes back whole when the term follows
    // a first word or matched only as a regular expression.
    if (text.indexOf(term.string, 0, caseOf(term)) != 0)
        return text;
    QString rest = text.mid(term.string.size()).trimmed();
    if (term.hasTrailer) {
        QList<QStringView> words = wordsOf(rest);
        // A single word stays, as it may be a page and not the trailer: "Chapter 12 Intro 5"
        // leaves "Intro 5", but "Chapter 12" leaves "12" for textOfTermWithoutPage() to judge.
        if (words.size() >= 2)
            words.removeFirst();
        rest = joinedWithSpaces(words).trimmed();
    }
    return rest;
}

bool OVOutlineGenerationLine::setTargetPageWithLabel(QString candidate, const OVOutlineGenerationContext &context)
{
    const auto matches = [&candidate](const QString &label) {
        return candidate == label
               || (candidate.startsWith(QLatin1Char('.')) && QStringView(candidate).sliced(1) == label);
    };
    // Each page that fails is followed by a full stop fewer in front and no
    // lone exclamation mark behind, until nothing is left to take off.
    const auto trim = [&candidate] {
        const qsizetype before = candidate.size();
        if (candidate.startsWith(QLatin1Char('.')))
            candidate.remove(0, 1);
        if (candidate.endsWith(QLatin1Char('!')) && candidate.count(QLatin1Char('!')) == 1)
            candidate.chop(1);
        return candidate.size() != before;
    };
    const auto found = [this, &context](int index) {
        m_targetPage = context.pages.value(index);
        return true;
    };
    // Each page is tried before and after one trim. With labels i, ii, 5 and the candidate "5!",
    // page 0 fails, the mark comes off, page 1 fails and nothing is left to trim, so the loop
    // stops at index 1 with "5".
    int index = 0;
    for (; index < context.labels.size(); ++index) {
        if (matches(context.labels[index]))
            return found(index);
        if (!trim())
            break;
        if (matches(context.labels[index]))
            return found(index);
    }
    // From here on the candidate stays as it is and names the page only
    // with the same label: looked up, not compared with every label.
    const auto pages = context.pagesOfLabel.constFind(candidate);
    if (pages == context.pagesOfLabel.constEnd())
        return false;
    // Pages up to index have been compared already, so the first one above it is wanted: in the
    // example, index 1 and the list holding 2 give page 2. When the loop ran through all labels,
    // index is their count and no page lies above it.
    const auto later = std::upper_bound(pages->begin(), pages->end(), index);
    return later != pages->end() && found(*later);
}

int OVOutlineGenerationLine::textNumberingLevel() const
{
    const QStringView firstWord = wordsOf(m_rawLine).value(0);
    return int(firstWord.count(QLatin1Char('.')));
}

OVOutlineGenerationLine &OVOutlineGenerationLine::appendLine(const OVOutlineGenerationLine &other)
{
    m_bounds = m_bounds.united(other.m_bounds);
    m_rawLine += QLatin1Char(' ') + other.m_rawLine;
    // When the other line found no page, its words reach the raw line only; label text, page and
    // page label stay as they were.
    if (other.m_targetPage) {
        m_targetPage = other.m_targetPage;
        m_targetPageLabel = other.m_targetPageLabel;
        m_outlineLabelText += QLatin1Char(' ') + other.m_outlineLabelText;
    }
    return *this;
}

QString OVOutlineGenerationLine::description() const
{
    return QStringLiteral("OVOutlineGenerationLine \"%1\" {{%2, %3}, {%4, %5}}\n\tIndentation Level: %6\n"
                          "\tLabelText: %7\n\tPageLabel: %8\n\tSpecial Term: %9\n\tTrailer: %10")
        .arg(m_rawLine)
        .arg(m_bounds.x())
        .arg(m_bounds.y())
        .arg(m_bounds.width())
        .arg(m_bounds.height())
        .arg(textNumberingLevel())
        .arg(m_outlineLabelText, m_targetPageLabel, m_specialTerm ? m_specialTerm->string : QString(),
             m_specialTermTrailer);
}

// The order matters: the trailer is read before removingSpecialTerm() can drop it, and the page
// word is split off before trailer and term go back in front of the label.
void OVOutlineGenerationLine::parse(const OVOutlineGenerationContext &context, const QString &followingPageLabel)
{
    QString text = cleanedCandidate(m_rawLine);
    m_specialTerm = specialTermInString(text, context.terms, context.indentationStyle);
    const OVOutlineGenerationSpecialTerm *term = m_specialTerm.get();
    if (term) {
        if (term->hasTrailer) {
            // A term that matched only as a pattern is not found here as plain text, and the
            // trailer stays empty.
            const qsizetype at = text.indexOf(term->string, 0, caseOf(*term));
            if (at >= 0)
                m_specialTermTrailer = wordsOf(QStringView(text).mid(at + term->string.size())).value(0).toString();
        }
        if (term->linkLineToPageItAppearsOn)
            m_targetPageLabel = context.labels.value(m_sourcePageIndex);
        text = removingSpecialTerm(*term, text);
        // hideTerm is not consulted in this case, as the item would be left without any text.
        if (text.isEmpty() && !term->linkLineToPageItAppearsOn) {
            // A line of the term alone ("Chapter") leads where the next one does.
            m_targetPageLabel = followingPageLabel;
            m_outlineLabelText = term->string;
            return;
        }
    }
    QString label;
    if (!term || term->hasPageLabel) {
        label = textLeftOfPageReference(text, context);
    } else if (term->linkLineToPageItAppearsOn) {
        // The page label was set above, so a number at the end is kept as text and m_targetPage
        // stays null.
        label = text;
    } else {
        label = textOfTermWithoutPage(text, context, followingPageLabel);
    }
    // The trailer goes in first and the term ahead of it: "Intro" becomes "12 Intro" and then
    // "Chapter 12 Intro".
    if (term) {
        if (term->hasTrailer && !term->hideTrailer)
            label = m_specialTermTrailer + QLatin1Char(' ') + label;
        if (!term->hideTerm)
            label = term->string + QLatin1Char(' ') + label;
    }
    m_outlineLabelText = trimmedOfLeaderRemnants(label);
}

QString OVOutlineGenerationLine::textOfTermWithoutPage(const QString &text, const OVOutlineGenerationContext &context,
                                                       const QString &followingPageLabel)
{
    // The trailer left as the only word ("Chapter 12") is the chapter's
    // number, not its page.
    if (!(m_specialTerm->hasTrailer && text == m_specialTermTrailer)) {
        const QString left = textLeftOfPageReference(text, context);
        if (m_targetPage)
            return left;
    }
    // The attempt above may have left a word that names no page in m_targetPageLabel, so it is
    // replaced here, and the text returned keeps all its words.
    m_targetPageLabel = followingPageLabel;
    return text;
}

QString OVOutlineGenerationLine::textLeftOfPageReference(const QString &text, const OVOutlineGenerationContext &context)
{
    const QString trimmed = text.trimmed();
    QList<QStringView> words = wordsOf(trimmed);
    const int location = context.pageIndexLocation;
    if (!words.isEmpty() && (location == int(OVPageIndexLocation::LastWord)
                             || location == int(OVPageIndexLocation::FirstWord))) {
        const bool last = location == int(OVPageIndexLocation::LastWord);
        m_targetPageLabel = (last ? words.last() : words.first()).toString();
        // The word leaves the text only if it names a page: "Intro 5" gives "Intro" when a page is
        // labelled 5, else "Intro 5". The label keeps the word either way.
        if (setTargetPageWithLabel(m_targetPageLabel, context)) {
            if (last)
                words.removeLast();
            else
                words.removeFirst();
        }
    }
    // setTargetPageWithLabel() trims a copy of its own, so the mark is still here: "12!" is stored
    // as "12", while a lone "!" is kept.
    if (m_targetPageLabel.size() >= 2 && m_targetPageLabel.endsWith(QLatin1Char('!')))
        m_targetPageLabel.chop(1);
    return joinedWithSpaces(words);
}
