#pragma once

#include "PDFDisplayBox.h"

#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <array>
#include <optional>

class PDFSource;
class QPDFObjectHandle;
struct PDFPageBoxEntries;

// A page's five boxes and its rotation, as PDF relates them: the crop box
// defaults to the media box, the bleed, trim and art boxes to the crop box,
// and every box but the media box is clipped to the media box. A plain value,
// so a worker can keep a copy.
class PDFPageGeometry
{
public:
    PDFPageGeometry() = default;
    // What the page at index of source says, inherited attributes included.
    static PDFPageGeometry read(const PDFSource &source, int index);
    // What a page object says, inherited attributes included; throws what
    // qpdf throws over a page it cannot read.
    static PDFPageGeometry ofPage(QPDFObjectHandle page);
    // What a page's entries say.
    static PDFPageGeometry fromEntries(PDFPageBoxEntries entries);

    QRectF boundsForBox(PDFDisplayBox box) const;
    // An empty rectangle removes a box other than the media box.
    void setBoundsForBox(const QRectF &bounds, PDFDisplayBox box);
    // Degrees clockwise, a multiple of 90 in [0, 360).
    int rotation() const { return m_rotation; }
    // Rounded to the nearest quarter turn.
    void setRotation(int degrees);

    // The size of box after rotation.
    QSizeF sizeForBox(PDFDisplayBox box) const;
    // Maps PDF user space to page space of box (origin at the lower left of
    // the rotated box), y up in both.
    QTransform transformForBox(PDFDisplayBox box) const;

private:
    QRectF m_media = QRectF(0, 0, 612, 792);
    std::array<std::optional<QRectF>, 5> m_set; // boxes given by the file or the user
    int m_rotation = 0;
};
