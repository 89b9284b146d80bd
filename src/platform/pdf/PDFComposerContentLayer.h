#pragma once

#include "PDFComposerItem.h"

// Content-stream operators as they stand, in the composed page's user space,
// for what QPainter cannot say (device CMYK colours of printer's marks).
// The operators may use only resources the layer gives.
class PDFComposerContentLayer : public PDFComposerItem
{
public:
    explicit PDFComposerContentLayer(const QByteArray &operators);

    QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const override;

private:
    QByteArray m_operators;
};
