/*
 * Turns a painting callback into page content: the painting becomes a form XObject added to the
 * page's resources, and the returned operators draw it moved to the rectangle's origin.
 */
#include "PDFComposerPainterLayer.h"

#include "private/PDFComposer.h"
#include "private/PDFObjects.h"

PDFComposerPainterLayer::PDFComposerPainterLayer(const QRectF &rect, Painting paint)
    : m_rect(rect), m_paint(std::move(paint))
{
}

QByteArray PDFComposerPainterLayer::content(PDFComposer &composer, QPDFObjectHandle resources) const
{
    const std::string name = PDFComposer::addXObject(resources, composer.formXObjectFromPainting(m_rect, m_paint));
    return "1 0 0 1 " + PDFObjects::numberText(m_rect.x()) + ' ' + PDFObjects::numberText(m_rect.y())
           + " cm\n" + QByteArray::fromStdString(name) + " Do";
}
