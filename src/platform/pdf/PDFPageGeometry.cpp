/*
 * Reads a page's boxes and rotation and works out from them the size and transform for showing a
 * box. Boxes other than the media box are stored unclipped and resolved only in boundsForBox, on
 * which sizeForBox and transformForBox both rest, so a later change of the media box also changes
 * what the others come to.
 */
#include "PDFPageGeometry.h"

#include "private/PDFObjects.h"
#include "private/PDFPageBoxEntries.h"
#include "PDFQuarterTurn.h"
#include "PDFSource.h"

#include <QCoreApplication>

#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>

namespace {

size_t slot(PDFDisplayBox box)
{
    return size_t(box);
}

} // namespace

PDFPageGeometry PDFPageGeometry::read(const PDFSource &source, int index)
{
    try {
        return source.pageGeometry(index);
    } catch (const std::exception &) {
        source.noteRepair(QCoreApplication::translate("PDFPageGeometry",
                                                      "The size of page %1 could not be read; it shows at letter size.")
                              .arg(index + 1));
        return {};
    }
}

PDFPageGeometry PDFPageGeometry::ofPage(QPDFObjectHandle object)
{
    QPDFPageObjectHelper page(object);
    // Bleed, trim and art boxes are not inheritable in PDF, so they are read from the page itself.
    return fromEntries({page.getMediaBox(false), page.getAttribute("/CropBox", false), object.getKey("/BleedBox"),
                        object.getKey("/TrimBox"), object.getKey("/ArtBox"), page.getAttribute("/Rotate", false)});
}

PDFPageGeometry PDFPageGeometry::fromEntries(PDFPageBoxEntries entries)
{
    PDFPageGeometry geometry;
    // An exception keeps what was read before it; later entries stay at their defaults.
    try {
        geometry.m_media = PDFObjects::rectangle(entries.media).value_or(geometry.m_media);
        geometry.m_set[slot(PDFDisplayBox::Crop)] = PDFObjects::rectangle(entries.crop);
        geometry.m_set[slot(PDFDisplayBox::Bleed)] = PDFObjects::rectangle(entries.bleed);
        geometry.m_set[slot(PDFDisplayBox::Trim)] = PDFObjects::rectangle(entries.trim);
        geometry.m_set[slot(PDFDisplayBox::Art)] = PDFObjects::rectangle(entries.art);
        // Clamped before the cast, as a huge value would not fit an int; both limits are whole
        // turns.
        if (entries.rotate.isInteger())
            geometry.setRotation(int(std::clamp<long long>(entries.rotate.getIntValue(), -3600, 3600)));
    } catch (const std::exception &) {
    }
    return geometry;
}

QRectF PDFPageGeometry::boundsForBox(PDFDisplayBox box) const
{
    if (box == PDFDisplayBox::Media)
        return m_media;
    const std::optional<QRectF> &set = m_set[slot(box)];
    if (set) {
        // With a media box of 0 0 612 792, a crop box at (500, 700) sized 200 by 200 comes to 112
        // by 92; one wholly outside counts as not set.
        const QRectF clipped = set->intersected(m_media);
        if (!clipped.isEmpty())
            return clipped;
    }
    // The recursion ends after one step, since the crop box falls back to the media box.
    return box == PDFDisplayBox::Crop ? m_media : boundsForBox(PDFDisplayBox::Crop);
}

void PDFPageGeometry::setBoundsForBox(const QRectF &bounds, PDFDisplayBox box)
{
    const QRectF rect = bounds.normalized();
    if (box == PDFDisplayBox::Media) {
        if (!rect.isEmpty())
            m_media = rect;
        return;
    }
    m_set[slot(box)] = rect.isEmpty() ? std::nullopt : std::optional<QRectF>(rect);
}

void PDFPageGeometry::setRotation(int degrees)
{
    m_rotation = PDFQuarterTurnDegrees(degrees);
}

QSizeF PDFPageGeometry::sizeForBox(PDFDisplayBox box) const
{
    const QSizeF size = boundsForBox(box).size();
    return m_rotation % 180 == 0 ? size : size.transposed();
}

QTransform PDFPageGeometry::transformForBox(PDFDisplayBox box) const
{
    const QRectF r = boundsForBox(box);
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    switch (m_rotation) {
    case 90:
        // For a 612 by 792 box at the origin, the top left (0, 792) goes to (792, 612), the top
        // right of the turned page.
        return QTransform(0, -1, 1, 0, -y, w + x);
    case 180:
        return QTransform(-1, 0, 0, -1, w + x, h + y);
    case 270:
        return QTransform(0, 1, -1, 0, h + y, -x);
    default:
        return QTransform::fromTranslate(-x, -y);
    }
}
