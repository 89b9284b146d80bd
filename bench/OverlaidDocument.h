#pragma once

#include "platform/pdf/PDFDocument.h"

// A document whose every page is written with the first page of overlay
// over its content.
class OverlaidDocument : public PDFDocument
{
public:
    explicit OverlaidDocument(std::shared_ptr<PDFSource> overlay);

protected:
    std::shared_ptr<PDFPage> makePage(const std::shared_ptr<PDFSource> &source, int index) override;

private:
    std::shared_ptr<PDFSource> m_overlay;
};
