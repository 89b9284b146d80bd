/*
 * Hands the one overlay source it was built with to each page it makes, so they share it.
 */
#include "OverlaidDocument.h"

#include "OverlaidPage.h"

OverlaidDocument::OverlaidDocument(std::shared_ptr<PDFSource> overlay)
    : m_overlay(std::move(overlay))
{
}

std::shared_ptr<PDFPage> OverlaidDocument::makePage(const std::shared_ptr<PDFSource> &source, int index)
{
    return std::make_shared<OverlaidPage>(source, index, m_overlay);
}
