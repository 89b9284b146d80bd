/*
 * Wraps bitmaps and sorts raw bytes into picture kinds. A null bitmap adds no representation, so
 * the image stays null.
 */
#include "OVImage.h"

OVImage::OVImage(const QImage &bitmap) : m_size(bitmap.size())
{
    if (!bitmap.isNull())
        m_representations.append({Representation::Bitmap, bitmap, {}});
}

OVImage::Representation OVImage::representationWithData(const QByteArray &data)
{
    // Signatures are tested before Qt's readers, which might otherwise turn a vector picture into
    // pixels.
    if (data.startsWith("%PDF"))
        return {Representation::PDF, {}, data};
    // Plain PostScript, or the binary header of an EPS with a preview.
    if (data.startsWith("%!PS") || data.startsWith(QByteArray::fromHex("c5d0d3c6")))
        return {Representation::EPS, {}, data};
    const QImage bitmap = QImage::fromData(data);
    if (!bitmap.isNull())
        return {Representation::Bitmap, bitmap, data};
    return {Representation::PICT, {}, data};
}
