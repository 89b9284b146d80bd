#pragma once

#include "PDFComposerItem.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

// Items painted together under one clip, transform and graphics state: a
// blend mode other readers apply, or an opacity. With an opacity the items
// are composited as one transparency group, as a painter with that opacity
// would show them.
class PDFComposerGroupItem : public PDFComposerItem
{
public:
    struct Style {
        // In the composed page's user space; empty for none.
        QPainterPath clip;
        // From the items' space into the composed page's.
        QTransform transform;
        // A PDF blend mode name without its slash (Multiply…); empty for
        // the normal one.
        QByteArray blendMode;
        double opacity = 1;
        // Where the items paint, in their own space; the group needs it
        // when the opacity is below 1.
        QRectF bounds;
    };

    using Items = std::vector<std::shared_ptr<PDFComposerItem>>;

    PDFComposerGroupItem(Items items, Style style);

    QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const override;
    void countPlacedPages(std::map<const PDFSource *, int> &counts) const override;

private:
    QByteArray transparencyGroup(PDFComposer &composer, QPDFObjectHandle resources) const;

    Items m_items;
    Style m_style;
};
