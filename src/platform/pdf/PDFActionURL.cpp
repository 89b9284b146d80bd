/*
 * Keeps the URL as given and copies it by value.
 */
#include "PDFActionURL.h"

PDFActionURL::PDFActionURL(const QUrl &url) : m_url(url) {}

std::shared_ptr<PDFAction> PDFActionURL::copy() const
{
    return std::make_shared<PDFActionURL>(*this);
}
