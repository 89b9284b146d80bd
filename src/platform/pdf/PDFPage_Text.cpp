// The page's text: its string, character bounds and the selections made on it.

#include "platform/pdf/PDFPage.h"

#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFPageTextCache.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextFonts.h"

namespace {

// The page must already be owned by a shared_ptr, since shared_from_this() throws otherwise.
std::shared_ptr<PDFSelection> selectionOf(const PDFPage *page, const QList<PDFTextRange> &ranges)
{
    // No ranges gives a null selection, so callers never get an empty one.
    if (ranges.isEmpty())
        return nullptr;
    return std::make_shared<PDFSelection>(std::const_pointer_cast<PDFPage>(page->shared_from_this()), ranges);
}

} // namespace

std::shared_ptr<const PDFPageText> PDFPage::readTextLayout(const std::function<bool()> &shouldAbort) const
{
    return PDFPageText::fromSourcePage(*m_source, m_sourceIndex, shouldAbort,
                                       PDFTextFonts::reader(m_source, m_sourceIndex));
}

// The page refers to its layout only weakly: once the last holder lets go, the next call reads the
// source page again.
std::shared_ptr<const PDFPageText> PDFPage::textLayout() const
{
    std::shared_ptr<const PDFPageText> layout = m_textLayout.lock();
    if (!layout) {
        layout = readTextLayout({});
        adoptTextLayout(layout);
    } else {
        PDFPageTextCache::shared().keep(layout);
    }
    return layout;
}

void PDFPage::adoptTextLayout(const std::shared_ptr<const PDFPageText> &layout) const
{
    // While a layout is alive it stays the page's one, so those holding it keep sharing it and a
    // later one is not adopted.
    if (!m_textLayout.expired())
        return;
    m_textLayout = layout;
    // The string is stored by value and outlives the layout, so string() need not read the page
    // again once the layout has gone.
    if (!m_string)
        m_string = layout->string();
    PDFPageTextCache::shared().keep(layout);
}

// The flag is looked at before, during and after the reading. A cancelled call returns nothing and
// stores nothing on the page.
std::optional<QString> PDFPage::stringUnlessCancelled(const std::atomic_bool &cancelled) const
{
    if (m_string)
        return m_string;
    if (cancelled)
        return std::nullopt;
    const std::shared_ptr<const PDFPageText> layout = readTextLayout([&cancelled] { return cancelled.load(); });
    // Text cut short is no page's text.
    if (cancelled)
        return std::nullopt;
    adoptTextLayout(layout);
    return layout->string();
}

QString PDFPage::string() const
{
    return m_string ? *m_string : textLayout()->string();
}

int PDFPage::numberOfCharacters() const
{
    return int(string().size());
}

QRectF PDFPage::characterBoundsAtIndex(int index) const
{
    return textLayout()->characterBounds(index);
}

std::shared_ptr<PDFSelection> PDFPage::selectionForRect(const QRectF &rect) const
{
    return selectionOf(this, textLayout()->rangesInRect(rect.normalized()));
}

// Out-of-range requests give null rather than a shortened selection. With 10 characters, location
// 8 and length 3 compare 8 > 7 and are refused; subtracting avoids the overflow that location +
// length could meet.
std::shared_ptr<PDFSelection> PDFPage::selectionForRange(int location, int length) const
{
    if (location < 0 || length <= 0 || location > numberOfCharacters() - length)
        return nullptr;
    return selectionOf(this, {{location, length}});
}

std::shared_ptr<PDFSelection> PDFPage::selectionForLineAtPoint(const QPointF &point) const
{
    const std::shared_ptr<const PDFPageText> layout = textLayout();
    const int line = layout->lineIndexAtPoint(point);
    if (line < 0)
        return nullptr;
    return selectionOf(this, {layout->lines()[size_t(line)].range});
}

std::shared_ptr<PDFSelection> PDFPage::selectionForWordAtPoint(const QPointF &point) const
{
    const PDFTextRange word = textLayout()->wordRangeAtPoint(point);
    // An empty range has to be caught here, because selectionOf() refuses only an empty list.
    return word.length > 0 ? selectionOf(this, {word}) : nullptr;
}
