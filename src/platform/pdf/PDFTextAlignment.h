#pragma once

#include <Qt>

// Horizontal alignment of annotation text, numbered as the platform's text
// alignment: left 0, right 1, centre 2.
enum class PDFTextAlignment { Left = 0, Right = 1, Center = 2 };

// The PDF quadding (/Q: 0 left, 1 centred, 2 right) and back.
inline int pdfQuadding(PDFTextAlignment alignment)
{
    return alignment == PDFTextAlignment::Center ? 1 : alignment == PDFTextAlignment::Right ? 2 : 0;
}

inline PDFTextAlignment alignmentForQuadding(long long quadding)
{
    return quadding == 1 ? PDFTextAlignment::Center : quadding == 2 ? PDFTextAlignment::Right : PDFTextAlignment::Left;
}

inline Qt::Alignment qtAlignment(PDFTextAlignment alignment)
{
    return alignment == PDFTextAlignment::Center  ? Qt::AlignHCenter
           : alignment == PDFTextAlignment::Right ? Qt::AlignRight
                                                  : Qt::AlignLeft;
}
