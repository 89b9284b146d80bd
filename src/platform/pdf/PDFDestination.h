#pragma once

#include <QPointF>

#include <cfloat>
#include <memory>

class PDFPage;

// A coordinate or zoom a destination leaves to the viewer.
inline constexpr double kPDFDestinationUnspecifiedValue = FLT_MAX;

// A place in a document: a page, a point in its PDF user space and a zoom.
// The page is not owned: a destination whose page is gone has none.
class PDFDestination
{
public:
    PDFDestination(const std::shared_ptr<PDFPage> &page, const QPointF &point);

    std::shared_ptr<PDFPage> page() const { return m_page.lock(); }
    QPointF point() const { return m_point; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom) { m_zoom = zoom; }

private:
    std::weak_ptr<PDFPage> m_page;
    QPointF m_point;
    double m_zoom = kPDFDestinationUnspecifiedValue;
};
