/*
 * Reads index entries backwards from their end, collects the trailing words that are page labels,
 * and turns them into links to those pages. entries gives the lines found in the areas, links
 * passes them one by one to linksOfEntry, and add makes the resulting links inside one undo step.
 * linksOfEntry works on a joined copy of the entry's text, finds the labels with references, and
 * maps their positions back to the page through EntryText to get the link rectangles. The label
 * table is built on the first call of links and kept by the linker.
 */
#include "automation/OVIndexLinker.h"

#include "automation/OVPageLabelLookup.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/ObjectCommands.h"
#include "document/PDFOrvelDocumentSession.h"
#include "foundation/NSString_OVRegexAdditions.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPermissiveTextSearch.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>

namespace {

// How far a guessed destination lies left of and above the entry's words.
constexpr float kGuessSlop = 4.0f;

bool isSeparator(QChar c)
{
    // The last three are the en dash, the em dash and the soft hyphen. As dashes separate, a range
    // such as "12-15" is read as the two labels 12 and 15, and the pages between them get no link.
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014)
           || c == QChar(0x00AD);
}

// Whether word is written in digits only. An entry's first word is its name
// even when it reads as a page label ("vi, 2109" or "I, 30"), unless it is a
// number: the rest of an entry that went on past a range ("12-15") starts
// a line of its own.
bool isNumber(const QString &word)
{
    // True for an empty word as well; references leaves its loop before it could pass one.
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
}

// An entry's text as it reads, and where each piece of it stands in its
// page's string: the entry's lines may lie apart there, as in two columns.
class EntryText
{
public:
    EntryText(const PDFPage &page, const QList<PDFTextRange> &ranges)
    {
        const QString pageString = page.string();
        for (const PDFTextRange &range : ranges) {
            const int location = std::clamp(range.location, 0, int(pageString.size()));
            const int length = std::clamp(range.length, 0, int(pageString.size()) - location);
            // Pieces that do not adjoin on the page get a line break between them, or the last
            // word of one would run into the first of the next. The break belongs to no piece:
            // page ranges {10, 5} and {40, 4} give pieces at 0 and 6, with the break at 5.
            if (!m_pieces.empty() && m_pieces.back().page.end() != location)
                m_text += QLatin1Char('\n');
            m_pieces.push_back({m_text.size(), {location, length}});
            m_text += pageString.mid(location, length);
        }
    }

    const QString &text() const { return m_text; }

    // The ranges of the page's string that the characters from..to of the
    // text come from.
    QList<PDFTextRange> pageRanges(qsizetype from, qsizetype to) const
    {
        // Cuts the span at the piece borders and shifts each part back to its place on the page.
        // With pieces at 0 and 6 for the page ranges {10, 5} and {40, 4}, characters 3 to 8 give
        // {13, 2} and {40, 2}.
        QList<PDFTextRange> ranges;
        for (const Piece &piece : m_pieces) {
            const qsizetype start = std::max(from, piece.at);
            const qsizetype end = std::min(to, piece.at + piece.page.length);
            if (start < end)
                ranges.append({int(piece.page.location + (start - piece.at)), int(end - start)});
        }
        return ranges;
    }

private:
    struct Piece {
        qsizetype at;
        PDFTextRange page;
    };
    QString m_text;
    std::vector<Piece> m_pieces;
};

QPointF pointAbove(const QRectF &bounds)
{
    // Page coordinates grow upwards, so y plus height is the top edge: bounds at (100, 500) with
    // height 12 give the point (96, 516).
    return {bounds.x() - kGuessSlop, bounds.y() + bounds.height() + kGuessSlop};
}

} // namespace

OVIndexLinker::OVIndexLinker(OVAutomationParts document, OVOutlineGenerationRequest request)
    : m_document(document), m_request(std::move(request))
{
}

QString OVIndexLinker::specialTermError(const QString &pattern)
{
    OVICURegexError error;
    // An empty pattern is accepted because linksOfEntry then leaves the entry uncut.
    if (pattern.isEmpty() || isRegexValidWithOptionsError(pattern, 0, &error))
        return {};
    return QCoreApplication::translate("Localizable", "The special term is not a valid pattern: %1")
        .arg(error.localizedFailureReason().isEmpty() ? error.localizedDescription() : error.localizedFailureReason());
}

QList<OVIndexLinker::Reference> OVIndexLinker::references(const QString &text,
                                                          const QHash<QString, std::shared_ptr<PDFPage>> &labels)
{
    // Filled from the end of the text: "Pears, 12-15, 20" gives 20 at 14, 15 at 10 and 12 at 7,
    // provided all three are labels. linksOfEntry relies on this order when it takes the last
    // element as the entry's first page number.
    QList<Reference> found;
    qsizetype name = 0;
    while (name < text.size() && isSeparator(text[name]))
        ++name;
    qsizetype end = text.size();
    while (end > 0) {
        while (end > 0 && isSeparator(text[end - 1]))
            --end;
        qsizetype start = end;
        while (start > 0 && !isSeparator(text[start - 1]))
            --start;
        // Only separators were left, so there is no further word.
        if (start == end)
            break;
        const QString piece = text.mid(start, end - start);
        // The first word that is no label ends the scan, even if labels stand before it: in
        // "Apollo 11 mission, 40" only 40 is found, since "mission" stops it ahead of 11.
        if (!labels.contains(piece) || (start == name && !isNumber(piece)))
            break;
        found.append({piece, start});
        end = start;
    }
    return found;
}

std::optional<QPointF> OVIndexLinker::pointOfEntry(const PDFPageText &text, const OVPermissiveTextSearch &search,
                                                   const QString &entryPart)
{
    PDFTextRange found = search.rangeOfString(entryPart, false, false);
    if (found.location == OVNotFound) {
        const qsizetype separator = std::find_if(entryPart.cbegin(), entryPart.cend(), isSeparator) - entryPart.cbegin();
        // Without a separator, or with one at the very start, there is no shorter text left to
        // try. Otherwise "Pears, 12" is sought again as "Pears".
        if (separator == entryPart.size() || separator == 0)
            return std::nullopt;
        found = search.rangeOfString(entryPart.left(separator), false, false);
    }
    if (found.location == OVNotFound)
        return std::nullopt;
    return pointAbove(text.boundsForRange(found));
}

void OVIndexLinker::storeSettings() const
{
    PDFOrvelDocumentSession &session = m_document.settings.session();
    session.outlineGenerationInterestingRects = m_request.areas;
    // The session keeps these as unsigned, where a negative index would turn into a huge one; it
    // is stored as 0 instead.
    session.outlineGenerationStartIndex = unsigned(std::max(m_request.start, 0));
    session.outlineGenerationEndIndex = unsigned(std::max(m_request.end, 0));
    session.evenPagesOffset = m_request.evenPageOffset;
    session.outlineGenerationLinkHeightInset = m_request.linkHeightInset;
    session.guessOutlineTargetPoints = m_request.guessTargetPoints;
    session.linkWholeMatch = m_request.linkWholeMatch;
    session.indexPageLinkingSpecialTerm = m_request.indexSpecialTerm;
}

QList<std::shared_ptr<PDFSelection>> OVIndexLinker::entries() const
{
    return OVAreaTextLines::indexLines(m_document.pages.masterPDFDocument(), m_request.areaRequest());
}

QList<OVTextLink> OVIndexLinker::links(const QList<std::shared_ptr<PDFSelection>> &entries) const
{
    // Kept for the life of this linker, so page labels changed after the first call are not seen
    // by later ones.
    if (!m_pagesByLabel)
        m_pagesByLabel = OVPageLabelLookup::pagesByLabel(m_document.pages.masterPDFDocument());
    QList<OVTextLink> links;
    for (int index = 0; index < entries.size(); ++index)
        links += linksOfEntry(*entries[index], index);
    return links;
}

QList<OVTextLink> OVIndexLinker::linksOfEntry(const PDFSelection &entry, int index) const
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    const QList<std::shared_ptr<PDFPage>> pages = entry.pages();
    if (pages.isEmpty())
        return {};
    // Only the part of the entry on its first page is read and linked.
    const std::shared_ptr<PDFPage> &page = pages.first();
    const EntryText entryText(*page, entry.rangesOnPage(page.get()));
    QString text = entryText.text();
    // Drops everything from the special term on: with the term "see also", "Pears, 12 see also
    // Apples, 30" links 12 alone. As only the tail goes, positions in the shortened text still fit
    // entryText.
    if (!m_request.indexSpecialTerm.isEmpty()) {
        OVICURegexError error;
        const OVRegexRange term =
            rangeOfRegexOptionsInRangeCaptureError(text, m_request.indexSpecialTerm, 0, OVRegexWholeString, 0, &error);
        if (term.location != OVRegexNotFound)
            text.truncate(term.location);
    }
    qsizetype first = 0;
    while (first < text.size() && isSeparator(text[first]))
        ++first;
    const QList<Reference> found = references(text, *m_pagesByLabel);
    if (found.isEmpty() || first >= text.size())
        return {};
    const Reference &firstReference = found.last();
    const qsizetype entryPartEnd = firstReference.at + firstReference.label.size();
    // The entry's words through its first page number: "Pears, 12" for "Pears, 12-15, 20". All
    // links of the entry seek this same text on their target pages.
    const QString entryPart = text.mid(first, entryPartEnd - first);
    const std::shared_ptr<OVPDFPage> source = master.orvelPageAtIndex(master.indexForPage(page.get()));
    QList<OVTextLink> links;
    for (const Reference &reference : found) {
        OVTextLink link;
        link.page = source;
        link.targetPageIndex = master.indexForPage(m_pagesByLabel->value(reference.label).get());
        link.sought = m_request.guessTargetPoints ? entryPart : QString();
        link.source = index;
        // Compared by address, not by value, to pick out the one element that stands first in the
        // entry. Only its link is widened back to the entry's first word; the others cover just
        // their own label.
        const bool wholeMatch = m_request.linkWholeMatch && &reference == &firstReference;
        const qsizetype from = wholeMatch ? first : reference.at;
        // A widened link can run over several lines of the page, which then become several
        // rectangles of the same link.
        for (const PDFTextRange &range : entryText.pageRanges(from, reference.at + reference.label.size()))
            link.lines += OVTextLinks::lineBoundsOfRange(*page, range.location, range.length);
        if (!link.lines.isEmpty())
            links.append(link);
    }
    return links;
}

int OVIndexLinker::add(const QList<OVTextLink> &links, const OVTextLinks::PointGuess &guess,
                       const std::function<void(int source)> &progress)
{
    if (links.isEmpty())
        return 0;
    OVNamedUndoStep step(m_document.undo.undoManager(),
                         QCoreApplication::translate("Localizable", "Link Index Entries To Target Pages"));
    m_document.commands.objectCommands().undoableRedrawPDFView();
    OVTextLinks::add(m_document.pages, m_document.commands.objectCommands(), m_document.view, links,
                     m_request.linkHeightInset, m_request.guessTargetPoints ? guess : OVTextLinks::PointGuess(),
                     progress);
    // Counts entries, not links: links with the sources 0, 0 and 3 make 2.
    std::set<int> linked;
    for (const OVTextLink &link : links)
        linked.insert(link.source);
    return int(linked.size());
}

int OVIndexLinker::run()
{
    storeSettings();
    return add(links(entries()), OVTextLinks::pointsOnPages(m_document.pages, &OVIndexLinker::pointOfEntry));
}
