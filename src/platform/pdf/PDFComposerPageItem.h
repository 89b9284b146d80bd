#pragma once

#include "PDFComposerItem.h"

#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>

class PDFSource;

// A page of a source placed as a form XObject: its user space mapped by a
// transform into the composed page's user space, optionally clipped to a
// rectangle of the composed page.
class PDFComposerPageItem : public PDFComposerItem
{
public:
    PDFComposerPageItem(std::shared_ptr<PDFSource> source, int pageIndex, const QTransform &transform = {},
                        std::optional<QRectF> clip = std::nullopt);

    QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const override;
    void countPlacedPages(std::map<const PDFSource *, int> &counts) const override { ++counts[m_source.get()]; }

private:
    std::shared_ptr<PDFSource> m_source;
    int m_pageIndex;
    QTransform m_transform;
    std::optional<QRectF> m_clip;
};
