/*
 * Keeps a selection as a list of segments, one for each page, and answers for its text, fonts,
 * bounds and lines. Between calls a segment either stands for its whole page or holds sorted,
 * non-empty ranges that neither overlap nor touch. Adding goes through addRanges, which finds the
 * segment with segmentForPage and joins ranges with insertMerged; reading goes through rangesOf,
 * which turns both kinds of segment into plain ranges. Extending spells a whole page out, changes
 * its range in place, adds ranges on neighbouring pages and lastly clears what became empty.
 */
#include "platform/pdf/PDFSelection.h"

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <map>

namespace {

// True when a comes before b in their common document.
bool comesBefore(const PDFPage *a, const PDFPage *b)
{
    const PDFDocument *document = a->document();
    // False both ways round for pages of different documents or of none: such pages have no order
    // between them.
    return document && document == b->document() && document->indexForPage(a) < document->indexForPage(b);
}

std::shared_ptr<PDFPage> neighbourPage(const PDFPage *page, int step)
{
    const PDFDocument *document = page->document();
    if (!document)
        return nullptr;
    const int index = document->indexForPage(page) + step;
    return index >= 0 && index < document->pageCount() ? document->pageAtIndex(index) : nullptr;
}

// The new range goes in by location, then joins with neighbours it overlaps or touches. With {0,
// 5} and {8, 2} present, adding {5, 3} steps back to {0, 5}, whose end reaches 5, and grows it to
// length 8, then 10, leaving {0, 10}.
void insertMerged(std::vector<PDFTextRange> &ranges, PDFTextRange range)
{
    if (range.length <= 0)
        return;
    auto it = std::lower_bound(ranges.begin(), ranges.end(), range,
                               [](const PDFTextRange &a, const PDFTextRange &b) { return a.location < b.location; });
    it = ranges.insert(it, range);
    if (it != ranges.begin() && std::prev(it)->end() >= it->location)
        --it;
    while (std::next(it) != ranges.end() && it->end() >= std::next(it)->location) {
        it->length = std::max(it->end(), std::next(it)->end()) - it->location;
        ranges.erase(std::next(it));
    }
}

} // namespace

// A null page, or ranges without length, leave the selection empty; the ranges may come in any
// order and overlap.
PDFSelection::PDFSelection(std::shared_ptr<PDFPage> page, const QList<PDFTextRange> &ranges)
{
    addRanges(page, std::vector<PDFTextRange>(ranges.begin(), ranges.end()));
}

std::shared_ptr<PDFSelection> PDFSelection::selectionOfWholePages(const QList<std::shared_ptr<PDFPage>> &pages)
{
    auto selection = std::make_shared<PDFSelection>();
    selection->m_segments.reserve(size_t(pages.size()));
    // Fills the segments directly, without sorting or looking for duplicates, so each page must
    // come once and in order.
    for (const std::shared_ptr<PDFPage> &page : pages)
        selection->m_segments.push_back({page, {}, true});
    return selection;
}

PDFSelection::~PDFSelection() = default;

// Copies the PDFSelection part alone and shares the pages; a subclass with state of its own has to
// override this.
std::shared_ptr<PDFSelection> PDFSelection::copy() const
{
    return std::make_shared<PDFSelection>(*this);
}

QList<std::shared_ptr<PDFPage>> PDFSelection::pages() const
{
    QList<std::shared_ptr<PDFPage>> pages;
    for (const Segment &segment : m_segments)
        pages.append(segment.page);
    return pages;
}

QList<PDFTextRange> PDFSelection::rangesOnPage(const PDFPage *page) const
{
    for (const Segment &segment : m_segments) {
        if (segment.page.get() == page) {
            const std::vector<PDFTextRange> ranges = rangesOf(segment);
            return QList<PDFTextRange>(ranges.begin(), ranges.end());
        }
    }
    return {};
}

QString PDFSelection::string() const
{
    QString text;
    for (const Segment &segment : m_segments)
        appendRangesText(text, segment.page->string(), rangesOf(segment));
    return text;
}

void PDFSelection::appendRangesText(QString &text, const QString &pageString, const std::vector<PDFTextRange> &ranges)
{
    for (const PDFTextRange &range : ranges) {
        if (range.length <= 0)
            continue;
        // The newline goes in before a range, so none trails the text, and a range that already
        // ends in one gets no second.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += QStringView(pageString).mid(range.location, range.length);
    }
}

QList<PDFTextRun> PDFSelection::attributedString() const
{
    QList<PDFTextRun> runs;
    const auto append = [&runs](const QString &text, const PDFTextFont &font) {
        if (!runs.isEmpty() && runs.back().font == font)
            runs.back().text += text;
        else
            runs.append({text, font});
    };
    bool needsBreak = false;
    for (const Segment &segment : m_segments) {
        const std::shared_ptr<const PDFPageText> layout = segment.page->textLayout();
        for (const PDFTextRange &range : rangesOf(segment)) {
            // The break takes the font of the run before it and so joins that run. needsBreak is
            // set only after a range has been appended, so runs.back() exists here.
            if (needsBreak && !runs.back().text.endsWith(QLatin1Char('\n')))
                append(QStringLiteral("\n"), runs.back().font);
            const QList<std::pair<PDFTextRange, PDFTextFont>> fontRuns = layout->fontRuns(range);
            if (fontRuns.isEmpty())
                append(layout->string().mid(range.location, range.length), PDFTextFont());
            for (const auto &[fragment, font] : fontRuns)
                append(layout->string().mid(fragment.location, fragment.length), font);
            needsBreak = true;
        }
    }
    return runs;
}

QRectF PDFSelection::boundsForPage(const PDFPage *page) const
{
    for (const Segment &segment : m_segments) {
        if (segment.page.get() != page)
            continue;
        const std::shared_ptr<const PDFPageText> layout = page->textLayout();
        QRectF bounds;
        for (const PDFTextRange &range : rangesOf(segment)) {
            const QRectF rangeBounds = layout->boundsForRange(range);
            if (!rangeBounds.isNull())
                bounds = bounds.isNull() ? rangeBounds : bounds.united(rangeBounds);
        }
        return bounds;
    }
    return QRectF();
}

std::map<int, std::vector<PDFTextRange>> PDFSelection::fragmentsByLine(const Segment &segment)
{
    return segment.page->textLayout()->rangesByLine(rangesOf(segment));
}

// The lines are new selections and do not take over this one's colour.
QList<std::shared_ptr<PDFSelection>> PDFSelection::selectionsByLine() const
{
    QList<std::shared_ptr<PDFSelection>> lines;
    for (const Segment &segment : m_segments) {
        for (const auto &[line, fragments] : fragmentsByLine(segment)) {
            auto selection = std::make_shared<PDFSelection>();
            selection->addRanges(segment.page, fragments);
            lines.append(selection);
        }
    }
    return lines;
}

void PDFSelection::addSelection(const PDFSelection &other)
{
    for (const Segment &segment : other.m_segments) {
        if (segment.wholePage) {
            Segment &mine = segmentForPage(segment.page);
            // A whole page takes in the ranges already there; they are cleared because a
            // whole-page segment stores none.
            mine.wholePage = true;
            mine.ranges.clear();
        } else {
            addRanges(segment.page, segment.ranges);
        }
    }
}

void PDFSelection::extendSelectionAtEnd(int count)
{
    if (m_segments.empty() || count == 0)
        return;
    Segment *segment = &m_segments.back();
    // A whole page has no range stored, and back() needs one.
    spellOut(*segment);
    PDFTextRange &last = segment->ranges.back();
    if (count < 0) {
        // Shortening stops at this range: taking 10 from a length of 5 removes it and leaves the
        // range before it untouched.
        last.length = std::max(0, last.length + count);
        removeEmptyRanges();
        return;
    }
    const int pageLength = segment->page->numberOfCharacters();
    // With 100 characters on the page, a last range {90, 5} and count 20, wanted is 115: the range
    // grows to length 10 and the remaining 15 come from the following pages.
    const int wanted = last.end() + count;
    last.length = std::min(wanted, pageLength) - last.location;
    int remaining = wanted - pageLength;
    // Held apart from the segment, since addRanges may reallocate m_segments and leave segment and
    // last dangling.
    std::shared_ptr<PDFPage> page = segment->page;
    while (remaining > 0 && (page = neighbourPage(page.get(), +1))) {
        const int taken = std::min(remaining, page->numberOfCharacters());
        addRanges(page, {{0, taken}});
        remaining -= taken;
    }
    removeEmptyRanges();
}

void PDFSelection::extendSelectionAtStart(int count)
{
    if (m_segments.empty() || count == 0)
        return;
    Segment *segment = &m_segments.front();
    spellOut(*segment);
    PDFTextRange &first = segment->ranges.front();
    if (count < 0) {
        // The start moves forward and the end stays: {5, 10} cut by 3 becomes {8, 7}.
        const int cut = std::min(-count, first.length);
        first.location += cut;
        first.length -= cut;
        removeEmptyRanges();
        return;
    }
    const int wanted = first.location - count;
    // The length must grow before location changes, as it needs the old start. From {5, 10} with
    // count 8, wanted is -3: the range becomes {0, 15}, and 3 characters are left for the page
    // before, {47, 3} if it has 50.
    first.length += first.location - std::max(wanted, 0);
    first.location = std::max(wanted, 0);
    int remaining = -wanted;
    std::shared_ptr<PDFPage> page = segment->page;
    while (remaining > 0 && (page = neighbourPage(page.get(), -1))) {
        const int length = page->numberOfCharacters();
        const int taken = std::min(remaining, length);
        addRanges(page, {{length - taken, taken}});
        remaining -= taken;
    }
    removeEmptyRanges();
}

void PDFSelection::drawForPageWithBox(QPainter *painter, const PDFPage *page, PDFDisplayBox box, bool active) const
{
    const QColor fill = m_color.isValid() ? m_color
                                          : QGuiApplication::palette().color(
                                                active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    const auto segment = std::find_if(m_segments.begin(), m_segments.end(),
                                      [page](const Segment &candidate) { return candidate.page.get() == page; });
    if (segment == m_segments.end())
        return;
    const std::shared_ptr<const PDFPageText> layout = page->textLayout();
    painter->save();
    page->transformContextForBox(painter, box);
    // Multiplying keeps black glyphs black and gives a white ground the fill colour, so the text
    // stays readable.
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const auto &[line, fragments] : fragmentsByLine(*segment)) {
        // One rectangle for each line, spanning the gaps between its fragments, so that
        // overlapping fragments are not multiplied twice and darkened.
        QRectF bounds;
        for (const PDFTextRange &fragment : fragments)
            bounds = bounds.united(layout->boundsForRange(fragment));
        if (!bounds.isNull())
            painter->fillRect(bounds, fill);
    }
    painter->restore();
}

void PDFSelection::drawForPage(QPainter *painter, const PDFPage *page, bool active) const
{
    drawForPageWithBox(painter, page, PDFDisplayBox::Crop, active);
}

std::vector<PDFTextRange> PDFSelection::rangesOf(const Segment &segment)
{
    if (!segment.wholePage)
        return segment.ranges;
    // A page without text gives no range at all rather than an empty one, so callers need not
    // handle a zero length.
    const int length = segment.page->numberOfCharacters();
    return length > 0 ? std::vector<PDFTextRange>{{0, length}} : std::vector<PDFTextRange>();
}

void PDFSelection::spellOut(Segment &segment)
{
    if (segment.wholePage) {
        // An empty range on a page without text, for the selection to grow from.
        segment.ranges = {{0, segment.page->numberOfCharacters()}};
        segment.wholePage = false;
    }
}

// The reference holds only until another segment is inserted. A new segment comes back without
// ranges, and the caller must fill it or mark it whole, or isEmpty would count it as selected.
PDFSelection::Segment &PDFSelection::segmentForPage(const std::shared_ptr<PDFPage> &page)
{
    // Most often a page joins at the end, as selections grow in document order.
    if (m_segments.empty() || comesBefore(m_segments.back().page.get(), page.get())) {
        // As segments are sorted, a page after the last one cannot be present already.
        m_segments.push_back({page, {}});
        return m_segments.back();
    }
    auto it = std::find_if(m_segments.begin(), m_segments.end(),
                           [&page](const Segment &segment) { return segment.page == page; });
    if (it != m_segments.end())
        return *it;
    it = std::find_if(m_segments.begin(), m_segments.end(),
                      [&page](const Segment &segment) { return comesBefore(page.get(), segment.page.get()); });
    return *m_segments.insert(it, Segment{page, {}});
}

void PDFSelection::addRanges(const std::shared_ptr<PDFPage> &page, const std::vector<PDFTextRange> &ranges)
{
    // Checked before segmentForPage, which would otherwise leave an empty segment behind.
    if (!page || std::none_of(ranges.begin(), ranges.end(), [](const PDFTextRange &r) { return r.length > 0; }))
        return;
    Segment &segment = segmentForPage(page);
    if (segment.wholePage)
        return;
    for (const PDFTextRange &range : ranges)
        insertMerged(segment.ranges, range);
}

void PDFSelection::removeEmptyRanges()
{
    for (Segment &segment : m_segments) {
        std::erase_if(segment.ranges, [](const PDFTextRange &range) { return range.length <= 0; });
    }
    // Whole-page segments have no ranges either and must be kept, hence the test of the flag.
    std::erase_if(m_segments, [](const Segment &segment) { return !segment.wholePage && segment.ranges.empty(); });
}
