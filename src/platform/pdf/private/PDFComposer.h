#pragma once

#include "platform/pdf/PDFComposerItem.h"
#include "platform/pdf/PDFContentPlacement.h"

#include <QByteArray>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

class PDFPageFormContents;
class PDFSource;
class QImage;
class QPainter;
class QPDF;

// Builds pages of a PDF being written from ordered items, keeping everything
// vector: source pages placed as form XObjects, QPainter layers turned into
// form XObjects through QPdfWriter, and raw content-stream layers. Annotation
// appearances are made through the same QPainter path.
class PDFComposer
{
public:
    using Items = PDFComposerItems;

    explicit PDFComposer(QPDF &target);
    ~PDFComposer();

    QPDF &target() const { return m_target; }

    // Where formXObjectForPage() reads a source's pages: by default the
    // source's own QPDF; a writer on another thread gives its own copies.
    using SourcePages = std::function<QPDFObjectHandle(const PDFSource &, int)>;
    void setSourcePages(SourcePages sourcePages) { m_sourcePages = std::move(sourcePages); }

    // Keeps page's own content and wraps it in q … Q, placed as placement
    // says, with below painted under it and above over it.
    void composePage(QPDFObjectHandle page, const Items &below, const Items &above,
                     const PDFContentPlacement &placement = {});
    // A new page object of target (not yet in its page tree) over mediaBox
    // showing the items.
    QPDFObjectHandle makePage(const QRectF &mediaBox, const Items &items);

    // Page index of source as a form XObject of target, in the page's user
    // space with its media box as bounding box; made once per page.
    QPDFObjectHandle formXObjectForPage(const PDFSource &source, int index);
    // A form XObject of target whose bounding box is [0 0 w h] of rect's
    // size, showing what paint draws in the user space rect (y up).
    QPDFObjectHandle formXObjectFromPainting(const QRectF &rect, const std::function<void(QPainter *)> &paint);

    // The picture as an image XObject of target (see PDFImageXObject), made
    // once per file for the same bytes or the same pixels; null without a
    // picture.
    QPDFObjectHandle imageXObject(const QByteArray &encoded, const QImage &image);
    // A graphics state dictionary of target setting the blend mode (a PDF
    // name without its slash; empty for none) and the fill and stroke alpha.
    QPDFObjectHandle graphicsState(const QByteArray &blendMode, double alpha);

    // Puts xobject in the resources under a new name and gives the name.
    static std::string addXObject(QPDFObjectHandle resources, QPDFObjectHandle xobject);
    // Puts object in the resources' category dictionary (/XObject,
    // /ExtGState…) under a new name and gives the name.
    static std::string addResource(QPDFObjectHandle resources, const std::string &category, QPDFObjectHandle object);

    // The items' operators, each in q … Q, adding what they use to resources.
    QByteArray contentFor(const Items &items, QPDFObjectHandle resources);

private:

    QPDF &m_target;
    SourcePages m_sourcePages;
    QByteArray contentHash(const QByteArray &encoded, const QImage &image);

    std::map<std::pair<const PDFSource *, int>, QPDFObjectHandle> m_pageForms;
    std::shared_ptr<PDFPageFormContents> m_pageContents;
    std::map<QByteArray, QPDFObjectHandle> m_images;
    // Content hashes by data already hashed, kept with the data so that its
    // identity stays its own.
    std::map<const void *, std::pair<QByteArray, QByteArray>> m_hashedBytes;
    std::map<qint64, std::pair<QImage, QByteArray>> m_hashedImages;
    std::map<std::pair<QByteArray, double>, QPDFObjectHandle> m_graphicsStates;
    int m_nextName = 0;
};
