#pragma once

#include "PDFPageGeometry.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>

class QPainter;
class PDFSource;

// Everything drawing a page's PDF content needs, copied from the page: its
// source, its geometry and the box its rendering covers. A worker thread
// draws with its own copy; the source's render processes draw the content.
// Made where the page lives: a page of a file read lazily is found as the
// main thread asks for that box, and a worker asking for it first would be
// told of none and draw nothing.
class PDFPageDrawing
{
public:
    PDFPageDrawing(std::shared_ptr<PDFSource> source, int sourceIndex, const PDFPageGeometry &geometry);

    const PDFPageGeometry &geometry() const { return m_geometry; }

    // Paints the content in PDF user space (y up), unclipped. False, with
    // nothing painted, when the page could not be drawn in time (see
    // PDFSource::renderImage) or cancelled became true meanwhile.
    bool drawContent(QPainter *painter, const std::atomic_bool *cancelled = nullptr) const;
    // Paints the content in page space of box (see PDFPage::drawWithBox),
    // clipped to the box; false as drawContent.
    bool drawWithBox(QPainter *painter, PDFDisplayBox box, const std::atomic_bool *cancelled = nullptr) const;
    // The content of box at the given resolution on a white ground.
    QImage imageForBox(PDFDisplayBox box, double dotsPerInch) const;

    // A white image of box at the given resolution, and draw called with a
    // painter in page space of box. A box too large for that resolution is
    // drawn at a lower one (see PDFImageSize); an empty box gives a null
    // image.
    static QImage paintedImage(const PDFPageGeometry &geometry, PDFDisplayBox box, double dotsPerInch,
                               const std::function<void(QPainter *)> &draw);

private:
    std::shared_ptr<PDFSource> m_source;
    int m_sourceIndex;
    PDFPageGeometry m_geometry;
    QRectF m_renderMediaBox;
};
