#include "imposition/OVPDFSheetSide.h"

#include "platform/pdf/PDFComposerGroupItem.h"
#include "platform/pdf/PDFComposerPageItem.h"

#include <QPainterPath>

OVPDFSheetSide::OVPDFSheetSide(std::shared_ptr<PDFSource> blankSource, unsigned rows, unsigned columns,
                               bool backSide, unsigned sheetIndexInSignature)
    : OVPDFPage(std::move(blankSource), 0), m_rows(rows), m_columns(columns), m_backSide(backSide),
      m_sheetIndexInSignature(sheetIndexInSignature)
{
}

std::vector<std::shared_ptr<PDFComposerItem>> OVPDFSheetSide::outputItemsBelowContent() const
{
    std::vector<std::shared_ptr<PDFComposerItem>> items = OVPDFPage::outputItemsBelowContent();
    for (const OVSheetSideSlot &slot : m_slots) {
        if (slot.showsFiller || !slot.page)
            continue;
        PDFComposerGroupItem::Style style;
        style.clip.addRect(slot.bounds);
        style.transform = slot.pageTransform;
        PDFComposerGroupItem::Items page{
            std::make_shared<PDFComposerPageItem>(slot.page->source(), slot.page->sourcePageIndex())};
        items.push_back(std::make_shared<PDFComposerGroupItem>(std::move(page), style));
    }
    return items;
}
