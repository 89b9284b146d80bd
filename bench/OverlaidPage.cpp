/*
 * Answers a request for items above the content with a single composer item made from the
 * overlay's page index 0.
 */
#include "OverlaidPage.h"

#include "platform/pdf/PDFComposerPageItem.h"

OverlaidPage::OverlaidPage(std::shared_ptr<PDFSource> source, int index, std::shared_ptr<PDFSource> overlay)
    : PDFPage(std::move(source), index)
    , m_overlay(std::move(overlay))
{
}

std::vector<std::shared_ptr<PDFComposerItem>> OverlaidPage::outputItemsAboveContent() const
{
    return {std::make_shared<PDFComposerPageItem>(m_overlay, 0)};
}
