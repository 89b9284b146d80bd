/*
 * Stores the page index, point and URL as given, unchecked, and copies them by value.
 */
#include "PDFActionRemoteGoTo.h"

PDFActionRemoteGoTo::PDFActionRemoteGoTo(int pageIndex, const QPointF &point, const QUrl &url)
    : m_pageIndex(pageIndex), m_point(point), m_url(url)
{
}

std::shared_ptr<PDFAction> PDFActionRemoteGoTo::copy() const
{
    return std::make_shared<PDFActionRemoteGoTo>(*this);
}
