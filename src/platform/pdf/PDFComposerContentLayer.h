#pragma once

#include "PDFComposerItem.h"

// Content-stream operators as they stand, in the composed page's user space,
// for what QPainter cannot say (device CMYK colours of printer's marks).
// The operators may use only resources the layer gives: with a standard
// font (one of the 14 every reader has, by its base name), that font under
// standardFontName.
class PDFComposerContentLayer : public PDFComposerItem
{
public:
    static constexpr const char *standardFontName = "/OvStandardFont";

    explicit PDFComposerContentLayer(const QByteArray &operators, const QByteArray &standardFont = {});

    QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const override;

private:
    QByteArray m_operators;
    QByteArray m_standardFont;
};
