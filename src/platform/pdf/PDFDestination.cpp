/*
 * Keeps a destination's zoom and fit consistent and repeats its view on another page: setZoom()
 * goes through setFit(), so it drops numbers kept from a file.
 */
#include "PDFDestination.h"

PDFDestination::PDFDestination(const std::shared_ptr<PDFPage> &page, const QPointF &point)
    : m_page(page), m_point(point)
{
}

void PDFDestination::setZoom(double zoom)
{
    m_zoom = zoom;
    setFit(PDFDestinationFit::XYZ, {});
}

void PDFDestination::setFit(PDFDestinationFit fit, std::vector<double> values)
{
    m_fit = fit;
    m_fitValues = std::move(values);
}

std::shared_ptr<PDFDestination> PDFDestination::copyOnPage(const std::shared_ptr<PDFPage> &page) const
{
    auto copy = std::make_shared<PDFDestination>(*this);
    copy->m_page = page;
    return copy;
}
