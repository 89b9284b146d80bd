#pragma once

#include "PDFComposerItem.h"

#include <QRectF>

#include <functional>

class QPainter;

// A layer painted with QPainter over a rectangle of the composed page, in
// its user space (y up, one unit a point). It reaches the PDF as vectors and
// text through QPdfWriter, as a form XObject.
class PDFComposerPainterLayer : public PDFComposerItem
{
public:
    using Painting = std::function<void(QPainter *)>;
    PDFComposerPainterLayer(const QRectF &rect, Painting paint);

    QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const override;

private:
    QRectF m_rect;
    Painting m_paint;
};
