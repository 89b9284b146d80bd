/*
 * Draws a picture by entering the composer's shared image object in the page's resources, then
 * mapping the unit square with the item's matrix.
 */
#include "PDFComposerImageItem.h"

#include "private/PDFComposer.h"
#include "private/PDFObjects.h"

PDFComposerImageItem::PDFComposerImageItem(const QByteArray &encoded, const QImage &image,
                                           const QTransform &transform)
    : m_encoded(encoded), m_image(image), m_transform(transform)
{
}

QByteArray PDFComposerImageItem::content(PDFComposer &composer, QPDFObjectHandle resources) const
{
    QPDFObjectHandle image = composer.imageXObject(m_encoded, m_image);
    // With neither data nor pixels there is no object, and the item paints nothing.
    if (image.isNull())
        return {};
    const std::string name = PDFComposer::addXObject(resources, image);
    return PDFObjects::matrixText(m_transform) + " cm\n" + QByteArray::fromStdString(name) + " Do";
}
