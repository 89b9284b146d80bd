// The page's text: its string, character bounds and the selections made on it.

#include "platform/pdf/PDFPage.h"

#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextFonts.h"

#include <poppler-qt6.h>

namespace {

std::shared_ptr<PDFSelection> selectionOf(const PDFPage *page, const QList<PDFTextRange> &ranges)
{
    if (ranges.isEmpty())
        return nullptr;
    return std::make_shared<PDFSelection>(std::const_pointer_cast<PDFPage>(page->shared_from_this()), ranges);
}

} // namespace

std::shared_ptr<const PDFPageText> PDFPage::textLayout() const
{
    if (!m_textLayout) {
        const PDFSource::RenderPage page = popplerRenderPage();
        m_textLayout = page ? PDFPageText::fromPopplerPage(*page, renderCopyMediaBox(), {},
                                                           PDFTextFonts::reader(source(), sourcePageIndex()))
                            : std::make_shared<const PDFPageText>();
    }
    return m_textLayout;
}

void PDFPage::adoptTextLayout(const std::shared_ptr<const PDFPageText> &layout) const
{
    if (!m_textLayout)
        m_textLayout = layout;
}

QString PDFPage::string() const
{
    return textLayout()->string();
}

int PDFPage::numberOfCharacters() const
{
    return textLayout()->length();
}

QRectF PDFPage::characterBoundsAtIndex(int index) const
{
    return textLayout()->characterBounds(index);
}

std::shared_ptr<PDFSelection> PDFPage::selectionForRect(const QRectF &rect) const
{
    return selectionOf(this, textLayout()->rangesInRect(rect.normalized()));
}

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
    return word.length > 0 ? selectionOf(this, {word}) : nullptr;
}
