#pragma once

// An annotation of a page. The annotation kinds derive from it.
class PDFAnnotation
{
public:
    virtual ~PDFAnnotation() = default;
};
