#pragma once

#include <QByteArray>

#include <map>
#include <memory>
#include <vector>

class PDFComposer;
class PDFSource;
class QPDFObjectHandle;

// One item of a composed page, painted over the items before it: a placed
// page, a QPainter layer or raw content-stream operators.
class PDFComposerItem
{
public:
    virtual ~PDFComposerItem() = default;
    // The content-stream operators that paint the item in the page's user
    // space, adding what they use to the page's resources. The composer
    // wraps them in q … Q.
    virtual QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const = 0;
    // Counts the pages of each source the item places.
    virtual void countPlacedPages(std::map<const PDFSource *, int> &) const {}
};

// A page's items, bottom first.
using PDFComposerItems = std::vector<std::shared_ptr<PDFComposerItem>>;
