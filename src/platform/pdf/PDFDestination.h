#pragma once

#include <QPointF>

#include <cfloat>
#include <memory>
#include <vector>

class PDFPage;

// A coordinate or zoom a destination leaves to the viewer.
inline constexpr double kPDFDestinationUnspecifiedValue = FLT_MAX;

// How a destination shows its page, by the names PDF gives them: at a point
// and zoom (XYZ), or fitted to the window whole, by its width or height, by
// a rectangle, or by the bounds of what it draws (the B kinds).
enum class PDFDestinationFit { XYZ, Fit, FitH, FitV, FitR, FitB, FitBH, FitBV };

// A place in a document: a page, a point in its PDF user space and a zoom.
// The page is not owned: a destination whose page is gone has none.
class PDFDestination
{
public:
    PDFDestination(const std::shared_ptr<PDFPage> &page, const QPointF &point);

    std::shared_ptr<PDFPage> page() const { return m_page.lock(); }
    // The page as named, alive or not: a file written from a snapshot of
    // pages that are gone by then still tells which one it was.
    const std::weak_ptr<PDFPage> &namedPage() const { return m_page; }
    QPointF point() const { return m_point; }
    double zoom() const { return m_zoom; }
    // A zoom given makes the destination one of a point and zoom.
    void setZoom(double zoom);

    // A destination read from a file keeps its kind and the numbers that
    // follow it there (unspecified for null), so that it is written as read.
    PDFDestinationFit fit() const { return m_fit; }
    const std::vector<double> &fitValues() const { return m_fitValues; }
    void setFit(PDFDestinationFit fit, std::vector<double> values);
    // The same view of another page.
    std::shared_ptr<PDFDestination> copyOnPage(const std::shared_ptr<PDFPage> &page) const;

private:
    std::weak_ptr<PDFPage> m_page;
    QPointF m_point;
    double m_zoom = kPDFDestinationUnspecifiedValue;
    PDFDestinationFit m_fit = PDFDestinationFit::XYZ;
    std::vector<double> m_fitValues;
};
