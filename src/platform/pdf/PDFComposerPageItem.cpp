#include "PDFComposerPageItem.h"

#include "PDFComposer.h"

namespace {

QByteArray number(double value)
{
    return QByteArray::number(std::abs(value) < 1e-9 ? 0.0 : value, 'f', 5);
}

} // namespace

PDFComposerPageItem::PDFComposerPageItem(std::shared_ptr<PDFSource> source, int pageIndex,
                                         const QTransform &transform, std::optional<QRectF> clip)
    : m_source(std::move(source)), m_pageIndex(pageIndex), m_transform(transform), m_clip(clip)
{
}

QByteArray PDFComposerPageItem::content(PDFComposer &composer, QPDFObjectHandle resources) const
{
    const std::string name = PDFComposer::addXObject(resources, composer.formXObjectForPage(*m_source, m_pageIndex));
    QByteArray content;
    if (m_clip)
        content += number(m_clip->x()) + ' ' + number(m_clip->y()) + ' ' + number(m_clip->width()) + ' '
                   + number(m_clip->height()) + " re W n\n";
    const QTransform &t = m_transform;
    content += number(t.m11()) + ' ' + number(t.m12()) + ' ' + number(t.m21()) + ' ' + number(t.m22()) + ' '
               + number(t.dx()) + ' ' + number(t.dy()) + " cm\n";
    content += QByteArray::fromStdString(name) + " Do";
    return content;
}
