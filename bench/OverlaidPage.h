#pragma once

#include "platform/pdf/PDFPage.h"

// A page whose written output carries the first page of another PDF over
// its content.
class OverlaidPage : public PDFPage
{
public:
    OverlaidPage(std::shared_ptr<PDFSource> source, int index, std::shared_ptr<PDFSource> overlay);

    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsAboveContent() const override;

private:
    std::shared_ptr<PDFSource> m_overlay;
};
