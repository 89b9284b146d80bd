#pragma once

#include "PDFComposerItem.h"

#include <QImage>
#include <QTransform>

// A picture as an image XObject, written once per file however many pages
// show it: JPEG bytes as they are, any other picture losslessly.
class PDFComposerImageItem : public PDFComposerItem
{
public:
    // transform maps the unit square, the picture's top row at y 1, into
    // the composed page's user space. encoded is the picture's file data
    // when known, image its pixels when no data is (or the data is no
    // JPEG a reader decodes).
    PDFComposerImageItem(const QByteArray &encoded, const QImage &image, const QTransform &transform);

    QByteArray content(PDFComposer &composer, QPDFObjectHandle resources) const override;

private:
    QByteArray m_encoded;
    QImage m_image;
    QTransform m_transform;
};
