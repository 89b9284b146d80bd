/*
 * Places a page of a source document: the composer turns it into a form XObject, which is named in
 * the resources and drawn through the item's matrix.
 */
#include "PDFComposerPageItem.h"

#include "private/PDFComposer.h"
#include "private/PDFObjects.h"

PDFComposerPageItem::PDFComposerPageItem(std::shared_ptr<PDFSource> source, int pageIndex,
                                         const QTransform &transform, std::optional<QRectF> clip)
    : m_source(std::move(source)), m_pageIndex(pageIndex), m_transform(transform), m_clip(clip)
{
}

QByteArray PDFComposerPageItem::content(PDFComposer &composer, QPDFObjectHandle resources) const
{
    // m_source is dereferenced here, so it must not be null.
    const std::string name = PDFComposer::addXObject(resources, composer.formXObjectForPage(*m_source, m_pageIndex));
    using PDFObjects::numberText;
    QByteArray content;
    // Written before cm, so the clip is in the composed page's space.
    if (m_clip)
        content += numberText(m_clip->x()) + ' ' + numberText(m_clip->y()) + ' ' + numberText(m_clip->width()) + ' '
                   + numberText(m_clip->height()) + " re W n\n";
    content += PDFObjects::matrixText(m_transform) + " cm\n";
    content += QByteArray::fromStdString(name) + " Do";
    return content;
}
