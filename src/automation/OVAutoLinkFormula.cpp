/*
 * Finds the matches of a regular expression in the text of chosen pages and turns their captures
 * into links to the pages bearing those labels. A request is checked first by refusal and
 * makesLinks, and the later steps rely on that check. Matching is a static step that uses no
 * member, so it can run away from the document, while linksOfMatches needs the document to look up
 * labels and lay out the linked text. The last step, add, puts the links into the document and
 * counts them; links and run chain these steps for a caller that can wait.
 */
#include "automation/OVAutoLinkFormula.h"

#include "automation/OVPageLabelLookup.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/PDFOrvelDocumentSession.h"
#include "foundation/NSString_OVRegexAdditions.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPage_TextSearch.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// How far a destination lies left of and above the text it points at.
constexpr float kSlop = 4.0f;

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// Where sought stands on page, with case, as a destination point; the top
// of the page when it does not stand there.
QPointF pointOfSought(const PDFPage &page, const QString &sought)
{
    const QPointF top(kPDFDestinationUnspecifiedValue, page.boundsForBox(PDFDisplayBox::Media).height());
    const std::shared_ptr<const PDFPageText> text = page.textLayout();
    if (!text || sought.isEmpty())
        return top;
    const PDFTextRange found =
        rangeOfStringInTextInRangeCaseSensitivePermissive(text->string(), sought, {OVNotFound, 0}, true, false);
    if (found.location == OVNotFound)
        return top;
    const QRectF bounds = text->boundsForRange(found);
    // The point is the text's upper left corner moved out by the slop: bounds at x 72, y 700 with
    // height 12 give (68, 716).
    return {bounds.x() - kSlop, bounds.y() + bounds.height() + kSlop};
}

bool found(const OVRegexRange &range)
{
    return range.location != OVRegexNotFound;
}

} // namespace

OVAutoLinkFormula::OVAutoLinkFormula(OVAutomationParts document, OVAutoLinkRequest request)
    : m_document(document), m_request(std::move(request))
{
}

QString OVAutoLinkFormula::defaultPageRanges(int pageCount)
{
    return QStringLiteral("%1-%2").arg(1).arg(pageCount);
}

QStringList OVAutoLinkFormula::pageRangeTokens(const QString &ranges)
{
    // The hyphen is not a separator, so a range stays in one piece: "1-3, 7;9" gives "1-3", "7"
    // and "9".
    static const QRegularExpression separators(QStringLiteral("[, ;:'./\\\\|]+"));
    return ranges.split(separators, Qt::SkipEmptyParts);
}

std::optional<QList<int>> OVAutoLinkFormula::pageIndexes() const
{
    const auto numbers = OVPageLabelLookup::pageNumbersOfRanges(pageRangeTokens(m_request.pageRanges),
                                                                m_document.pages.masterPDFDocument().pageCount());
    if (!numbers)
        return std::nullopt;
    QList<int> indexes;
    for (int number : *numbers)
        indexes.append(number - 1);
    return indexes;
}

QString OVAutoLinkFormula::refusal() const
{
    // An empty formula is not refused, though it makes no links; makesLinks tests for it
    // separately.
    if (m_request.formula.isEmpty())
        return {};
    OVICURegexError error;
    if (!isRegexValidWithOptionsError(m_request.formula, 0, &error))
        return localized("The formula is not a valid regular expression: %1")
            .arg(error.localizedFailureReason().isEmpty() ? error.localizedDescription()
                                                          : error.localizedFailureReason());
    if (!pageIndexes())
        return localized("Valid page ranges are between 1 and %1")
            .arg(m_document.pages.masterPDFDocument().pageCount());
    return {};
}

// Nothing is checked here, so a refused request is remembered as well.
void OVAutoLinkFormula::storeSettings() const
{
    PDFOrvelDocumentSession &session = m_document.settings.session();
    session.autoLinkFormula = m_request.formula;
    session.linkWholeMatch = m_request.linkWholeMatch;
    session.autoLinkCaptureOrder = m_request.captureOrder;
    session.autoLinkFormulationPageRanges = m_request.pageRanges;
}

bool OVAutoLinkFormula::makesLinks() const
{
    // The captures are counted last, once refusal has found the expression valid. A formula
    // without a capture names no page to link to.
    return !m_request.formula.isEmpty() && refusal().isEmpty() && captureCountForRegex(m_request.formula) >= 1;
}

QList<OVTextLink> OVAutoLinkFormula::links() const
{
    QList<OVTextLink> links;
    if (!makesLinks())
        return links;
    // Holds a value here: makesLinks is true only when refusal is empty, and refusal reports
    // ranges that do not resolve.
    const std::optional<QList<int>> pages = pageIndexes();
    for (int pageIndex : *pages) {
        const QString text = m_document.pages.masterPDFDocument().orvelPageAtIndex(pageIndex)->string();
        const Matches matched = matchesInText(m_request.formula, text);
        // A timeout ends the loop but keeps the links of the pages before it, so the caller has to
        // ask timedOut() whether the list is complete.
        m_timedOut = matched.timedOut;
        if (m_timedOut)
            break;
        links.append(linksOfMatches(pageIndex, matched.matches));
    }
    return links;
}

OVAutoLinkFormula::Matches OVAutoLinkFormula::matchesInText(const QString &formula, const QString &text,
                                                            const std::atomic_bool *cancelled)
{
    // The engine's own ranges: the same text may stand earlier on the page
    // than where the match was made. Taken first and used after, as the
    // block may not call the engine again.
    Matches matched;
    OVICURegexError error;
    enumerateStringsMatchedByRegexOptionsInRangeErrorEnumerationOptionsUsingBlock(
        text, formula, 0, OVRegexWholeString, &error, 0,
        [&matched, cancelled](qsizetype, const QStringList &strings, const QList<OVRegexRange> &ranges, bool &stop) {
            matched.matches.append({strings, ranges});
            // The flag is looked at after each match, so a long search for the next match is not
            // cut short here.
            stop = cancelled && *cancelled;
        });
    // Matches collected before the timeout are thrown away, so a page yields its full list or
    // none.
    if (error.isTimeOut())
        matched = {{}, true};
    return matched;
}

QList<OVTextLink> OVAutoLinkFormula::linksOfMatches(int pageIndex, const QList<Match> &matches) const
{
    QList<OVTextLink> links;
    // Built on the first call and kept for the life of this object, so labels changed afterwards
    // are not seen. Use a new object once the document may have changed.
    if (!m_pagesByLabel)
        m_pagesByLabel = OVPageLabelLookup::pagesByLabel(m_document.pages.masterPDFDocument());
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(pageIndex);
    const bool twoCaptures = captureCountForRegex(m_request.formula) == 2;
    const auto order = OVAutoLinkCaptureOrder(m_request.captureOrder);
    for (const Match &match : matches) {
        const QStringList &strings = match.strings;
        const QList<OVRegexRange> &ranges = match.ranges;
        // Index 0 is the whole match, so captures start at 1. Counting ends at the first one that
        // took no part: if the second of three is missing, read becomes 1 and the third is
        // ignored.
        int read = 1;
        while (read < ranges.size() && read < strings.size() && found(ranges[read]))
            ++read;
        --read; // captures 1 to read
        // The capture holding text to look for on the target page, or 0 for none. With both
        // captures matched it is 1 or 2 depending on the order, and the other one is the label.
        int sought = 0;
        if (twoCaptures && order == OVAutoLinkCaptureOrder::SoughtThenLabel)
            sought = 1;
        else if (twoCaptures && order == OVAutoLinkCaptureOrder::LabelThenSought)
            sought = read;
        // Capture 1 is out of reach when no capture took part in the match.
        if (sought > read)
            sought = 0;
        bool firstLinked = true;
        for (int capture = 1; capture <= read; ++capture) {
            if (capture == sought)
                continue;
            // A label that no page bears gives a null page, and the capture is passed over.
            const std::shared_ptr<PDFPage> target = m_pagesByLabel->value(strings[capture]);
            if (!target)
                continue;
            OVTextLink link;
            link.page = page;
            link.targetPageIndex = master.indexForPage(target.get());
            link.point = sought ? pointOfSought(*target, strings[sought])
                                : QPointF(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);
            // With sought text the whole match is linked. Otherwise linkWholeMatch stretches the
            // first link back to the start of the match: for "pages 12, 14" at 40 with both
            // numbers captured, the first link covers {40, 8}, "pages 12", and the second only
            // {50, 2}, "14".
            OVRegexRange linked = ranges[capture];
            if (sought)
                linked = ranges[0];
            else if (m_request.linkWholeMatch && firstLinked)
                linked = {ranges[0].location, ranges[capture].end() - ranges[0].location};
            link.lines = OVTextLinks::lineBoundsOfRange(*page, int(linked.location), int(linked.length));
            link.source = pageIndex;
            // Cleared only once a link is made, so after an unknown label the next capture still
            // takes the stretch from the start of the match.
            firstLinked = false;
            links.append(link);
        }
    }
    return links;
}

OVAutoLinkFormula::Result OVAutoLinkFormula::add(const QList<OVTextLink> &links,
                                                 const std::function<void(int linked)> &progress)
{
    Result result;
    // Returning before the step is opened keeps an empty entry out of the undo history.
    if (links.isEmpty())
        return result;
    OVNamedUndoStep step(m_document.undo.undoManager(),
                         localized(links.size() >= 2 ? "Add annotations" : "Add annotation"));
    OVTextLinks::add(m_document.pages, m_document.commands.objectCommands(), m_document.view, links, 0, {},
                     [&result, &progress](int pageIndex) {
                         if (result.firstLinkedPageIndex < 0)
                             result.firstLinkedPageIndex = pageIndex;
                         // With 25 links progress hears 10 and 20; the final count is in the
                         // result.
                         if (++result.linked % 10 == 0 && progress)
                             progress(result.linked);
                     });
    return result;
}

OVAutoLinkFormula::Result OVAutoLinkFormula::run(const std::function<void(int linked)> &progress)
{
    storeSettings();
    return add(links(), progress);
}
