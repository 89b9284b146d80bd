/*
 * Turns text lines into outline items by two routes that meet at the end. For a table of contents,
 * the marked areas are parsed into lines, lines without a page are joined to those after them, and
 * the destination is looked up by page label; for links, the lines come from the text under each
 * link and the destination from the link itself. Both routes then ask OVOutlineLevels for a
 * parent, insert the item there and report it as placed, an order the next parent depends on.
 */
#include "automation/OVOutlineGenerator.h"

#include "automation/OVOutlineLevels.h"
#include "automation/OVPageLabelLookup.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "document/OVOutlineChangeBatch.h"
#include "document/OutlineCommands.h"
#include "document/PDFOrvelDocumentSession.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPermissiveTextSearch.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"

#include <QCoreApplication>

#include <cfloat>

namespace {

// How far a guessed destination lies left of and above the heading.
constexpr float kGuessSlop = 4.0f;

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// The top of the page, where the viewer keeps its horizontal place.
QPointF topOfPage(const PDFPage &page)
{
    return {FLT_MAX, page.boundsForBox(PDFDisplayBox::Media).height()};
}

// Strips full stops and middle dots from both ends only: "..1.2." becomes "1.2", and a label made
// of nothing else becomes empty.
QString trimmedOfLabelPunctuation(const QString &label)
{
    const auto punctuation = [](QChar c) { return c == QLatin1Char('.') || c == QChar(0x00B7) || c == QChar(0x0387); };
    qsizetype first = 0;
    qsizetype last = label.size();
    while (first < last && punctuation(label[first]))
        ++first;
    while (last > first && punctuation(label[last - 1]))
        --last;
    return label.mid(first, last - first);
}

// The destination may be null, as for a link that has none. The item belongs to no tree until it
// is inserted.
std::shared_ptr<PDFOutline> makeItem(const QString &label, std::shared_ptr<PDFDestination> destination)
{
    auto item = std::make_shared<PDFOutline>();
    item->setLabel(label);
    item->setDestination(std::move(destination));
    return item;
}

} // namespace

OVOutlineGenerator::OVOutlineGenerator(OVAutomationParts document, OVOutlineGenerationRequest request)
    : m_document(document), m_request(std::move(request))
{
}

void OVOutlineGenerator::storeSettings() const
{
    PDFOrvelDocumentSession &session = m_document.settings.session();
    session.outlineGenerationSpecialTerms = OVOutlineGenerationSpecialTerm::copies(m_request.specialTerms);
    session.outlineGenerationInterestingRects = m_request.areas;
    // Clamped before the conversion, since a negative int turned unsigned would be stored as a
    // huge page index.
    session.outlineGenerationStartIndex = unsigned(std::max(m_request.start, 0));
    session.outlineGenerationEndIndex = unsigned(std::max(m_request.end, 0));
    session.outlineGenerationIndentationStyle = m_request.indentationStyle;
    session.outlineGenerationPageIndexLocation = m_request.pageIndexLocation;
    session.guessOutlineTargetPoints = m_request.guessTargetPoints;
    session.evenPagesOffset = m_request.evenPageOffset;
}

OVOutlineGenerationContext OVOutlineGenerator::context() const
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    OVOutlineGenerationContext context;
    context.terms = OVOutlineGenerationContext::usableTerms(m_request.specialTerms);
    context.pageIndexLocation = m_request.pageIndexLocation;
    context.indentationStyle = m_request.indentationStyle;
    // Pages and labels are both gathered in page order, so one index serves for both lists.
    for (int index = 0; index < master.pageCount(); ++index)
        context.pages.append(master.pageAtIndex(index));
    context.setLabels(OVPageLabelLookup::labels(master));
    return context;
}

OVOutlineLineParser OVOutlineGenerator::tableOfContentsParser() const
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    QList<OVOutlineLineSource> sources;
    for (const auto &selection : OVAreaTextLines::tableOfContentsLines(master, m_request.areaRequest())) {
        // A selection without pages gets index -1, which stands for no page.
        const QList<std::shared_ptr<PDFPage>> pages = selection->pages();
        sources.append(OVOutlineLineSource::fromSelection(
            *selection, pages.isEmpty() ? -1 : master.indexForPage(pages.first().get())));
    }
    return OVOutlineLineParser(std::move(sources), context());
}

QList<OVOutlineGenerationLine> OVOutlineGenerator::tableOfContentsItems(bool everyLineNeedsAPage) const
{
    return joinedItems(tableOfContentsParser().parsedLines(), everyLineNeedsAPage);
}

// Carries a line without a page forward until a page turns up: "A Long" then "Title 5" come out as
// one item leading to 5. The joined line is tested anew, so three or more lines can run together.
QList<OVOutlineGenerationLine> OVOutlineGenerator::joinedItems(const QList<OVOutlineGenerationLine> &lines,
                                                               bool everyLineNeedsAPage)
{
    QList<OVOutlineGenerationLine> items;
    std::optional<OVOutlineGenerationLine> pending;
    for (OVOutlineGenerationLine line : lines) {
        if (pending)
            line = pending->appendLine(line);
        pending.reset();
        // Asked of the line after joining, so it is the joined line's term that counts.
        const bool leadsToOwnPage =
            !everyLineNeedsAPage && line.specialTerm() && line.specialTerm()->linkLineToPageItAppearsOn;
        if (!line.targetPage() && !leadsToOwnPage)
            pending = line;
        else
            items.append(line);
    }
    return items;
}

int OVOutlineGenerator::destinationPageIndex(const OVOutlineGenerationLine &line) const
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    // The map is kept as long as the generator, so labels changed after the first lookup are not
    // seen by it.
    if (!m_pagesByLabel)
        m_pagesByLabel = OVPageLabelLookup::pagesByLabel(master);
    const QHash<QString, std::shared_ptr<PDFPage>> &pages = *m_pagesByLabel;
    // The label as written goes first, so a page whose own label has dots at its ends is found
    // before they are trimmed. Only then does "12." find the page labelled "12".
    std::shared_ptr<PDFPage> page = pages.value(line.targetPageLabel());
    if (!page)
        page = pages.value(trimmedOfLabelPunctuation(line.targetPageLabel()));
    return page ? master.indexForPage(page.get()) : -1;
}

QString OVOutlineGenerator::guessedText(const OVOutlineGenerationLine &line)
{
    QString text = line.outlineLabelText();
    // Just one mark is dropped: "Stop!!" is sought as "Stop!".
    if (text.endsWith(QLatin1Char('!')))
        text.chop(1);
    return text;
}

// An empty text is never sought, and the second search runs only when the first finds nothing, so
// a match of the first kind wins even if one of the second kind stands earlier on the page.
std::optional<QPointF> OVOutlineGenerator::pointOfText(const PDFPageText &text, const OVPermissiveTextSearch &search,
                                                       const QString &sought)
{
    if (sought.isEmpty())
        return std::nullopt;
    PDFTextRange found = search.rangeOfString(sought, true, false);
    if (found.location == OVNotFound)
        found = search.rangeOfString(sought, false, true);
    if (found.location == OVNotFound)
        return std::nullopt;
    const QRectF bounds = text.boundsForRange(found);
    // Page coordinates grow upwards, so y plus height is the top edge. Bounds at x 72, y 700 with
    // height 12 give the point 68, 716.
    return QPointF(bounds.x() - kGuessSlop, bounds.y() + bounds.height() + kGuessSlop);
}

OVOutlineGenerator::PointGuess OVOutlineGenerator::pointsOnPages() const
{
    const OVPDFDocument *master = &m_document.pages.masterPDFDocument();
    // The function holds a plain pointer to the master document, so it must not be called once
    // that document is gone. A missing page or missing text gives no point, and the caller falls
    // back on its own.
    return [master](int pageIndex, const QString &label) -> std::optional<QPointF> {
        const std::shared_ptr<PDFPage> page = master->pageAtIndex(pageIndex);
        const std::shared_ptr<const PDFPageText> text = page ? page->textLayout() : nullptr;
        return text ? pointOfText(*text, OVPermissiveTextSearch(text->string()), label) : std::nullopt;
    };
}

// Gives the document an empty root when it has none. Both inserting methods call it after their
// checks for nothing to insert, so a run without items adds no root.
std::shared_ptr<PDFOutline> OVOutlineGenerator::outlineRoot()
{
    OVPDFDocument &master = m_document.pages.masterPDFDocument();
    if (!master.outlineRoot())
        master.setOutlineRoot(std::make_shared<PDFOutline>());
    return master.outlineRoot();
}

// Worked out anew for each page, as the even page offset makes an area's place depend on the page
// index.
QList<QRectF> OVOutlineGenerator::areasOnPage(int pageIndex) const
{
    QList<QRectF> areas;
    for (const QRectF &area : m_request.areas)
        areas.append(OVAreaTextLines::areaOnPage(area, pageIndex, m_request.evenPageOffset));
    return areas;
}

int OVOutlineGenerator::insertTableOfContentsItems(const QList<OVOutlineGenerationLine> &items,
                                                   const PointGuess &guess)
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    // Leaves before the undo step is opened, so nothing to insert means no step. The page count
    // matters too, because the first page stands in below for a destination not found.
    if (items.isEmpty() || master.pageCount() == 0)
        return 0;
    // The step is declared before the batch and so destroyed after it: the batch ends while the
    // step is still open.
    OVNamedUndoStep step(m_document.undo.undoManager(), localized("Create outline from Table of Contents"));
    const OVOutlineChangeBatch batch(m_document.commands.outlineCommands());
    OVOutlineLevels levels(m_request.indentationStyle, outlineRoot());
    for (const OVOutlineGenerationLine &line : items) {
        const int pageIndex = destinationPageIndex(line);
        const std::shared_ptr<PDFPage> page = master.pageAtIndex(pageIndex < 0 ? 0 : pageIndex);
        QPointF point = topOfPage(*page);
        if (pageIndex >= 0 && m_request.guessTargetPoints && guess)
            point = guess(pageIndex, guessedText(line)).value_or(point);
        // The areas are those of the page the line is printed on, not of the page it leads to,
        // since the levels compare the line's own margin.
        const auto parent = levels.parentFor(line, areasOnPage(master.indexForPage(line.sourcePage().get())));
        const auto item = makeItem(line.outlineLabelText(), std::make_shared<PDFDestination>(page, point));
        // Inserted after the parent's last child, which keeps items in line order and leaves
        // existing ones in front.
        m_document.commands.outlineCommands().insertOutline(item, parent, parent->numberOfChildren());
        levels.placed(item);
    }
    return int(items.size());
}

// Can run in a circle. Take A at x 0 to 10, y 1; B at x 5 to 25, y 2; C at x 20 to 30, y 3. A
// comes before C, which is wholly right of it, C before B and B before A, each being the higher of
// two that overlap sideways.
bool OVOutlineGenerator::readsBefore(const PDFAnnotationLink &one, const PDFAnnotationLink &other)
{
    const QRectF first = one.bounds();
    const QRectF second = other.bounds();
    if (second.left() > first.right())
        return true;
    if (first.left() > second.right())
        return false;
    return first.y() > second.y();
}

QList<std::shared_ptr<PDFAnnotationLink>> OVOutlineGenerator::linksInAreas() const
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    QList<std::shared_ptr<PDFAnnotationLink>> links;
    if (m_request.start > m_request.end)
        return links;
    // An end beyond the document is cut to the last page; without pages this is -1 and the loop
    // does not run.
    const int last = std::min(m_request.end, master.pageCount() - 1);
    for (int index = std::max(m_request.start, 0); index <= last; ++index) {
        const std::shared_ptr<PDFPage> page = master.pageAtIndex(index);
        QList<std::shared_ptr<PDFAnnotationLink>> onPage;
        for (const QRectF &area : areasOnPage(index)) {
            for (const auto &annotation : page->annotations()) {
                // The whole link must lie inside the area; one that only crosses its edge is left
                // out.
                if (annotation->kind() == PDFAnnotation::Kind::Link && annotation->page() == page.get()
                    && area.contains(annotation->bounds()))
                    onPage.append(std::static_pointer_cast<PDFAnnotationLink>(annotation));
            }
        }
        // An insertion sort: the order is not a strict weak one, which the
        // standard sorts require.
        for (int next = 1; next < onPage.size(); ++next) {
            // Each link moves up while it reads before its neighbour, and stops at the first one
            // it does not. The loops are bounded by the list size, so they end even when the order
            // runs in a circle.
            for (int at = next; at > 0 && readsBefore(*onPage[at], *onPage[at - 1]); --at)
                onPage.swapItemsAt(at, at - 1);
        }
        // Sorted within a page only; page order comes from the outer loop.
        links += onPage;
    }
    return links;
}

int OVOutlineGenerator::insertItemsFromLinks()
{
    const OVPDFDocument &master = m_document.pages.masterPDFDocument();
    const QList<std::shared_ptr<PDFAnnotationLink>> links = linksInAreas();
    if (links.isEmpty())
        return 0;
    // Holds exactly one source per link in the same order, which lets the loop below use one index
    // for links, sources and lines.
    QList<OVOutlineLineSource> sources;
    for (const auto &link : links) {
        const PDFPage &page = *link->page();
        const int pageIndex = master.indexForPage(&page);
        // The search area is widened by 2 at the sides and 5 above and below: a link of 100 by 12
        // is searched as 104 by 22.
        const auto selection = page.selectionForRect(link->bounds().adjusted(-2, -5, 2, 5));
        OVOutlineLineSource source;
        if (selection && !selection->pages().isEmpty())
            source = OVOutlineLineSource::fromSelection(*selection, pageIndex);
        if (!source.page) {
            // No text under the link: an item all the same, with an empty
            // label, so that the following links keep their own.
            source.page = master.pageAtIndex(pageIndex);
            source.pageIndex = pageIndex;
            source.bounds = link->bounds();
        }
        sources.append(source);
    }
    // The parser gets its own copy, as the sources are read again below for their page indexes. It
    // returns one line per source, in order.
    const QList<OVOutlineGenerationLine> lines = OVOutlineLineParser(sources, context()).parsedLines();
    OVNamedUndoStep step(m_document.undo.undoManager(), localized("Create outline from links"));
    const OVOutlineChangeBatch batch(m_document.commands.outlineCommands());
    OVOutlineLevels levels(m_request.indentationStyle, outlineRoot());
    for (int index = 0; index < links.size(); ++index) {
        const OVOutlineGenerationLine &line = lines[index];
        const auto &destination = links[index]->destination();
        // The item gets its own destination object rather than sharing the link's, so a change to
        // one leaves the other alone.
        const auto copied = destination ? std::make_shared<PDFDestination>(*destination) : nullptr;
        const auto parent = levels.parentFor(line, areasOnPage(sources[index].pageIndex));
        const auto item = makeItem(line.outlineLabelText(), copied);
        m_document.commands.outlineCommands().insertOutline(item, parent, parent->numberOfChildren());
        levels.placed(item);
    }
    return int(links.size());
}
